// The game window offscreen: starting, pausing by key and by focus, the mouse on the map, the
// panel and the maze, scrolling, a cleared level, a lost game with its dialogs, abort, the About
// and name dialogs, the view size and the sound option.
#include "core/sound_option.h"
#include "platform/help.h"
#include "test_art.h"
#include "tools/testing/qt_test_support.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/menu_bar_style.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace scurry::test {
namespace {

using ui::Drawing;
using ui::MainWindow;

// Size of the client area the game draws into; the asserts below show it as 638 by 426.
constexpr int kWidth = ui::WindowLayout::kClientWidth;
constexpr int kHeight = ui::WindowLayout::kClientHeight;

using test_support::clickButton;
using test_support::onNextModal;

// One game window over its own files: score table and sound option sit in a temporary directory
// that is removed with the object, and the levels come from the run directory.
struct Window {
  QTemporaryDir dir;
  StartUpFiles files;
  std::unique_ptr<MainWindow> w;
  // Each delay the window asks for through waitHook, in milliseconds and in order.
  std::vector<int> waits;

  // A shown window is waited on until it is exposed and active, because losing activation pauses a
  // running game, as the focus test shows; the seed feeds the game's random generator.
  explicit Window(bool show = true, std::uint32_t seed = 42u) {
    files.levels = SCURRY_RUN "/level.lvl";
    files.scores = path("scurry.dat");
    files.soundOption = path("SCURRY.INI");
    // A default score table is written first, so start-up finds one.
    EXPECT_TRUE(saveTable(files.scores, defaultTable()));
    w = std::make_unique<MainWindow>(files, seed, testImages());
    w->waitHook = [this](int ms) { waits.push_back(ms); };
    w->helpFile = QString::fromStdString(path("scurry.html").string());
    if (show) {
      w->show();
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
      (void)QTest::qWaitFor([&] { return w->isActiveWindow(); }, 1000);
    }
  }
  // Path of a file inside this window's temporary directory.
  std::filesystem::path path(const char* name) const { return std::filesystem::path(dir.path().toStdString()) / name; }
  GameState& g() { return w->game(); }
  // Mouse and key events go to the game view, in its own coordinates.
  void click(int x, int y) { QTest::mouseClick(w->gameView(), Qt::LeftButton, {}, QPoint(x, y)); }
  void press(int x, int y) { QTest::mousePress(w->gameView(), Qt::LeftButton, {}, QPoint(x, y)); }
  void release(int x, int y) { QTest::mouseRelease(w->gameView(), Qt::LeftButton, {}, QPoint(x, y)); }
  void key(int k) { QTest::keyClick(w->gameView(), static_cast<Qt::Key>(k)); }
  void key(char c) { QTest::keyClick(w->gameView(), c); }
  // Clicks the centre of one of the title screen's start buttons, chosen by index.
  void start(int button = 0) {
    const QRect b = w->drawing().layout().startButton(button);
    click(b.center().x(), b.center().y());
  }
  QRgb screen(int x, int y) { return w->drawing().screen().pixel(x, y); }
  // The centre of a tunnel cell in view, in client coordinates, and the cell.
  std::pair<QPoint, QPoint> tunnelInView() {
    // The view starts at pixel (23, 23) with 20-pixel cells, so the centre of view cell (gc, gr)
    // is at 23 + 20 × gc + 10; cells are scanned row by row and the first tunnel wins.
    const MazeView& v = g().view;
    for (int gr = 0; gr < v.rows; ++gr)
      for (int gc = 0; gc < v.columns; ++gc)
        if (g().maze.isTunnel(v.firstColumn + gc, v.firstRow + gr))
          return {QPoint(23 + 20 * gc + 10, 23 + 20 * gr + 10), QPoint(v.firstColumn + gc, v.firstRow + gr)};
    ADD_FAILURE() << "no tunnel in view";
    return {};
  }
};

// The title screen opens with the game halted: Play is enabled, Abort and Pause are not, and no
// frame timer runs.
TEST(Window, OpensOnTheTitleScreen) {
  Window t;
  MainWindow& w = *t.w;
  EXPECT_TRUE(w.startedUp());
  EXPECT_EQ(w.windowTitle(), "Scurry!");
  EXPECT_EQ(w.gameView()->size(), QSize(638, 426));
  EXPECT_TRUE(t.g().titleShowing);
  EXPECT_TRUE(t.g().halted);
  EXPECT_TRUE(w.playAction->isEnabled());
  EXPECT_FALSE(w.abortAction->isEnabled());
  EXPECT_FALSE(w.pauseAction->isEnabled());
  EXPECT_TRUE(w.soundAction->isChecked());
  EXPECT_FALSE(w.frameTimerActive());
  EXPECT_EQ(t.screen((kWidth - 132) / 2 - 98 + 5, 40), kTitleColour);
  // 23 columns and 19 rows of 20 pixels fill the maze view of the 638 by 426 client area.
  EXPECT_EQ(t.g().view.columns, 23);
  EXPECT_EQ(t.g().view.rows, 19);
  // The menu, in order, separators shown as "-".
  QStringList menus;
  // Each top-level action must carry a menu; every item of each menu is listed.
  for (QAction* top : w.menuBar()->actions()) {
    QStringList items;
    for (QAction* a : top->menu()->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    menus << top->text() + ": " + items.join(", ");
  }
  EXPECT_EQ(menus.join(" | ").toStdString(),
            "&File: &Play, &Abort, -, E&xit | &Options: &Sound, &Pause | "
            "&Help: &Rules..., &More games..., -, &About...");
}

// Button n starts level index 10 × n with multiplier 2 to the power n and loads theme n.
TEST(Window, StartsFromEachButton) {
  struct Case {
    int button, level, multiplier;
  };
  for (const Case c : {Case{0, 0, 1}, Case{1, 10, 2}, Case{2, 20, 4}, Case{3, 30, 8}}) {
    SCOPED_TRACE(c.button);
    Window t;
    t.start(c.button);
    EXPECT_EQ(t.g().levelIndex, c.level);
    EXPECT_EQ(t.g().multiplier, c.multiplier);
    EXPECT_FALSE(t.g().titleShowing);
    EXPECT_FALSE(t.g().halted);
    EXPECT_EQ(t.g().score, 0);
    EXPECT_EQ(t.w->art().loadedTheme(), c.button);
    const QRect b = t.w->drawing().layout().startButton(c.button);
    // The chosen button stays drawn in its pressed colour.
    EXPECT_EQ(t.screen(b.x() + 3, b.y() + 3), startColour(c.button, true)) << "drawn pressed";
    EXPECT_FALSE(t.w->playAction->isEnabled());
    EXPECT_TRUE(t.w->abortAction->isEnabled());
    EXPECT_TRUE(t.w->pauseAction->isEnabled());
    EXPECT_TRUE(t.w->frameTimerActive());
    // The first frame follows at once and draws the panel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g().tickCounter > 0 || t.g().seconds > 0; }, 2000));
    EXPECT_EQ(t.screen(kWidth - 127, 7), t.w->drawing().colours().gray);
  }
}

// A frame reaches the window as a region of several rectangles (the maze view, the map, the
// population bar): each shows the game's picture exactly, and nothing outside them is painted.
TEST(Window, TheViewPaintsEachRectangleOfARegionFromTheGamePicture) {
  Window t;
  t.start(0);
  t.w->runFrame();
  const QImage& screen = t.w->drawing().screen();
  // Three overlapping rectangles make a region of more than three rectangles, as the assert
  // checks.
  const QRegion region = QRegion(QRect(10, 10, 300, 200)) + QRect(250, 150, 120, 180) + QRect(500, 20, 90, 40);
  ASSERT_GT(region.rectCount(), 3);
  // Every pixel of the target starts in this colour, so any pixel that render leaves untouched can
  // be told apart.
  constexpr QRgb kUnpainted = qRgb(1, 2, 3);
  QImage shown(screen.size(), QImage::Format_RGB32);
  shown.fill(kUnpainted);
  // render() puts the region's top left corner at the offset given.
  t.w->gameView()->render(&shown, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
  int wrongInside = 0, wrongOutside = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      // Inside the region each pixel must match the game picture; outside it each must still hold
      // the fill colour.
      if (region.contains(QPoint(x, y)))
        wrongInside += shown.pixel(x, y) != screen.pixel(x, y);
      else
        wrongOutside += shown.pixel(x, y) != kUnpainted;
    }
  EXPECT_EQ(wrongInside, 0);
  EXPECT_EQ(wrongOutside, 0);
}

// One generator for the whole game, seeded once at start-up: the maze of the first level is drawn
// from it, so the same seed draws the same grass and flowers and another seed other ones.
TEST(Window, TheMazeIsDrawnFromTheSeedStartUpTook) {
  // Builds a hidden window with the given seed, starts level 0 by command and returns the drawn
  // maze background.
  auto firstMaze = [](std::uint32_t seed) {
    Window t(false, seed);
    t.w->startCommand(0);
    return t.w->drawing().background();
  };
  const QImage seven = firstMaze(7);
  EXPECT_TRUE(seven == firstMaze(7)) << "the same seed, the same maze";
  EXPECT_FALSE(seven == firstMaze(8)) << "another seed, other grass and flowers";
}

// P pauses and stops the frame timer, and the paused message panel is drawn; tickCounter stays put
// across 150 ms; a capital P resumes.
TEST(Window, PauseByKeyAndResume) {
  Window t;
  t.start();
  t.key('p');
  EXPECT_TRUE(t.g().halted);
  EXPECT_TRUE(t.w->pauseAction->isChecked());
  EXPECT_FALSE(t.w->frameTimerActive()) << "nothing runs while paused";
  const int cx = (kWidth - 178) / 2, cy = (kHeight - 46) / 2;
  EXPECT_EQ(t.screen(cx - 70, cy - 30), t.w->drawing().colours().white) << "the message panel";
  const int ticks = t.g().tickCounter;
  QTest::qWait(150);
  EXPECT_EQ(t.g().tickCounter, ticks);
  t.key('P');
  EXPECT_FALSE(t.g().halted);
  EXPECT_FALSE(t.w->pauseAction->isChecked());
  EXPECT_TRUE(t.w->frameTimerActive());
}

// Losing activation to another window halts the game and marks it auto-paused; activation coming
// back resumes it without a click.
TEST(Window, FocusLossPausesAndFocusBackResumes) {
  Window t;
  t.start();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !t.w->isActiveWindow(); }, 1000));
  EXPECT_TRUE(t.g().halted);
  EXPECT_TRUE(t.w->autoPaused());
  QApplication::setActiveWindow(t.w.get());
  ASSERT_TRUE(QTest::qWaitFor([&] { return t.w->isActiveWindow(); }, 1000));
  EXPECT_FALSE(t.g().halted) << "resumed without a click";
  EXPECT_FALSE(t.w->autoPaused());

  // Paused by hand, then away and back: it stays paused.
  t.key('p');
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !t.w->isActiveWindow(); }, 1000));
  QApplication::setActiveWindow(t.w.get());
  ASSERT_TRUE(QTest::qWaitFor([&] { return t.w->isActiveWindow(); }, 1000));
  // A pause made by key is not undone when activation returns.
  EXPECT_TRUE(t.g().halted);
}

