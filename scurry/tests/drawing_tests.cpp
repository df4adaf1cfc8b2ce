// The drawing, offscreen: tiles and corner pieces, random draws of the background, cave mouths,
// hidden rats, objects by counter, the population bar, the overview map and the title screen.
#include "test_art.h"
#include "test_support.h"
#include "ui/drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace scurry::test {
namespace {

using ui::Drawing;

// Holds a game with the maze under test and no rats or tools, the test art, and a Drawing over
// that art. Members start in declaration order, so `art` exists before `d` takes it and `rec`
// before the GameState that reports to it.
struct Scene {
  Recorder rec;
  std::unique_ptr<GameState> g = std::make_unique<GameState>(rec);
  ui::Art art{testImages()};
  Drawing d{art};

  // The view starts at column 0, row 0, so a cell (c, r) sits at frame pixels 20c…20c+19,
  // 20r…20r+19. The background is drawn from the game's own generator, so building it moves
  // `g->random` on. A test that needs known draws reseeds afterwards.
  explicit Scene(const Maze& m, int level = 0) {
    g->maze = m;
    g->levelIndex = level;
    clearTools(*g);
    for (auto& r : g->rats) r = Rat{};
    g->titleShowing = false;
    g->halted = false;
    g->view.firstColumn = 0;
    g->view.firstRow = 0;
    d.buildBackground(m, level, g->random);
  }
  // Extra drawing for one frame, such as explosion or radiation, goes between these two calls, as
  // the explosion test does.
  void frame() {
    d.beginFrame(*g);
    d.finishFrame(*g);
  }
  // Three pictures: `bg` is the background built once, `fr` is the composed frame, and `screen` is
  // the window picture, where the frame starts at (23, 23).
  QRgb bg(int x, int y) const { return d.background().pixel(x, y); }
  QRgb fr(int x, int y) const { return d.frame().pixel(x, y); }
  QRgb screen(int x, int y) const { return d.screen().pixel(x, y); }
};

// The colour the background should have where a tile slot is drawn: red and green from tileColour
// for the theme, blue 200.
QRgb tile(int slot, int theme = 0) { return qRgb(qRed(tileColour(theme, slot)), qGreen(tileColour(theme, slot)), 200); }

// A window shows as many cells as fit beside the panel, and one more that shows in part.
TEST(WindowLayout, ViewCellsFromTheClientArea) {
  struct Case {
    int width, height, columns, rows;
  };
  // Worked: 159 + 480 by 27 + 380 gives 24 by 19, and one pixel less each way gives 23 by 18, so
  // the counts step at each 20 pixels past 159 by 27. At exactly 159 by 27 nothing fits.
  const Case cases[] = {{ui::WindowLayout::kClientWidth, ui::WindowLayout::kClientHeight, 23, 19},
                        {159 + 24 * 20, 27 + 19 * 20, 24, 19},
                        {159 + 24 * 20 - 1, 27 + 19 * 20 - 1, 23, 18},
                        {159, 27, 0, 0}};
  // The width or height goes into the message so that a failing case can be told apart.
  for (const auto& c : cases) {
    const ui::WindowLayout layout(c.width, c.height);
    EXPECT_EQ(layout.viewColumns(), c.columns) << c.width;
    EXPECT_EQ(layout.viewRows(), c.rows) << c.height;
  }
}

TEST(CornerPieces, WallQuadrantFollowsItsNeighbours) {
  // The wall cell under test is (2, 2); its north-west quadrant looks at N, W and NW.
  struct Case {
    const char* what;
    std::initializer_list<std::string_view> rows;
    int piece;
  };
  // In each maze, cell (2, 2) is a wall. Only its NW neighbours decide the piece. A tunnel to the
  // NW alone gives an inner corner, and tunnels to the N and W over a wall at NW give the north
  // edge.
  const Case cases[] = {
      {"tunnels N, NW and W", {"####", "#...", "#.#", "####"}, art::kOuterNW},
      {"tunnel only NW", {"####", "#.##", "####"}, art::kInnerWN},
      {"tunnels N and W, wall NW", {"####", "##.#", "#.##", "####"}, art::kEdgeN},
      {"no tunnel near", {"####", "####", "####", "####"}, ui::kNoPiece},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Maze m = mazeFrom(c.rows);
    // Checks the rule on its own, then in the built background at (44, 44), which lies inside the
    // 10-pixel NW quadrant of cell (2, 2).
    EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kNW), c.piece);
    Scene s(m);
    // A missing piece is negative and falls to the else branch. There only blue is checked, since
    // grass keeps blue 200.
    if (c.piece >= 0)
      EXPECT_EQ(s.bg(40 + 4, 40 + 4), tile(c.piece));
    else
      EXPECT_EQ(qBlue(s.bg(44, 44)), 200) << "grass stays";
  }
}

