// Everything the game draws, composed off screen: the background and overview map built once per
// level, the frame of each tick (objects, rats, gas, cave mouths, score values), the panel, the
// title screen and the message panel. The window only shows `screen()`; nothing here needs one, so
// tests and the benchmark drive it directly.
#pragma once

#include "core/game_state.h"
#include "ui/art.h"
#include "ui/layout.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <cstdint>
#include <utility>

class QPainter;

namespace scurry::ui {

// What a corner quadrant of a cell gets: a tile slot, nothing, or the corner of a grass tile.
inline constexpr int kNoPiece = -1;
inline constexpr int kEdgeGrass = -2;
enum Quadrant : int { kNW = 0, kNE = 1, kSW = 2, kSE = 3 };

// The font of every text the game draws.
QFont gameFont();

// Shows the parts of `picture` in `region` at the same place through `p`: what the window does
// with `screen()` for every frame.
void showRegion(QPainter& p, const QImage& picture, const QRegion& region);

// The fixed colours, matched to the game's palette when it has one.
struct Colours {
  explicit Colours(const QVector<QRgb>& palette = {});
  QRgb black, white, gray, lightGray, male, female, red, cyan;
  QRgb mapTheme[4];
  QRgb scoreRow[4];  // high-score rows by the level band
};

class Drawing {
 public:
  explicit Drawing(Art& art, QSize client = QSize(WindowLayout::kClientWidth, WindowLayout::kClientHeight));

  int width() const { return layout_.width(); }
  int height() const { return layout_.height(); }
  // Where everything is drawn in the window, and where the mouse acts.
  const WindowLayout& layout() const { return layout_; }
  // The window's contents, and the part of it drawn since the last call.
  const QImage& screen() const { return screen_; }
  QRegion takeDirty();

  const QImage& background() const { return background_; }
  const QImage& frame() const { return frame_; }
  const QImage& mapBase() const { return mapBase_; }
  const QImage& mapFrame() const { return mapFrame_; }
  const Colours& colours() const { return colours_; }
  bool hasPalette() const { return !art_.palette.isEmpty(); }

  // The rules behind the pictures.
  static int cornerPiece(const Maze& maze, int c, int r, Quadrant q);
  static bool ratHidden(const Maze& maze, int x, int y);
  static int caveMouthColumn(const Maze& maze, int c, int r);  // 0, 20, 40, 60 or -1
  static int objectPictureX(const MazeObject& o);              // -1 for gas and free slots
  static int gasPictureX(int counter);
  static bool gasShown(const Maze& maze, const MazeObject& o);
  // First rows of the magenta and the blue part of the population bar.
  static std::pair<int, int> populationBarRows(int males, int females);

  // At level start, with the game's own generator: loads the theme, builds background and map.
  void buildBackground(const Maze& maze, int levelIndex, Random& random);

  // A frame: beginFrame (background and tool icons), then the tick with its explosions and
  // radiation, then finishFrame (everything else, up to the panel boxes).
  void beginFrame(const GameState& g);
  void explosion(int c, int r);
  void radiation(int cx, int cy, int radius);
  void finishFrame(const GameState& g);

  // The whole window again: buttons, panel and either the title screen or the game.
  void repaintWindow(const GameState& g, bool paused);
  void titleScreen(const HighScoreTable& table);
  void startButton(int button, bool pressed);
  void arrowButton(Scroll dir, bool pressed);
  void messagePanel();
  void messageLine(int line, const QString& text);
  void scoreBox(std::int32_t score);
  void levelBox(int levelIndex);
  void blankToolIcon(int tool, int place);
  void blankAllToolIcons();
  // A new game draws both panel boxes at its first frame.
  void forgetPanelBoxes() {
    lastScore_ = -1;
    lastLevel_ = -1;
  }

 private:
  void copyVisible(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy);
  void toolIcons(const GameState& g);
  void populationBar(const GameState& g);
  void composeMapFrame(const GameState& g, bool showRats);
  void panelFrame();
  void panelBox(const QRect& box, const QString& text);
  void dirty(const QRect& r) { dirty_ += r; }

  Art& art_;
  Colours colours_;
  WindowLayout layout_;
  QImage screen_, background_, frame_, mapBase_, mapFrame_;
  QRegion dirty_;
  QFont font_;
  std::int64_t lastScore_ = -1;
  int lastLevel_ = -1;
  int viewX_ = 0, viewY_ = 0;  // the view origin of the frame being composed, in pixels
};

}  // namespace scurry::ui