// In a game Escape opens the abort question; here the poll would answer No if a dialog opened, and
// none does.
TEST(Window, EscapeAndPDoNothingOnTheTitleScreen) {
  Window t;
  bool asked = false;
  QPointer<QTimer> poll = onNextModal([&](QWidget* m) {
    asked = true;
    clickButton(m, "No");
  });
  t.key(Qt::Key_Escape);
  t.key('p');
  QTest::qWait(100);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(t.g().titleShowing);
  EXPECT_TRUE(t.g().halted);
  EXPECT_FALSE(t.w->pauseAction->isChecked());
  delete poll.data();  // no poll left behind for the next test
}

// The map starts at (kWidth − 114, 60) with 3 pixels per cell, and a click centres the view on the
// cell within the maze: offset 48 gives cell 16, and 16 − 23 / 2 = 5, 16 − 19 / 2 = 7; offset 95
// gives cell 31, held to 32 − 23 = 9 and 32 − 19 = 13; offset 1 gives cell 0, held at 0.
TEST(Window, MapClickCentresTheViewWithinBounds) {
  Window t;
  t.start();
  struct Case {
    int x, y, vx, vy;
  };
  const Case cases[] = {
      {kWidth - 114 + 1, 61, 0, 0},         // top-left corner: pulled back to the edge
      {kWidth - 114 + 95, 60 + 95, 9, 13},  // bottom-right corner
      {kWidth - 114 + 48, 60 + 48, 5, 7},   // cell (16, 16) in the middle
  };
  for (const Case& c : cases) {
    t.click(c.x, c.y);
    EXPECT_EQ(t.g().view.firstColumn, c.vx) << c.x;
    EXPECT_EQ(t.g().view.firstRow, c.vy) << c.y;
  }
}