TEST(CornerPieces, EachQuadrantUsesItsOwnSides) {
  // A single wall in the middle of open floor gets the four outer corners.
  Maze m = mazeFrom({"#####", "#...#", "#.#.#", "#...#", "#####"});
  EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kNW), art::kOuterNW);
  EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kNE), art::kOuterNE);
  EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kSW), art::kOuterSW);
  EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kSE), art::kOuterSE);
  // Open to the east only: the east quadrants take the east edge.
  Maze e = mazeFrom({"#####", "####.", "###..", "####.", "#####"});
  EXPECT_EQ(Drawing::cornerPiece(e, 2, 2, ui::kNE), art::kEdgeE);
  EXPECT_EQ(Drawing::cornerPiece(e, 2, 2, ui::kSE), art::kEdgeE);
  EXPECT_EQ(Drawing::cornerPiece(e, 2, 2, ui::kNW), ui::kNoPiece);
  // Quadrants on the rim of the grid take a grass corner.
  EXPECT_EQ(Drawing::cornerPiece(e, 0, 5, ui::kNW), ui::kEdgeGrass);
  EXPECT_EQ(Drawing::cornerPiece(e, 0, 5, ui::kNE), ui::kNoPiece);
  EXPECT_EQ(Drawing::cornerPiece(e, 31, 31, ui::kSE), ui::kEdgeGrass);
}

// The pixels 42 and 57 sample the four 10-pixel quadrants of cell (2, 2), which spans 40…59.
TEST(CornerPieces, CaveSurroundedByCavesShowsFourInnerCorners) {
  Maze m = mazeFrom({"#####", "#ooo#", "#ooo#", "#ooo#", "#####"});
  Scene s(m);
  EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kNW), art::kInnerWN);
  EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kNE), art::kInnerEN);
  EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kSW), art::kInnerWS);
  EXPECT_EQ(Drawing::cornerPiece(m, 2, 2, ui::kSE), art::kInnerES);
  EXPECT_EQ(s.bg(42, 42), tile(art::kInnerWN));
  EXPECT_EQ(s.bg(57, 42), tile(art::kInnerEN));
  EXPECT_EQ(s.bg(42, 57), tile(art::kInnerWS));
  EXPECT_EQ(s.bg(57, 57), tile(art::kInnerES));
  // A cave corner with walls on both sides is an outer corner; the diagonal is not consulted.
  EXPECT_EQ(Drawing::cornerPiece(m, 1, 1, ui::kNW), art::kOuterNW);
  EXPECT_EQ(Drawing::cornerPiece(m, 1, 1, ui::kNE), art::kEdgeN);
}

// In row 2, the caves at (7, 2) and (9, 2) have their tunnels at (6, 2) to the west and (10, 2) to
// the east. The result is the x of the mouth picture, in steps of 20: both N and S gives 0, S only
// 20, W only 40, E only 60, and a non-cave gives -1.
TEST(CaveMouths, ChoiceAndPlace) {
  // Row 2: caves at (2,2) tunnels N and S; (4,2) tunnel S only; (6,2) W only; (8,2) E only.
  Maze m = mazeFrom({"##########", "##.#######", "##o#o#.o#o.", "##.#.#####", "##########"});
  EXPECT_EQ(Drawing::caveMouthColumn(m, 2, 2), 0);
  EXPECT_EQ(Drawing::caveMouthColumn(m, 4, 2), 20);
  EXPECT_EQ(Drawing::caveMouthColumn(m, 7, 2), 40);
  EXPECT_EQ(Drawing::caveMouthColumn(m, 9, 2), 60);
  EXPECT_EQ(Drawing::caveMouthColumn(m, 3, 2), -1);  // a wall
  // Pixel x 45, 85, 145 and 185 fall in cells 2, 4, 7 and 9. The y values 42 and 55 are in the
  // upper and lower half of row 2.
  Scene s(m);
  // A cave at a tunnel's edge stays gray in the background and gets its mouth every frame.
  EXPECT_EQ(s.bg(45, 45), s.d.colours().gray);
  s.frame();
  EXPECT_EQ(s.fr(45, 42), mouthColour(0)) << "mouth picture over the upper half";
  EXPECT_EQ(s.fr(45, 55), s.d.colours().gray) << "the mask lets the floor show";
  EXPECT_EQ(s.fr(85, 42), mouthColour(20));
  EXPECT_EQ(s.fr(145, 42), mouthColour(40));
  EXPECT_EQ(s.fr(185, 42), mouthColour(60));
}

