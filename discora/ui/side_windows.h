// The splash, the about window and the two result windows.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace discora {

// Shown at start for one to one and a half seconds; a click ends it at once.
class frmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit frmSplash(std::function<void()> finish);
  void Form_Load();
  bool finished() const { return done_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void Timer1_Timer();
  void finish();

  std::function<void()> onFinish_;
  QTimer Timer1_;
  QElapsedTimer started_;  // monotonic: no midnight wrap
  QPixmap title_;
  bool done_ = false;
};

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* main);
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdSysInfo = nullptr;
  void StartSysInfo();
};

// A borderless 150 x 80 picture naming the winner; a click closes it.
class ResultWindow : public QDialog {
  Q_OBJECT
 public:
  ResultWindow(QWidget* main, const char* picture);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QPixmap picture_;
};

class winBlue : public ResultWindow {
  Q_OBJECT
 public:
  explicit winBlue(QWidget* main) : ResultWindow(main, "win_blue") {}
};

class winRed : public ResultWindow {
  Q_OBJECT
 public:
  explicit winRed(QWidget* main) : ResultWindow(main, "win_red") {}
};

// Centres a window on another one.
void centreOn(QWidget* w, const QWidget* on);

}  // namespace discora