// Each zone at its edges, from the view in the middle of the maze (4, 6): the scroll zones reach
// past their buttons and take the first match in the order west, north, east, south; the panel
// rows and the map divide with truncation, so the two pixels left of the map still count as its
// first column.
TEST(Window, ClickZonesEndWhereTheirRulesSay) {
  Window t;
  t.start();
  t.key('p');  // no frames of their own while the test clicks
  struct Case {
    const char* what;
    int x, y;
    std::optional<Scroll> scroll;  // the scroll direction set, if any
    int held;                      // the tool picked, or kNoTool
    int vx, vy;                    // the view origin after the click
  };
  constexpr std::nullopt_t kNone = std::nullopt;
  constexpr Scroll kWest = Scroll::West, kNorth = Scroll::North, kEast = Scroll::East, kSouth = Scroll::South;
  // The map cases show truncation: offset −2 divided by 3 is 0, so the click still counts, while
  // −3 gives −1; offset 98 gives 32, accepted and held to (9, 13), and 99 gives 33, which is
  // ignored.
  const Case cases[] = {
      {"west, top-left", 0, 20, kWest, kNoTool, 4, 6},
      {"west, bottom-right", 23, kHeight - 20, kWest, kNoTool, 4, 6},
      {"above west: nothing", 10, 19, kNone, kNoTool, 4, 6},
      {"below west: nothing", 10, kHeight - 19, kNone, kNoTool, 4, 6},
      {"north, first pixel", 20, 0, kNorth, kNoTool, 4, 6},
      {"north before east", kWidth - 152, 23, kNorth, kNoTool, 4, 6},
      {"right of north: nothing", kWidth - 151, 10, kNone, kNoTool, 4, 6},
      {"east, top-left", kWidth - 155, 24, kEast, kNoTool, 4, 6},
      {"east, bottom-right", kWidth - 132, kHeight - 20, kEast, kNoTool, 4, 6},
      {"south, bottom-left", 20, kHeight, kSouth, kNoTool, 4, 6},
      {"south, top-right of what east leaves", kWidth - 156, kHeight - 23, kSouth, kNoTool, 4, 6},
      {"east before south", kWidth - 152, kHeight - 23, kEast, kNoTool, 4, 6},
      {"above south: nothing", 30, kHeight - 24, kNone, kNoTool, 4, 6},
      {"first tool row", kWidth - 131, 168, kNone, kBomb, 4, 6},
      {"first tool row, last pixel", kWidth - 37, 188, kNone, kBomb, 4, 6},
      {"second tool row", kWidth - 37, 189, kNone, kGas, 4, 6},
      {"last tool row", kWidth - 131, 391, kNone, kRatTool, 4, 6},
      {"above the rows: the map's rule, out of range", kWidth - 131, 167, kNone, kNoTool, 4, 6},
      {"right of the rows: the map's rule, out of range", kWidth - 36, 200, kNone, kNoTool, 4, 6},
      {"map, first cell", kWidth - 114, 60, kNone, kNoTool, 0, 0},
      {"two pixels left of and above the map", kWidth - 116, 58, kNone, kNoTool, 0, 0},
      {"three pixels left of the map: nothing", kWidth - 117, 60, kNone, kNoTool, 4, 6},
      {"map, cell 32", kWidth - 114 + 98, 60 + 98, kNone, kNoTool, 9, 13},
      {"past cell 32: nothing", kWidth - 114 + 99, 60, kNone, kNoTool, 4, 6},
  };
  // Each case starts from the same view, an empty hand and one of every tool, so a tool row always
  // yields its tool.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.g().view.firstColumn = 4;
    t.g().view.firstRow = 6;
    t.g().held = kNoTool;
    t.g().stock.fill(1);
    t.press(c.x, c.y);
    EXPECT_EQ(t.w->scrollDirection(), c.scroll);
    EXPECT_EQ(t.g().held, c.held);
    EXPECT_EQ(t.g().view.firstColumn, c.vx);
    EXPECT_EQ(t.g().view.firstRow, c.vy);
    // Releasing ends any scroll before the next case.
    t.release(c.x, c.y);
  }
}