// ratHidden takes frame pixels, not cells. Point (100, 30) is the west edge of the cave cell (5,
// 1), and (110, 30) is its centre.
TEST(Rats, HiddenByTheFiveCellRuleAndDrawnWithMask) {
  Maze m = mazeFrom({"########", "#....o##", "#oooo###", "########"});
  Scene s(m);
  EXPECT_FALSE(Drawing::ratHidden(m, 50, 30)) << "in a tunnel next to a cave";
  EXPECT_TRUE(Drawing::ratHidden(m, 50, 50)) << "five test cells all cave or wall";
  EXPECT_FALSE(Drawing::ratHidden(m, 100, 30)) << "entering a cave, still reaching into the tunnel";
  EXPECT_TRUE(Drawing::ratHidden(m, 110, 30)) << "at the centre of a cave";

  // The third field picks the picture direction, the fourth the age and the fifth the sex, as the
  // trailing notes say.
  s.g->rats[0] = Rat{50, 30, 0, kAdultAge, kMale, 20, 0, 0, 0, false};    // west, adult male
  s.g->rats[1] = Rat{50, 50, 3, kAdultAge, kFemale, 20, 0, 0, 0, false};  // hidden
  s.g->rats[2] = Rat{30, 30, 3, 10, kFemale, 20, 0, 0, 0, false};         // young, facing north
  s.g->rats[3] = Rat{70, 30, 1, kAdultAge, kKiller, 5, 0, 0, 0, false};   // killer, south
  s.frame();
  // The first argument of ratColour follows the band: adult male 0, young 2, killer 3.
  EXPECT_EQ(s.fr(50, 30), ratColour(0, 2));
  EXPECT_EQ(s.fr(50, 24), s.bg(50, 24)) << "outside the mask the floor shows";
  EXPECT_EQ(s.fr(50, 50), s.bg(50, 50));
  EXPECT_EQ(s.fr(30, 22), ratColour(2, 0)) << "young rats use band 2";
  EXPECT_EQ(s.fr(34, 30), ratColour(2, 0));
  EXPECT_EQ(s.fr(36, 30), s.bg(36, 30)) << "a north picture is 10 wide";
  EXPECT_EQ(s.fr(70, 38), ratColour(3, 1));
  // The frame reaches the window at (23, 23).
  EXPECT_EQ(s.screen(23 + 50, 23 + 30), ratColour(0, 2));
}

