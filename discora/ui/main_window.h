// The main window. It owns the game, shows the board, counters, turn and share indicators and
// the ticker, runs the turning animation and the waits (the Master's thinking among them), keeps
// one move from starting inside another, and takes undo, redo and hints from the keys and the
// board's menu.
#pragma once

#include "core/game.h"
#include "platform/centred_page.h"
#include "ui/led_display.h"
#include "ui/master_thinker.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <random>

class QEventLoop;

namespace discora {

class OptionsWindow;

// One board cell: shows one picture and reports a click.
class PictureCell : public QWidget {
  Q_OBJECT
 public:
  PictureCell(int index, QWidget* parent);
  void setPicture(const QPixmap* pm);
  const QPixmap* picture() const { return pic_; }
  // The keyboard's frame, drawn over the picture; the picture itself stays as it is.
  void setFramed(bool on);
  bool framed() const { return framed_; }
  // A picture shown in place of the cell's own while a hint blinks; null shows the cell's own.
  void setHighlight(const QPixmap* pm);
  bool highlighted() const { return highlight_ != nullptr; }
 signals:
  void clicked(int index);
  void menuRequested(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int index_;
  bool pressed_ = false;
  bool framed_ = false;
  const QPixmap* pic_ = nullptr;
  const QPixmap* highlight_ = nullptr;
};

// The board's share of the keyboard: one stop in the Tab order, lying over the cells without
// taking their clicks. While it has the focus a frame marks one cell; the arrows move it (to the
// edges and no further), Home and End go to the ends of its row, and Enter or Space on it act as
// a click on that cell.
class BoardKeys : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStartCell = 44;  // upper left of the four in the middle

  BoardKeys(const std::array<PictureCell*, kCells>& cells, QWidget* parent);
  int framedCell() const { return cell_; }
  void frameCell(int cell);

 signals:
  void activated(int cell);
  void menuRequested(QPoint globalPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;  // the menu key opens it at the frame

 private:
  const std::array<PictureCell*, kCells>& cells_;
  int cell_ = kStartCell;
};

class ClockRandom : public Random {
 public:
  ClockRandom() { reseed(); }
  void reseed() override;
  double uniform() override;

 private:
  std::mt19937_64 gen_;
};

class MainWindow : public QWidget, public GameView {
  Q_OBJECT
 public:
  MainWindow();
  ~MainWindow() override;

  // Load: shows the options window and prepares the first board.
  void load();
  // Begins play once the options window has set mode, level, markersVisible and blueToMove.
  void beginPlay();
  void refreshMarkers();

  Game& game() { return game_; }
  OptionsWindow* options() const { return options_; }
  LedDisplay* ticker() const { return ticker_; }
  PictureCell* cellWidget(int i) const { return boardCells_[static_cast<std::size_t>(i)]; }
  QPushButton* newButton() const { return newButton_; }
  QPushButton* foldButton() const { return foldButton_; }
  QLabel* blueCount() const { return blueCount_; }
  QLabel* redCount() const { return redCount_; }
  QWidget* arrow(int i) const { return shareArrows_[static_cast<std::size_t>(i)]; }
  BoardKeys* boardKeys() const { return boardKeys_; }
  QWidget* page() const { return page_; }  // the game's fixed layout, centred in the window
  // The pictures a board cell can show. A marker the options hide keeps a picture of its own, so
  // that showing markers again finds the cells that hold one.
  enum class CellPicture { None = -1, Empty, Blue, Red, Marker, HiddenMarker };
  CellPicture shownPicture(int cell) const;
  CellPicture turnPicture() const;  // Blue or Red
  bool busy() const { return busy_ > 0; }
  bool folded() const { return folded_; }
  QLabel* foldStrip() const { return foldStrip_; }
  bool timersRunning() const {
    return animationTimer_.isActive() || tickerStopTimer_.isActive() || tickerTimer_.isActive();
  }
  QTimer& tickerTimer() { return tickerTimer_; }
  QTimer& tickerStopTimer() { return tickerStopTimer_; }

  // Shorter waits for tests that play whole games; the window itself uses 50 ms and 0.3 s.
  void setTimings(int animationTick, int computerPause);
  // For tests: every search of the Master stops after this many positions and reads no clock, so
  // that a game plays the same however busy the machine is. Zero: the time budgets.
  void setSearchNodes(std::uint64_t nodes) { searchNodes_ = nodes; }
  // For tests: a hint's blink, four times on and off, at this period in milliseconds (250).
  void setHintBlink(int milliseconds) { hintTimer_.setInterval(milliseconds); }