// A click on panel row 0 takes a bomb; after pausing, a click on a tunnel cell both resumes the
// game and places the bomb on that cell.
TEST(Window, ClickInTheMazeWhilePausedResumesAndPlacesTheHeldTool) {
  Window t;
  t.start();
  t.g().stock[kBomb] = 2;
  t.click(kWidth - 100, 175);  // panel row 0
  EXPECT_EQ(t.g().held, kBomb);
  EXPECT_EQ(t.g().stock[kBomb], 1);
  t.key('p');
  ASSERT_TRUE(t.g().halted);
  const auto [at, cell] = t.tunnelInView();
  t.click(at.x(), at.y());
  EXPECT_FALSE(t.g().halted);
  EXPECT_EQ(t.g().held, kNoTool);
  bool placed = false;
  // Objects are stored at 20 pixels per cell, so the bomb sits at 20 times the cell's column and
  // row.
  for (const auto& o : t.g().objects) placed |= o.kind == kBomb && o.x == 20 * cell.x() && o.y == 20 * cell.y();
  EXPECT_TRUE(placed);
}

// Row n of the panel is clicked at y 170 + 29 × n + 5: row 1 holds the gas and row 6 the block.
TEST(Window, PanelRowsPickToolsAndPutThemBack) {
  Window t;
  t.start();
  t.g().stock.fill(0);
  t.g().stock[kGas] = 1;
  t.click(kWidth - 100, 170 + 29 + 5);
  EXPECT_EQ(t.g().held, kGas);
  t.click(kWidth - 100, 170 + 29 * 6 + 5);  // block row, empty: gas goes back
  EXPECT_EQ(t.g().held, kNoTool);
  EXPECT_EQ(t.g().stock[kGas], 1);
}

TEST(Window, KeysOneToEightPickToolsAsAClickOnTheirRowDoes) {
  // Each key against a click on its panel row, from the same paused state (both resume): the same
  // tool held, the same stocks, the same icon blanked and the same cursor.
  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(row);
    // Two windows started, paused and stocked the same way.
    Window byKey, byClick;
    for (Window* t : {&byKey, &byClick}) {
      t->start();
      t->key('p');
      t->g().stock = {1, 2, 3, 4, 1, 2, 3, 4};
    }
    // Key '1' + row against a click on that row.
    byKey.key(static_cast<char>('1' + row));
    byClick.click(kWidth - 100, 170 + 29 * row + 5);
    EXPECT_EQ(byKey.g().held, row);
    EXPECT_EQ(byKey.g().held, byClick.g().held);
    EXPECT_EQ(byKey.g().stock, byClick.g().stock);
    EXPECT_NE(byKey.w->gameView()->cursor().shape(), Qt::ArrowCursor) << "the tool's cursor";
    EXPECT_EQ(byKey.w->gameView()->cursor().shape(), byClick.w->gameView()->cursor().shape());
    // The same cursor picture as well as the same shape.
    EXPECT_EQ(byKey.w->gameView()->cursor().pixmap().toImage(), byClick.w->gameView()->cursor().pixmap().toImage());
    EXPECT_EQ(byKey.w->drawing().screen(), byClick.w->drawing().screen()) << "the same icon blanked";
  }
}