// objectPictureX gives the x of the 20-pixel picture in the objects strip. A bomb moves 20 to the
// left per counter step (4 gives 80, 1 gives 20), and a block moves to the right as its counter
// falls. Gas and a free slot give -1, because gas has its own gasPictureX.
TEST(Objects, PicturesByCounter) {
  struct Case {
    int kind, counter, x;
  };
  const Case cases[] = {{kBomb, 4, 80},        {kBomb, 3, 60},    {kBomb, 1, 20},
                        {kNuclear, 2, 100},    {kPoison, 0, 120}, {kMaleTool, 1, 160},
                        {kFemaleTool, 1, 180}, {kBlock, 4, 200},  {kBlock, 3, 220},
                        {kBlock, 1, 260},      {kGas, 5, -1},     {static_cast<int>(kFreeSlot), 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(Drawing::objectPictureX(MazeObject{0, 0, c.kind, c.counter, 0}), c.x);
  EXPECT_EQ(Drawing::gasPictureX(16), 140);
  EXPECT_EQ(Drawing::gasPictureX(9), 300);
  EXPECT_EQ(Drawing::gasPictureX(6), 320);
  EXPECT_EQ(Drawing::gasPictureX(3), 340);

  Maze m = mazeFrom({"######", "#....#", "######"});
  Scene s(m);
  // The objects sit at the top-left of cells (1, 1), (2, 1) and (3, 1), so (30, 30), (50, 30) and
  // (70, 30) are their centres.
  s.g->objects[0] = MazeObject{20, 20, kBomb, 3, false};
  s.g->objects[1] = MazeObject{40, 20, kBlock, 3, false};
  s.g->objects[2] = MazeObject{60, 20, kGas, 9, false};
  s.frame();
  EXPECT_EQ(s.fr(30, 30), objectColour(60));
  EXPECT_EQ(s.fr(50, 30), objectColour(220));
  EXPECT_EQ(s.fr(70, 30), objectColour(300));
}

// The explosion takes a cell, here (1, 1) with pixel (22, 22) inside it, while radiation takes
// pixel coordinates. Both are drawn into the frame between beginFrame and finishFrame, below the
// rats.
TEST(Frame, ExplosionAndRadiationLastOneFrameUnderTheRats) {
  Maze m = mazeFrom({"#######", "#.....#", "#######"});
  Scene s(m);
  s.g->rats[0] = Rat{30, 30, 0, kAdultAge, kMale, 20, 0, 0, 0, false};
  s.d.beginFrame(*s.g);
  s.d.explosion(1, 1);
  s.d.radiation(90, 30, 8);
  s.d.finishFrame(*s.g);
  EXPECT_EQ(s.fr(30, 30), ratColour(0, 2)) << "rat over the blast";
  EXPECT_EQ(s.fr(22, 22), kExplosionColour);
  EXPECT_EQ(s.fr(90, 30), s.d.colours().female);
  // A plain frame afterwards shows the background again, so the effects were not kept in the
  // background.
  s.frame();
  EXPECT_EQ(s.fr(22, 22), s.bg(22, 22));
  EXPECT_EQ(s.fr(90, 30), s.bg(90, 30));
}

// Green steps by 50 per colour row. Worked: timer 79 gives 79 mod 3 = 1, so green falls from 105
// to 55.
TEST(Frame, ScorePopupsCycleTheirColour) {
  Maze m = mazeFrom({"#######", "#.....#", "#######"});
  Scene s(m);
  s.g->popups[0] = ScorePopup{50, 30, 2, 80};  // 20 points, timer 80: row 80 mod 3 = 2
  s.frame();
  EXPECT_EQ(s.fr(43, 25), qRgb(2 * 20 + 5, 2 * 50 + 5, 250));
  s.g->popups[0].timer = 79;
  s.frame();
  EXPECT_EQ(s.fr(43, 25), qRgb(2 * 20 + 5, 1 * 50 + 5, 250));
}

// The pair is the bar's top row and the row where the male colour begins. The bottom is 400. The
// pairs match 232 rows for a full 50, for example 30 rats give 139 rows, so the top is 261.
TEST(PopulationBar, RowsAndColours) {
  EXPECT_EQ(Drawing::populationBarRows(20, 10), std::make_pair(261, 308));
  EXPECT_EQ(Drawing::populationBarRows(0, 0), std::make_pair(400, 400));
  EXPECT_EQ(Drawing::populationBarRows(40, 30), std::make_pair(168, 215)) << "the bar stops at 50";

  Maze m = mazeFrom({"#####", "#...#", "#####"});
  Scene s(m);
  // Twenty adult males and ten adult females give the (20, 10) bar traced above. The bar is
  // sampled 20 pixels in from the client's right edge.
  for (int i = 0; i < 30; ++i) s.g->rats[i] = Rat{30, 30, 0, kAdultAge, i < 20 ? kMale : kFemale, 20, 0, 0, 0, false};
  s.g->rats[40] = Rat{30, 30, 0, kAdultAge, kKiller, 5, 0, 0, 0, false};  // not counted
  s.frame();
  const int x = ui::WindowLayout::kClientWidth - 20;
  const auto& c = s.d.colours();
  EXPECT_EQ(s.screen(x, 170), c.black);
  EXPECT_EQ(s.screen(x, 258), c.black);
  EXPECT_EQ(s.screen(x, 262), c.female);
  EXPECT_EQ(s.screen(x, 306), c.female);
  EXPECT_EQ(s.screen(x, 309), c.male);
  EXPECT_EQ(s.screen(x, 398), c.male);
  EXPECT_EQ(s.screen(x - 10, 200), c.gray) << "outlined";
}

// The map uses 3 pixels a cell from offset 1. Cell (1, 1) is at (4, 4) and the cave at (3, 1) is
// at (10, 4).
TEST(OverviewMap, BaseViewRectangleAndDots) {
  Maze m = mazeFrom({"#####", "#..o#", "#####"});
  for (int level : {0, 25}) {
    SCOPED_TRACE(level);
    Scene s(m, level);
    const auto& c = s.d.colours();
    EXPECT_EQ(s.d.mapBase().pixel(0, 0), c.mapTheme[level / 10]);
    EXPECT_EQ(s.d.mapBase().pixel(4, 4), c.lightGray);
    // The cave dot is black for level 0 and white for level 25, because 25 mod 32 is 24 or more.
    EXPECT_EQ(s.d.mapBase().pixel(10, 4), level % 32 < 24 ? c.black : c.white) << "cave dot";
    // With 23 by 19 cells shown, the view rectangle runs from cell (5, 6), pixel (16, 19), to
    // cells 28 and 25, whose last pixels are 83 and 74.
    s.g->view.firstColumn = 5;
    s.g->view.firstRow = 6;
    s.g->rats[0] = Rat{30, 30, 0, kAdultAge, kFemale, 20, 0, 0, 0, false};
    s.frame();
    const QImage& map = s.d.mapFrame();
    const QRgb edge = level / 10 == 2 ? c.red : c.white;
    EXPECT_EQ(map.pixel(16, 19), edge);
    EXPECT_EQ(map.pixel(17, 20), edge);
    EXPECT_EQ(map.pixel(3 * 28 - 1, 3 * 25 - 1), edge);
    EXPECT_EQ(map.pixel(4, 4), c.female);
    // The map sits 114 pixels in from the client's right edge. Map row 4 is at window y 64.
    EXPECT_EQ(s.screen(ui::WindowLayout::kClientWidth - 114 + 4, 64), c.female);
  }
}

// Levels 9, 10 and 39 take themes 0, 1 and 3. The Scene constructor loads the theme as it builds
// the background.
TEST(Background, TilesThemesAndTunnelWindows) {
  Maze m = mazeFrom({"####", "#..#", "####"});
  for (int level : {9, 10, 39}) {
    Scene s(m, level);
    const int t = level / 10;
    EXPECT_EQ(s.art.loadedTheme(), t);
    EXPECT_EQ(qGreen(s.bg(5, 5)), qGreen(tileColour(t, 0))) << "edge cells are grass of the theme";
    const QRgb floor = s.bg(20, 20);
    EXPECT_EQ(qBlue(floor), 160) << "tunnel texture";
    EXPECT_LT(qGreen(floor) - 3, 60) << "window starts within x 0 ... 59";
  }
}

// loadTheme answers true only when level / 10 names a theme other than the loaded one. Levels 5
// and 31 share themes with 0 and 39, so only three loads happen.
TEST(Background, ThemeTilesLoadOnlyWhenTheThemeChanges) {
  ui::Art art(testImages());
  EXPECT_EQ(art.themeLoads(), 1);  // theme 0 at start-up
  EXPECT_FALSE(art.loadTheme(5));
  EXPECT_TRUE(art.loadTheme(10));
  EXPECT_EQ(art.tile(0).pixel(0, 0), tileColour(1, 0));
  EXPECT_TRUE(art.loadTheme(39));
  EXPECT_FALSE(art.loadTheme(31));
  EXPECT_EQ(art.themeLoads(), 3);
  EXPECT_EQ(art.tile(art::kCaves).size(), QSize(80, 40));
}

// The draws of the background as the rules call for them, column by column: the generator's
// state afterwards, and the cells that got a flower.
Random replayDraws(const Maze& m, Random r, std::set<std::pair<int, int>>* flowers) {
  // Counts how many of a cell's four quadrants touch the grid's rim. A corner cell such as (0, 0)
  // gives 3, any other rim cell gives 2 and an inner cell gives 0.
  auto edgeQuadrants = [](int c, int r) {
    return int(c == 0 || r == 0) + int(r == 0 || c == 31) + int(r == 31 || c == 0) + int(r == 31 || c == 31);
  };
  // Columns are the outer loop, so the draws come in the same order as the drawing's.
  for (int c = 0; c < 32; ++c)
    for (int row = 0; row < 32; ++row) {
      const auto v = m.at(c, row);
      const bool border = c == 0 || row == 0 || c == 31 || row == 31;
      if (v == kTunnel) {
        r.next();
      } else if (v == kWall) {
        r.next();
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) near |= m.isTunnel(c + dx, row + dy);
        // The order of these conditions matters: below(6) draws only for inner walls with no
        // tunnel in their 3 by 3 block. A flower then takes one more draw.
        if (!border && !near && r.below(6) == 0) {
          r.next();
          flowers->insert({c, row});
        }
        for (int q = 0; q < edgeQuadrants(c, row); ++q) r.next();
      } else if (v == kCave) {
        const bool mouth =
            m.isTunnel(c - 1, row) || m.isTunnel(c + 1, row) || m.isTunnel(c, row - 1) || m.isTunnel(c, row + 1);
        if (border || !mouth)
          for (int q = 0; q < edgeQuadrants(c, row); ++q) r.next();
      }
    }
  return r;
}

// The test seeds the generator it hands over; that the window hands over the game's own, seeded
// at start-up, is Window.TheMazeIsDrawnFromTheSeedStartUpTook.
TEST(Background, DrawsCellByCellFromTheGeneratorItIsHanded) {
  // All floor inside the rim: one draw a cell and one for each quadrant on the rim of the grid.
  Maze open;
  // Tunnel everywhere with walls round the rim. Inner cells take one draw each, and the 4 corners
  // and 120 other rim cells add 3 and 2 draws.
  open.cells.fill(kTunnel);
  for (int i = 0; i < 32; ++i) {
    open.cells[static_cast<std::size_t>(i)] = kWall;
    open.cells[static_cast<std::size_t>(31 * 32 + i)] = kWall;
    open.cells[static_cast<std::size_t>(i * 32)] = kWall;
    open.cells[static_cast<std::size_t>(i * 32 + 31)] = kWall;
  }
  {
    // The Scene builds its own background first. Reseeding afterwards makes only the draws of the
    // call under test count.
    Scene s(mazeFrom({}));
    s.g->random.seed(1234);
    s.d.buildBackground(open, 0, s.g->random);
    Random expected(1234);
    // Worked: 1024 + 12 + 240 = 1276 calls to next.
    for (int i = 0; i < 1024 + 4 * 3 + 4 * 30 * 2; ++i) expected.next();
    EXPECT_EQ(s.g->random.state(), expected.state());
  }
  // Solid ground with a corridor and a cave: flowers only far from the corridor.
  Maze m = mazeFrom({"################################", "#.....o#########################",
                     "#.##############################", "#.#########o#####o##############"});
  Scene s(mazeFrom({}));
  s.g->random.seed(77);
  std::set<std::pair<int, int>> flowers;
  const Random expected = replayDraws(m, Random(77), &flowers);
  s.d.buildBackground(m, 0, s.g->random);
  EXPECT_EQ(s.g->random.state(), expected.state());
  // If this seed gave no flowers, the check that follows would not test anything.
  EXPECT_FALSE(flowers.empty());
  for (int c = 0; c < 32; ++c)
    for (int r = 0; r < 32; ++r) {
      const QRgb centre = s.bg(20 * c + 10, 20 * r + 10);
      // Tile slots are read back from red as 8 × slot + 16. A wall whose centre has a red value
      // between the flower slots and the edge slots holds a flower.
      const bool flower =
          m.isWall(c, r) && qRed(centre) >= 8 * art::kFlower1 + 16 && qRed(centre) < 8 * art::kEdgeN + 16;
      EXPECT_EQ(flower, flowers.count({c, r}) == 1) << c << "," << r;
    }
}

TEST(TitleScreen, RowsInLevelColoursAndNoZeroScores) {
  Scene s(mazeFrom({}));
  HighScoreTable t = defaultTable();
  t[0].level = 35;
  t[1].level = 12;
  t[9].score = 0;
  s.d.titleScreen(t);
  const auto& c = s.d.colours();
  auto rowHas = [&](int i, QRgb colour) {
    // The ten rows share the height left after 196 pixels, stepping from y 80.
    const int top = 80 + (ui::WindowLayout::kClientHeight - 196) * i / 10;
    for (int y = top; y < top + 16; ++y)
      for (int x = 30; x < 480; ++x)
        if (s.screen(x, y) == colour) return true;
    return false;
  };
  // The row colour goes by level / 10: level 35 gives scoreRow[3], 12 gives scoreRow[1], and the
  // default levels give scoreRow[0].
  EXPECT_TRUE(rowHas(0, c.scoreRow[3]));
  EXPECT_TRUE(rowHas(1, c.scoreRow[1]));
  EXPECT_TRUE(rowHas(2, c.scoreRow[0]));
  EXPECT_TRUE(rowHas(8, c.scoreRow[0]));
  EXPECT_FALSE(rowHas(9, c.scoreRow[0])) << "a score of 0 is not listed";
  for (int i = 0; i < 4; ++i) {
    const QRect b = s.d.layout().startButton(i);
    EXPECT_EQ(b, QRect(137 + 64 * i, ui::WindowLayout::kClientHeight - 73, 40, 40));
    EXPECT_EQ(s.screen(b.x() + 5, b.y() + 5), startColour(i, false));
  }
  EXPECT_EQ(s.screen((ui::WindowLayout::kClientWidth - 132) / 2 - 98, 33), kTitleColour);
  // Redraws only the third button, in its pressed colour.
  s.d.startButton(2, true);
  EXPECT_EQ(s.screen(s.d.layout().startButton(2).x() + 1, s.d.layout().startButton(2).y() + 1), startColour(2, true));
}

TEST(Panel, BoxesRedrawOnlyWhenChanged) {
  Maze m = mazeFrom({"#####", "#...#", "#####"});
  Scene s(m);
  // Makes the next frame draw every box. That frame's region is then taken and dropped.
  s.d.forgetPanelBoxes();
  s.frame();
  (void)s.d.takeDirty();
  s.frame();
  // takeDirty hands over what was drawn since the last call. A frame with nothing changed
  // therefore leaves the boxes out.
  const QRegion dirty = s.d.takeDirty();
  EXPECT_FALSE(dirty.intersects(QRect(ui::WindowLayout::kClientWidth - 128, 6, 124, 40))) << "nothing changed";
  s.g->score = 50;
  s.frame();
  // The score box alone is checked, at y 28 to 47.
  EXPECT_TRUE(s.d.takeDirty().intersects(QRect(ui::WindowLayout::kClientWidth - 128, 28, 124, 20)));
}

TEST(Palette, ColoursComeFromTheArtsPalette) {
  ui::Art art(testImages());
  ASSERT_EQ(art.palette.size(), 256);
  Drawing d(art);
  EXPECT_TRUE(d.hasPalette());
  EXPECT_EQ(d.colours().female, qRgb(255, 0, 255));
  EXPECT_TRUE(art.palette.contains(d.colours().scoreRow[2]));
  // A loader that finds nothing gives no palette. Each picture is listed as missing but keeps the
  // size the drawing expects.
  ui::Art bare([](const QString&) { return QImage(); });
  EXPECT_FALSE(Drawing(bare).hasPalette());
  EXPECT_EQ(bare.objects.size(), QSize(360, 20)) << "a missing picture keeps its size";
  EXPECT_TRUE(bare.missing().contains(art::kObjects.name));
  EXPECT_TRUE(art.missing().isEmpty());
  // A picture at the wrong size counts as missing and is replaced at its expected size of 196 by
  // 24.
  ui::Art wrongSize(
      [](const QString& name) { return name == "TITLE" ? QImage(10, 10, QImage::Format_RGB32) : testImage(name); });
  EXPECT_EQ(wrongSize.missing(), QStringList{"TITLE"});
  EXPECT_EQ(wrongSize.title.size(), QSize(196, 24));
}

}  // namespace
}  // namespace scurry::test
