// The game's three dialogs: About (with its scrolling credits), the lost game, and the name
// for a new high score. Their pictures are drawn at the game's own pixel size and shown with
// every pixel kept square, as the main window does.
#pragma once

#include "ui/art.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLineEdit;
class QPushButton;

namespace scurry::ui {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350, kHeight = 285;
  static constexpr int kBandTop = 77, kBandHeight = 85, kLineStep = 17, kHoldTicks = 31;

  AboutDialog(const Art& art, QWidget* parent);

  // Opens the help at its contents ("Rules").
  std::function<void()> onRules;

  QPushButton* okButton() const { return ok_; }
  QPushButton* rulesButton() const { return rules_; }
  const QImage& canvas() const { return canvas_; }
  int position() const { return position_; }
  QTimer& scrollTimer() { return timer_; }
  // One step of the scrolling band (the timer's work).
  void scrollTick();

  static const QStringList& credits();  // the 28 scrolling lines
  static const QStringList& bottomLines();

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void done(int result) override;

 private:
  void drawBand();

  const Art::AboutPictures pictures_;
  QImage canvas_;
  QTimer timer_;
  int position_ = 0;
  int hold_ = 0;
  QPushButton* ok_;
  QPushButton* rules_;
};

class LoseDialog : public QDialog {
  Q_OBJECT
 public:
  LoseDialog(const QImage& picture, QWidget* parent);
  QPushButton* okButton() const { return ok_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage picture_;
  QPushButton* ok_;
};

// Closes by "OK" only: a high-score entry always gets the name typed for it.
class NameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NameDialog(QWidget* parent);
  QLineEdit* edit() const { return edit_; }
  QPushButton* okButton() const { return ok_; }
  // At most 18 characters of the edit field, as stored.
  QString name() const;

 public slots:
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* edit_;
  QPushButton* ok_;
  bool confirmed_ = false;
};

}  // namespace scurry::ui