// Digit keys 1 to 8 pick rows 0 to 7, and only once a game is running.
TEST(Window, ToolKeysPutBackResumeAndWaitForAGame) {
  Window t;
  t.key('1');
  EXPECT_EQ(t.g().held, kNoTool) << "nothing on the title screen";
  t.start();
  t.g().stock = {2, 0, 0, 0, 0, 0, 0, 1};
  // Key 8 is row 7, the rat tool; its stock of 1 goes to 0.
  t.key('8');
  EXPECT_EQ(t.g().held, kRatTool);
  t.key('8');
  EXPECT_EQ(t.g().held, kRatTool) << "its own row again: still held";
  EXPECT_EQ(t.g().stock[kRatTool], 0);
  t.key('2');
  EXPECT_EQ(t.g().held, kNoTool) << "an empty row puts the held tool back";
  EXPECT_EQ(t.g().stock[kRatTool], 1);
  // With nothing held the cursor goes back to the arrow.
  EXPECT_EQ(t.w->gameView()->cursor().shape(), Qt::ArrowCursor);
  t.key('p');
  ASSERT_TRUE(t.g().halted);
  t.key('1');
  EXPECT_FALSE(t.g().halted) << "like a click, it resumes a paused game";
  EXPECT_EQ(t.g().held, kBomb);
  t.key('9');
  t.key('0');
  EXPECT_EQ(t.g().held, kBomb) << "other digits do nothing";
}

// Pressing inside the west button sets both the scroll direction and the pressed button; runFrame
// then moves the view one column west.
TEST(Window, ArrowButtonsAndKeysScroll) {
  Window t;
  t.start();
  t.key('p');  // no frames of their own while the test runs them
  t.key('p');
  t.g().halted = false;
  const int vx = t.g().view.firstColumn;
  t.press(10, 200);
  EXPECT_EQ(t.w->scrollDirection(), Scroll::West);
  EXPECT_EQ(t.w->pressedButton(), Scroll::West);
  EXPECT_EQ(t.screen(1, 100), t.w->drawing().colours().black) << "pressed: black inner edge";
  t.w->runFrame();
  EXPECT_EQ(t.g().view.firstColumn, vx - 1);
  t.release(10, 200);
  EXPECT_FALSE(t.w->scrollDirection());
  EXPECT_FALSE(t.w->pressedButton());
  EXPECT_EQ(t.screen(1, 100), t.w->drawing().colours().white) << "raised again";

  // Holding Right scrolls one column per frame; twelve frames are enough to reach column 32 − 23 =
  // 9, where scrolling stops by itself.
  QTest::keyPress(t.w->gameView(), Qt::Key_Right);
  for (int i = 0; i < 12; ++i) t.w->runFrame();
  EXPECT_EQ(t.g().view.firstColumn, 32 - t.g().view.columns) << "up to the right edge";
  EXPECT_FALSE(t.w->scrollDirection()) << "stops at the edge";
  QTest::keyRelease(t.w->gameView(), Qt::Key_Right);
  // Up starts a scroll north at once, and its release ends it.
  QTest::keyPress(t.w->gameView(), Qt::Key_Up);
  EXPECT_EQ(t.w->scrollDirection(), Scroll::North);
  QTest::keyRelease(t.w->gameView(), Qt::Key_Up);
  EXPECT_FALSE(t.w->scrollDirection());
}

// With every rat dead, a few frames finish the level and start the next one at second 0.
TEST(Window, ClearedLevelShowsItsLinesAndMovesOn) {
  Window t;
  t.start();
  t.key('p');
  for (auto& r : t.g().rats) r.health = 0;
  t.g().halted = false;
  for (int i = 0; i < 8; ++i) t.w->runFrame();
  EXPECT_EQ(t.g().levelIndex, 1);
  EXPECT_FALSE(t.g().halted);
  EXPECT_EQ(t.g().seconds, 0);
  // 500 points counted up in 50 steps of 10, 40 ms apart, then 2 s.
  EXPECT_EQ(t.g().score, 500);
  // The waits, taken through the hook, number 50: the first of 40 ms and the last of 2000 ms.
  ASSERT_EQ(t.waits.size(), 50u);
  EXPECT_EQ(t.waits.front(), 40);
  EXPECT_EQ(t.waits.back(), 2000);
  // The box stays until the next frame; its lines are drawn black on white.
  const int cx = (kWidth - 178) / 2, cy = (kHeight - 46) / 2;
  // Looks for a black pixel in the 14-pixel band of line n, lines being 30 pixels apart.
  auto lineHasText = [&](int line) {
    for (int y = cy - 17 + 30 * line; y < cy - 17 + 30 * line + 14; ++y)
      for (int x = cx - 70; x < cx + 120; ++x)
        if (t.screen(x, y) == t.w->drawing().colours().black) return true;
    return false;
  };
  EXPECT_TRUE(lineHasText(0));
  EXPECT_TRUE(lineHasText(1));
  EXPECT_TRUE(lineHasText(2));
  int live = 0;
  for (const auto& r : t.g().rats) live += r.health > 0;
  EXPECT_EQ(live, 8) << "level 2 starts with its rats";
}

