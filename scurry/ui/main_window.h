// "Scurry!": the game window. It owns the game state, turns mouse, keys, menu commands and focus
// changes into game calls, runs a frame on a precise timer whenever more than 40 ms have passed
// since the last one began, and draws what the game asks for through the drawing module.
#pragma once

#include "core/game_flow.h"
#include "ui/art.h"
#include "ui/drawing.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace scurry::ui {

class AboutDialog;

// A tool's cursor from its 32 x 32 picture, enlarged without smoothing to the screen's pixel ratio,
// with its hot spot in the middle, for the named Qt platform plugin.
QCursor toolCursor(const QPixmap& picture, qreal ratio, const QString& platform);

// The client area: shows the drawing's screen picture, pixel for pixel (2 x 2 blocks on a
// double-density screen), and passes mouse and keys to the window.
class GameView : public QWidget {
  Q_OBJECT
 public:
  GameView(class MainWindow& owner, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  MainWindow& owner_;
};

class MainWindow : public QMainWindow, public GameEvents {
  Q_OBJECT
 public:
  MainWindow(const StartUpFiles& files, std::uint32_t seed, ImageSource images = resourceImages(),
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // False when the levels could not be read: the program must end with exit code 1.
  bool startedUp() const { return startedUp_; }
  // Writes the sound option; false when that failed.
  bool finish();

  GameState& game() { return *g_; }
  Drawing& drawing() { return drawing_; }
  const Art& art() const { return art_; }
  GameView* gameView() const { return gameView_; }
  bool autoPaused() const { return autoPaused_; }
  std::optional<Scroll> scrollDirection() const { return scrollDir_; }
  std::optional<Scroll> pressedButton() const { return pressedButton_; }
  bool frameTimerActive() const { return frameTimer_.isActive(); }

  QAction *playAction, *abortAction, *exitAction, *soundAction, *pauseAction, *rulesAction, *moreGamesAction,
      *aboutAction;

  // Commands of the menu, keys and buttons.
  void startCommand(int button);  // 210 ... 213
  void abortCommand();            // 220, Escape
  void pauseCommand();            // 301, P
  void soundCommand();            // 300, Q
  void showAbout();               // 902
  void showHelpAt(int topic);     // 900 (contents), 903 (topic 267)

  // Input, in client coordinates (game pixels).
  void leftButtonDown(int x, int y);
  void leftButtonUp();
  void arrowKey(Scroll dir, bool pressed);
  // Keys 1 ... 8: the tool of that panel row.
  void toolKey(int row);
  // The game's keys; false for a key the game has no use for.
  bool gameKeyPress(QKeyEvent* e);
  bool gameKeyRelease(QKeyEvent* e);
  // The view size from the client area, unless the window is minimised.
  void viewFromClient(QSize client, bool minimised);

  // Runs one frame now (the timer's work).
  void runFrame();

  // Tests replace the blocking waits of the level-cleared display.
  std::function<void(int ms)> waitHook;
  QString helpFile;

  // GameEvents
  void playSound(std::string_view file) override;
  void drawExplosion(int c, int r) override;
  void drawRadiation(int cx, int cy, int radius) override;
  void setToolCursor(int tool) override;
  void blankToolIcon(int tool, int place) override;
  MsgAnswer messageDialog(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) override;
  std::string askName() override;
  void showLoseDialog() override;
  void showMessagePanel() override;
  void showMessageLine(int line, std::string_view text) override;
  void showScore(std::int32_t score) override;
  void wait(int ms) override;
  void levelBegun(int levelIndex) override;
  void gameOver() override;

 protected:
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool running() const;
  void schedule();
  void onFrameTimer();
  void flush();
  void updateMenus();
  // Runs a piece of game flow that may open dialogs or block: no frames meanwhile.
  template <typename F>
  void blocking(F&& f);

  std::unique_ptr<GameState> g_;
  Art art_;
  Drawing drawing_;
  GameView* gameView_ = nullptr;
  std::array<std::optional<QCursor>, 8> cursors_;  // each made when its tool is first picked
  QTimer frameTimer_;
  QElapsedTimer clock_;
  qint64 frameStart_ = -1000;
  bool startedUp_ = false;
  bool autoPaused_ = false;
  std::optional<Scroll> scrollDir_;      // none while the view stands
  std::optional<Scroll> pressedButton_;  // the scroll button drawn pressed
  int blocked_ = 0;
  bool closeRequested_ = false;
};

}  // namespace scurry::ui