  bool thinking() const { return thinking_ != nullptr; }  // the computer's Master is thinking
  const MasterThinker& thinker() const { return thinker_; }
  bool lookingForHint() const { return lookingForHint_; }
  int hintCell() const { return hintCell_; }  // the cell a hint blinks on, -1 when none does

  static QString tickerText();
  static QString tickerOpening();

  // GameView
  void cellChanged(int cell) override;
  void setCellVisible(int cell, bool on) override;
  void playDrop() override;
  void turnDisc(int cell, Cell mover) override;
  void showTurn(bool blueToMove) override;
  void showCounts(int blue, int red) override;
  void showMarkers() override { refreshMarkers(); }
  void prepareTicker() override;
  void showGameOver() override;
  void showResult(bool blueWins) override;
  void pause(int milliseconds) override;
  int thinkMasterMove(const Position& position, int pauseMs, int budgetMs) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Asked while a move was under way: carried out once it has ended. Each also ends the Master's
  // thinking at once.
  enum class Pending { None, New, Exit, Close, Undo };

  void cellClicked(int index);
  void newClicked();
  void aboutClicked();
  void exitClicked();
  void foldClicked();  // Hide / More
  void helpClicked();
  void animationStep();    // one 50 ms step of a disc turning
  void tickerTick();       // every 8 s: the ticker starts scrolling (or is armed for the next time)
  void tickerStopCheck();  // while scrolling: stops once the opening text is back in view
  // Asks "Are you sure?"; true when the program is to end.
  bool confirmQuit();
  void quitProgram();
  void runPending();
  void abandonThinking();
  void resumeComputer();  // the computer's turn left without a move: it thinks again
  void undoRequested();   // Ctrl+Z
  void redoRequested();   // Ctrl+Y, Ctrl+Shift+Z
  void hintRequested();   // H
  bool undoAvailable() const;
  void showHint(int cell);
  void hintStep();  // one half of a blink
  void cancelHint();
  void showBoardMenu(QPoint globalPos);
  SearchLimits searchLimits(int milliseconds) const;
  void wait(int milliseconds);
  const QPixmap* pictureOf(Cell c) const;
  void placeArrows(int a);

  // The steps of making the window, in the order they run: later widgets lie above earlier ones
  // and come later in the Tab order.
  void setUpWindow();
  void loadPictures();
  void makeBoard();
  void makeSidePanel();
  void makeButtons();
  void makeBoardKeys();
  void makeTicker();
  void makeFoldStrip();
  void setUpTimers();
  void makeKeys();  // undo, redo and hint

  struct BusyGuard {
    MainWindow& f;
    explicit BusyGuard(MainWindow& form) : f(form) { ++f.busy_; }
    ~BusyGuard();
  };

  ClockRandom random_;
  Game game_;
  OptionsWindow* options_ = nullptr;

  QPixmap emptyPicture_, bluePicture_, redPicture_, markerPicture_, hiddenMarkerPicture_;
  const QPixmap* shownMarker_ = nullptr;   // markerPicture_ or hiddenMarkerPicture_, as the options say
  const QPixmap* moverPicture_ = nullptr;  // the mover's disc during the turning animation
  QPixmap smallBlue_, smallRed_;

  QLabel* turnIndicator_ = nullptr;
  QLabel* blueCount_ = nullptr;
  QLabel* redCount_ = nullptr;
  std::array<QLabel*, 2> shareArrows_{};
  std::array<PictureCell*, kCells> boardCells_{};
  BoardKeys* boardKeys_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* aboutButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QPushButton* foldButton_ = nullptr;
  QPushButton* helpButton_ = nullptr;
  platform::CentredPage* page_ = nullptr;  // holds every control of the fixed layout
  LedDisplay* ticker_ = nullptr;

  QTimer animationTimer_, tickerStopTimer_, tickerTimer_;
  QEventLoop* animation_ = nullptr;
  int turningCell_ = 0;
  int blinkStep_ = 0;
  bool activated_ = false;
  bool tickerArmed_ = true;
  bool folded_ = false;
  QLabel* foldStrip_ = nullptr;  // the donation strip below the fold
  bool turnBlue_ = true;
  int busy_ = 0;
  Pending pending_ = Pending::None;
  bool quitting_ = false;
  int computerPause_ = -1;  // -1: as asked by the rules
  QString helpFile_;

  MasterThinker thinker_;
  QEventLoop* thinking_ = nullptr;  // the wait of the computer's Master, while it runs
  std::uint64_t searchNodes_ = 0;
  bool lookingForHint_ = false;
  QTimer hintTimer_;
  int hintCell_ = -1;
  int hintPhase_ = 0;
};

}  // namespace discora