// Fifty live rats set on one tunnel cell centre make the next frame end the game.
TEST(Window, LostGameEntersTheScore) {
  Window t;
  t.start();
  t.key('p');
  const auto [at, cell] = t.tunnelInView();
  (void)at;
  for (int i = 0; i < 50; ++i)
    t.g().rats[i] = Rat{20 * cell.x() + 10, 20 * cell.y() + 10, 0, 0, i % 2, 20, 0, 0, 30, false};
  t.g().score = 4321;
  t.g().halted = false;
  QString loseTitle, nameTitle;
  // The name dialog opens only after the first message closes, so its handler is registered from
  // inside the first one.
  onNextModal([&](QWidget* lose) {
    loseTitle = lose->windowTitle();
    onNextModal([&](QWidget* name) {
      nameTitle = name->windowTitle();
      QTest::keyClicks(name->findChild<QLineEdit*>(), "Rat Catcher");
      clickButton(name, "OK");
    });
    clickButton(lose, "OK");
  });
  t.w->runFrame();
  EXPECT_EQ(loseTitle, "We win!");
  EXPECT_EQ(nameTitle, "Good Score!");
  EXPECT_TRUE(t.g().titleShowing);
  EXPECT_EQ(t.g().highScores[0].nameText(), "Rat Catcher");
  EXPECT_EQ(t.g().highScores[0].score, 4321);
  // The score 4321 reaches the top of the table both in the game state and in the saved file.
  const auto saved = readTable(t.files.scores);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ((*saved)[0].score, 4321);
  EXPECT_TRUE(t.w->playAction->isEnabled());
  EXPECT_FALSE(t.w->pauseAction->isEnabled());
  EXPECT_FALSE(t.w->frameTimerActive());
  EXPECT_EQ(t.screen((kWidth - 132) / 2 - 98 + 5, 40), kTitleColour) << "back on the title screen";
}

// Escape and the Abort action ask the same question; No leaves the game running, Yes returns to
// the title screen with Play enabled and Pause unchecked.
TEST(Window, AbortAsksAndEndsTheGameOnYesOnly) {
  Window t;
  t.start();
  QString text;
  onNextModal([&](QWidget* m) {
    text = m->findChild<QLabel*>("qt_msgbox_label") ? m->findChild<QLabel*>("qt_msgbox_label")->text() : QString();
    clickButton(m, "No");
  });
  t.key(Qt::Key_Escape);
  EXPECT_EQ(text, "Are you sure you want to abort?");
  EXPECT_FALSE(t.g().titleShowing);
  EXPECT_TRUE(t.w->frameTimerActive());
  onNextModal([&](QWidget* m) { clickButton(m, "Yes"); });
  t.w->abortAction->trigger();
  EXPECT_TRUE(t.g().titleShowing);
  EXPECT_TRUE(t.g().halted);
  EXPECT_TRUE(t.w->playAction->isEnabled());
  EXPECT_FALSE(t.w->abortAction->isEnabled());
  EXPECT_FALSE(t.w->pauseAction->isEnabled());
  EXPECT_FALSE(t.w->pauseAction->isChecked());
}

// Q in either case flips the sound option, as does the Sound action; finish writes the last
// setting to the option file, read back as 0.
TEST(Window, SoundKeySwitchesAndIsWrittenAtTheEnd) {
  Window t;
  t.key('q');
  EXPECT_EQ(t.g().soundOption, 0);
  EXPECT_FALSE(t.w->soundAction->isChecked());
  t.key('Q');
  EXPECT_TRUE(t.w->soundAction->isChecked());
  t.w->soundAction->trigger();
  EXPECT_FALSE(t.w->soundAction->isChecked());
  EXPECT_TRUE(t.w->finish());
  EXPECT_EQ(readSoundOption(t.files.soundOption), 0);
}

// The game view keeps 638 by 426 whatever the window is resized to; viewFromClient keeps the view
// between one cell and the maze's 32 columns, pulling the origin back to 0, and a minimised client
// leaves the view as it was.
TEST(Window, ViewSizeComesFromAFixedClientArea) {
  Window t;
  t.w->resize(300, 200);
  QCoreApplication::processEvents();
  EXPECT_EQ(t.w->gameView()->size(), QSize(638, 426));
  t.w->viewFromClient(QSize(100, 40), false);
  EXPECT_EQ(t.g().view.columns, 1);
  EXPECT_EQ(t.g().view.rows, 1);
  t.w->viewFromClient(QSize(2000, 2000), false);
  EXPECT_EQ(t.g().view.columns, 32);
  EXPECT_EQ(t.g().view.firstColumn, 0);
  t.w->viewFromClient(QSize(638, 426), false);
  t.w->viewFromClient(QSize(160, 30), true);
  EXPECT_EQ(t.g().view.columns, 23) << "a minimised window keeps the view";
  EXPECT_EQ(t.g().view.rows, 19);
}

// Equal minimum and maximum sizes make the window fixed; a forced maximise keeps the game area at
// 638 by 426, centred to within a pixel below the menu bar.
TEST(Window, HasAFixedSizeAndNoMaximiseButton) {
  Window t;
  MainWindow& w = *t.w;
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a window manager is told the size is fixed";
  EXPECT_EQ(w.minimumSize(), w.size());
  EXPECT_GT(w.height(), 426) << "room for the menu bar above the client area";
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  const QSize before = w.size();
  w.resize(before + QSize(200, 100));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.size(), before);
  EXPECT_EQ(w.gameView()->size(), QSize(638, 426));
  // A window manager that fills the screen with every window anyway: the game sits in the middle.
  w.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() != before; }, 1000));
  const int menu = w.menuBar()->height();
  const QRect area(0, menu, w.width(), w.height() - menu);
  const QRect game(w.gameView()->mapTo(&w, QPoint(0, 0)), w.gameView()->size());
  EXPECT_EQ(w.gameView()->size(), QSize(638, 426));
  EXPECT_LE(std::abs(game.center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(game.center().y() - area.center().y()), 1);
}

