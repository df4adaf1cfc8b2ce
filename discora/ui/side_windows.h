// The splash, the about window and the two result windows.
#pragma once

#include "assets/art_names.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace discora {

// Shown at start for one to one and a half seconds; a click ends it at once.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(std::function<void()> finish);
  void start();
  bool finished() const { return done_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void tick();
  void finish();

  std::function<void()> onFinish_;
  QTimer timer_;
  QElapsedTimer started_;  // monotonic: no midnight wrap
  QPixmap title_;
  bool done_ = false;
};

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* main);
  QPushButton* okButton = nullptr;
  QPushButton* systemInfoButton = nullptr;
  void startSystemInfo();
};

// A borderless 150 x 80 picture naming the winner; a click closes it, and so do Enter, Space and
// Escape for a game played from the keyboard.
class ResultWindow : public QDialog {
  Q_OBJECT
 public:
  ResultWindow(QWidget* main, const char* picture);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPixmap picture_;
};

class BlueWinsWindow : public ResultWindow {
  Q_OBJECT
 public:
  explicit BlueWinsWindow(QWidget* main) : ResultWindow(main, art::kWinBlue) {}
};

class RedWinsWindow : public ResultWindow {
  Q_OBJECT
 public:
  explicit RedWinsWindow(QWidget* main) : ResultWindow(main, art::kWinRed) {}
};

}  // namespace discora
