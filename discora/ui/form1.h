// Form1: the main window. It owns the game, shows the board, counters, turn and share indicators
// and the ticker, runs the turning animation and the waits, and keeps one move from starting
// inside another.
#pragma once

#include "core/game.h"
#include "ui/led_display.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <random>

class QEventLoop;

namespace discora {

class Form2;

// One board cell: shows one picture and reports a click.
class PictureCell : public QWidget {
  Q_OBJECT
 public:
  PictureCell(int index, QWidget* parent);
  void setPicture(const QPixmap* pm);
  const QPixmap* picture() const { return pic_; }
 signals:
  void clicked(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  int index_;
  bool pressed_ = false;
  const QPixmap* pic_ = nullptr;
};

class ClockRandom : public Random {
 public:
  ClockRandom() { reseed(); }
  void reseed() override;
  double uniform() override;

 private:
  std::mt19937_64 gen_;
};

class Form1 : public QWidget, public GameView {
  Q_OBJECT
 public:
  Form1();
  ~Form1() override;

  // Load: shows the options window and prepares the first board.
  void Form_Load();
  // Begins play once the options window has set Modal, Level, ShMov and Turno.
  void Comincia();
  void ShowMarkers();

  Game& game() { return game_; }
  Form2* options() const { return form2_; }
  LedD* ticker() const { return LedD1_; }
  PictureCell* cellWidget(int i) const { return Picture1_[static_cast<std::size_t>(i)]; }
  QPushButton* newButton() const { return Command1_; }
  QPushButton* aboutButton() const { return Command2_; }
  QPushButton* exitButton() const { return Command3_; }
  QPushButton* foldButton() const { return Command4_; }
  QPushButton* helpButton() const { return Command5_; }
  QLabel* blueCount() const { return LabelD_; }
  QLabel* redCount() const { return LabelL_; }
  QWidget* arrow(int i) const { return sel_[static_cast<std::size_t>(i)]; }
  QLabel* turnIndicator() const { return Image1_; }
  // Which of the five pictures a cell shows: 0 empty, 1 blue, 2 red, 3 marker, 4 hidden marker.
  int shownPicture(int cell) const;
  int turnPicture() const;  // 1 blue, 2 red
  bool busy() const { return busy_ > 0; }
  bool folded() const { return folded_; }
  QLabel* foldStrip() const { return foldStrip_; }
  bool tickerArmed() const { return TickerArmed; }
  bool timersRunning() const { return Timer1_.isActive() || Timer2_.isActive() || tmrLed_.isActive(); }
  QTimer& tmrLed() { return tmrLed_; }
  QTimer& timer2() { return Timer2_; }

  // Shorter waits for tests that play whole games; the window itself uses 50 ms and 0.3 s.
  void setTimings(int animationTick, int computerPause);

  static QString tickerText();
  static QString tickerOpening();

  // GameView
  void cellChanged(int cell) override;
  void setCellVisible(int cell, bool on) override;
  void playDrop() override;
  void turnDisc(int cell, Cell mover) override;
  void showTurn(bool blueToMove) override;
  void showCounts(int blue, int red) override;
  void showMarkers() override { ShowMarkers(); }
  void prepareTicker() override;
  void showGameOver() override;
  void showResult(bool blueWins) override;
  void pause(int milliseconds) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  enum class Pending { None, New, Exit, Close };

  void Picture1_Click(int index);
  void Command1_Click();  // New
  void Command2_Click();  // About
  void Command3_Click();  // Exit
  void Command4_Click();  // Hide / More
  void Command5_Click();  // Help
  void Timer1_Timer();
  void Timer2_Timer();
  void tmrLed_Timer();
  // Asks "Are you sure?"; true when the program is to end.
  bool confirmQuit();
  void quitProgram();
  void runPending();
  void wait(int milliseconds);
  const QPixmap* pictureOf(Cell c) const;
  void placeArrows(int a);

  struct BusyGuard {
    Form1& f;
    explicit BusyGuard(Form1& form) : f(form) { ++f.busy_; }
    ~BusyGuard();
  };

  ClockRandom random_;
  Game game_;
  Form2* form2_ = nullptr;

  std::array<QPixmap, 5> Pix_;
  const QPixmap* E = nullptr;
  const QPixmap* D = nullptr;
  const QPixmap* L = nullptr;
  const QPixmap* P = nullptr;
  const QPixmap* temp_ = nullptr;  // the mover's disc during the turning animation
  QPixmap smallBlue_, smallRed_;

  QLabel* Image1_ = nullptr;
  QLabel* LabelD_ = nullptr;
  QLabel* LabelL_ = nullptr;
  std::array<QLabel*, 2> sel_{};
  std::array<PictureCell*, kCells> Picture1_{};
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QPushButton* Command5_ = nullptr;
  LedD* LedD1_ = nullptr;

  QTimer Timer1_, Timer2_, tmrLed_;
  QEventLoop* animation_ = nullptr;
  int Casella = 0;
  int Blink = 0;
  bool Activated = false;
  bool TickerArmed = true;
  bool folded_ = false;
  QLabel* foldStrip_ = nullptr;  // the donation strip below the fold
  bool turnBlue_ = true;
  int busy_ = 0;
  Pending pending_ = Pending::None;
  bool quitting_ = false;
  int computerPause_ = -1;  // -1: as asked by the rules
  QString helpFile_;
};

}  // namespace discora