// A levels file with this content fails to load: the constructor shows a message captioned with
// the file's name, reports no start-up and writes no score file.
TEST(Window, MissingLevelsEndTheStartWithTheirMessage) {
  QTemporaryDir dir;
  const auto levels = std::filesystem::path(dir.path().toStdString()) / "level.lvl";
  std::ofstream(levels, std::ios::binary) << std::string(40959, '\1');
  StartUpFiles files;
  files.levels = levels;
  files.scores = std::filesystem::path(dir.path().toStdString()) / "scurry.dat";
  QString text, caption;
  onNextModal([&](QWidget* m) {
    caption = m->windowTitle();
    clickButton(m, "OK");
  });
  MainWindow w(files, 1u, testImages());
  EXPECT_FALSE(w.startedUp());
  EXPECT_EQ(caption, "LEVEL.LVL");
  EXPECT_FALSE(std::filesystem::exists(files.scores)) << "nothing written";
}

// More games opens the help at the anchor topic-267; Rules opens it at the top, with no fragment.
TEST(Window, HelpOpensAtContentsAndAtMoreGames) {
  Window t;
  {
    std::ofstream(t.path("scurry.html")) << "<html><body><h1>Rules</h1><p>a</p><h2 id=\"topic-267\">"
                                            "<a name=\"topic-267\"></a>More games</h2></body></html>";
  }
  t.w->moreGamesAction->trigger();
  ASSERT_NE(platform::helpBrowser(), nullptr);
  EXPECT_EQ(platform::helpBrowser()->source().fragment(), "topic-267");
  t.w->rulesAction->trigger();
  EXPECT_TRUE(platform::helpBrowser()->source().fragment().isEmpty());
  platform::closeHelp();
}

// About's Rules button opens the help while About is still modal; a click on the first link, at
// text position 2, must reach the help window and move it to topic-267.
TEST(Window, RulesFromTheAboutBoxOpenAHelpWindowThatTakesClicksAtOnce) {
  Window t;
  {
    std::ofstream(t.path("scurry.html")) << "<html><body><p><a href=\"#topic-267\">More games</a></p><h1>Rules</h1>"
                                            "<h2><a name=\"topic-267\"></a>More games</h2></body></html>";
  }
  QString fragment = "help never opened";
  onNextModal([&](QWidget* about) {
    clickButton(about, "Rules");
    QTextBrowser* b = platform::helpBrowser();
    if (b && QTest::qWaitForWindowExposed(b->window())) {
      // A real click, through the window system, on the page's first link, About still open.
      QTextCursor c(b->document());
      c.setPosition(2);
      QTest::mouseClick(b->window()->windowHandle(), Qt::LeftButton, {},
                        b->viewport()->mapTo(b->window(), b->cursorRect(c).center()));
      fragment = b->source().fragment();
    }
    clickButton(about, "OK");
  });
  t.w->aboutAction->trigger();
  EXPECT_EQ(fragment, "topic-267");
  platform::closeHelp();
}

// Neither Escape nor close hides the name dialog; of 25 typed letters the name keeps the first 18,
// and OK accepts.
TEST(Dialogs, NameDialogClosesByOkOnly) {
  QWidget parent;
  ui::NameDialog d(&parent);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.windowTitle(), "Good Score!");
  EXPECT_TRUE(d.edit()->text().isEmpty());
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible()) << "Escape does not close it";
  d.close();
  EXPECT_TRUE(d.isVisible()) << "nor does the close button";
  QTest::keyClicks(d.edit(), "abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(d.name(), "abcdefghijklmnopqr");
  QTest::mouseClick(d.okButton(), Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The credits hold still for 31 ticks of 100 ms, then move one pixel per tick; 28 lines of 17
// pixels make 476 pixels, so after the 32nd tick and 475 more the position is back at 0.
TEST(Dialogs, AboutScrollsAfterItsHold) {
  ui::Art art(testImages());
  QWidget parent;
  ui::AboutDialog a(art, &parent);
  EXPECT_EQ(a.windowTitle(), "About");
  EXPECT_EQ(a.size(), QSize(350, 285));
  EXPECT_EQ(ui::AboutDialog::credits().size(), 28);
  EXPECT_EQ(ui::AboutDialog::bottomLines().size(), 3);
  a.show();
  EXPECT_TRUE(a.scrollTimer().isActive());
  EXPECT_EQ(a.scrollTimer().interval(), 100);
  for (int i = 0; i < 31; ++i) a.scrollTick();
  EXPECT_EQ(a.position(), 0) << "held for 31 ticks";
  a.scrollTick();
  EXPECT_EQ(a.position(), 1);
  for (int i = 0; i < 475; ++i) a.scrollTick();
  EXPECT_EQ(a.position(), 0) << "wraps after 28 lines of 17 pixels";
  EXPECT_EQ(a.okButton()->geometry(), QRect(235, 249, 80, 24));
  EXPECT_EQ(a.rulesButton()->geometry(), QRect(135, 249, 80, 24));
  bool rules = false;
  a.onRules = [&] { rules = true; };
  QTest::mouseClick(a.rulesButton(), Qt::LeftButton);
  EXPECT_TRUE(rules);
  QTest::mouseClick(a.okButton(), Qt::LeftButton);
  EXPECT_FALSE(a.isVisible());
  EXPECT_FALSE(a.scrollTimer().isActive());
}

// The About box opens with its left edge 175 pixels, half its 350-pixel width, left of the window
// frame's horizontal centre.
TEST(Dialogs, AboutOpensOverTheWindow) {
  Window t;
  QPoint at;
  onNextModal([&](QWidget* m) {
    at = m->pos();
    clickButton(m, "OK");
  });
  t.w->aboutAction->trigger();
  const QRect f = t.w->frameGeometry();
  EXPECT_EQ(at, QPoint(f.left() + f.width() / 2 - 175, f.top() + f.height() / 2 - 162));
}

// The menu bar's overflow arrow is the stock one, read without loading Qt's image format plugins
// (each test runs in a process of its own; run together, an earlier window may have loaded them).
TEST(Window, MenuBarStyleHasTheStockOverflowArrowWithoutImagePlugins) {
  const auto imagePluginsLoaded = [] {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
      if (line.find("imageformats/") != std::string::npos) return true;
    return false;
  };
  const bool loadedBefore = imagePluginsLoaded();
  ui::MenuBarStyle style;
  const QIcon ours = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  // If an earlier window already loaded plugins, the style cannot be checked for loading them.
  if (!loadedBefore) {
    EXPECT_FALSE(imagePluginsLoaded());
  }

  // A fresh instance of the application's own style gives the stock icon to compare against.
  std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
  const QIcon stock = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  ASSERT_FALSE(stock.availableSizes().isEmpty());
  EXPECT_EQ(ours.availableSizes(), stock.availableSizes());
  for (const QSize size : stock.availableSizes())
    EXPECT_EQ(ours.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
              stock.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32))
        << size.width() << "x" << size.height();
}

// An open menu stops the frame timer; seconds × 26 + tickCounter counts frames and stays the same
// across 150 ms; hiding the menu restarts the timer.
TEST(Window, TheGameStandsStillWhileAMenuIsOpen) {
  Window t;
  t.start();
  QMenu* file = t.w->menuBar()->actions().front()->menu();
  ASSERT_NE(file, nullptr);
  file->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
  EXPECT_FALSE(t.w->frameTimerActive());
  const int ticks = t.g().seconds * 26 + t.g().tickCounter;
  QTest::qWait(150);
  EXPECT_EQ(t.g().seconds * 26 + t.g().tickCounter, ticks);
  file->hide();
  EXPECT_TRUE(t.w->frameTimerActive());
}

// After a menu closes with Escape the next key goes to whichever widget has focus; P must still
// resume the game, and focus must be back on the game view.
TEST(Window, TheFirstKeyAfterAMenuClosedWithEscapeReachesTheGame) {
  Window t;
  t.start();
  t.key('p');
  ASSERT_TRUE(t.g().halted);
  // A menu opened with the mouse, closed with Escape: the menu bar is left highlighted.
  QMenuBar* bar = t.w->menuBar();
  QMenu* file = bar->actions().front()->menu();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().front()).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
  QTest::keyClick(file, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 1000));
  // The next key goes wherever the keyboard focus now is, as a real key would.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, 'p');
  EXPECT_FALSE(t.g().halted) << "P resumed the game";
  EXPECT_TRUE(t.w->frameTimerActive());
  EXPECT_EQ(QApplication::focusWidget(), t.w->gameView()) << "and the keys that follow go to the game too";
  QTest::keyClick(QApplication::focusWidget(), 'p');
  EXPECT_TRUE(t.g().halted);
}

// Escape from a menu leaves the bar's own keys working: Right then Down opens the Options menu.
TEST(Window, KeysStillMoveAlongTheMenuBarAfterEscape) {
  Window t;
  QMenuBar* bar = t.w->menuBar();
  QMenu* file = bar->actions()[0]->menu();
  QMenu* options = bar->actions()[1]->menu();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
  QTest::keyClick(file, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 1000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(QTest::qWaitFor([&] { return options->isVisible(); }, 1000)) << "the menu bar keeps its own keys";
  options->hide();
}

// Over 400 ms at least one frame runs and never more than one per 41 ms; pausing stops the timer.
TEST(Window, FramesFollowATimerAndStopWhenHalted) {
  Window t;
  t.start();
  QElapsedTimer clock;
  clock.start();
  const int before = t.g().seconds * 26 + t.g().tickCounter;
  QTest::qWait(400);
  const qint64 elapsed = clock.elapsed();
  const int frames = t.g().seconds * 26 + t.g().tickCounter - before;
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, elapsed / 41 + 1) << "never more than one frame in 41 ms";
  t.key('p');
  EXPECT_FALSE(t.w->frameTimerActive());
}

}  // namespace
}  // namespace scurry::test
