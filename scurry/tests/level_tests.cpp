// Level file loading, the border check, cell tests, themes and the view.
#include "core/level.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace scurry {
namespace {

// Forty copies of a small playable maze: walls everywhere but a tunnel at (1, 1) ... (3, 1).
std::vector<std::uint8_t> goodFile(std::size_t size = kLevelFileBytes) {
  // Index k*kMazeBytes + 32 + c is column c of row 1 in maze k, because each maze row is 32 bytes.
  // Short sizes still reach every written index, since maze 39 only touches its first row and a
  // half.
  std::vector<std::uint8_t> bytes(size, kWall);
  for (int k = 0; k < kLevelCount; ++k)
    for (int c = 1; c <= 3; ++c) bytes[static_cast<std::size_t>(k * kMazeBytes + 32 + c)] = kTunnel;
  return bytes;
}

TEST(LevelFile, SizesAndDamage) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool ok;
  };
  std::vector<Case> cases;
  cases.push_back({"exactly 40960 bytes", goodFile(), true});
  cases.push_back({"longer files are read in part", goodFile(50000), true});
  cases.push_back({"one byte short", goodFile(kLevelFileBytes - 1), false});
  cases.push_back({"empty", {}, false});
  cases.push_back({"all zero: no border", std::vector<std::uint8_t>(kLevelFileBytes, 0), false});
  auto hole = goodFile();
  // This is row 31, column 5 of maze 17, which is on the border that must be wall.
  hole[17 * kMazeBytes + 31 * 32 + 5] = kCave;  // bottom row of maze 17
  cases.push_back({"open border cell", hole, false});
  auto corner = goodFile();
  corner[39 * kMazeBytes] = 7;  // cell (0, 0) of the last maze is not a wall
  cases.push_back({"odd value on the border", corner, false});
  auto closed = goodFile();
  // Closing the three tunnel cells leaves maze 5 all wall.
  for (int c = 1; c <= 3; ++c) closed[5 * kMazeBytes + 32 + c] = kWall;
  cases.push_back({"a maze with no open cell", closed, false});
  for (const auto& tc : cases) {
    LevelTable table;
    // Maze 0 is pre-filled with 9, so a refused file is shown to leave the table as it was.
    table[0].cells.fill(9);
    EXPECT_EQ(parseLevels(tc.bytes, table), tc.ok) << tc.what;
    if (!tc.ok) {
      EXPECT_EQ(table[0].cells[0], 9) << tc.what << ": refused file left no trace";
    }
  }
}

TEST(LevelFile, LoadsFromDiskAndRefusesMissingFile) {
  const auto dir = std::filesystem::temp_directory_path() / "scurry_level_test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "level.lvl";
  auto bytes = goodFile();
  // This puts a cave at column 10, row 10 of maze 3. levelMaze(43) then reaches the same maze,
  // because 43 mod 40 = 3.
  bytes[3 * kMazeBytes + 32 * 10 + 10] = kCave;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  LevelTable table;
  ASSERT_TRUE(loadLevels(file, table));
  EXPECT_EQ(table[3].at(10, 10), kCave);
  EXPECT_EQ(levelMaze(table, 43).at(10, 10), kCave);  // level index wraps at 40
  EXPECT_FALSE(loadLevels(dir / "missing.lvl", table));
  std::filesystem::remove_all(dir);
}

TEST(Maze, CellsOutsideTheGridAreWalls) {
  // '.' is a tunnel cell, and 'o' is open without being a tunnel.
  const Maze m = test::mazeFrom({"#####", "#.o.#", "#####"});
  EXPECT_TRUE(m.isTunnel(1, 1));
  EXPECT_FALSE(m.isTunnel(2, 1));
  EXPECT_TRUE(m.isOpen(2, 1));
  EXPECT_TRUE(m.isWall(-1, 1));
  // Column and row indices run 0..31, so any index outside that range reads as wall.
  EXPECT_TRUE(m.isWall(1, 32));
  EXPECT_TRUE(m.isWall(32, 0));
  // The *At forms take pixels, with 20 to a cell. Pixel (39, 20) is cell (1, 1), a tunnel, while
  // (40, 20) is cell (2, 1).
  EXPECT_TRUE(m.isWallAt(-5, 30));
  EXPECT_TRUE(m.isTunnelAt(39, 20));
  EXPECT_FALSE(m.isTunnelAt(40, 20));
}

TEST(Maze, ThemeByLevelIndex) {
  // The theme is (level mod 40) / 10, so level 40 wraps back to theme 0.
  const int cases[][2] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {29, 2}, {30, 3}, {39, 3}, {40, 0}};
  for (auto [level, t] : cases) EXPECT_EQ(theme(level), t) << level;
}

TEST(MazeView, VisibleEdges) {
  MazeView v;
  v.firstColumn = 4;
  v.firstRow = 2;
  // Pixel 80 is the first pixel of column 4. The view shows 23 columns (pixels 80..539) and 19
  // rows.
  EXPECT_TRUE(v.isVisible(80, 40));
  EXPECT_FALSE(v.isVisible(79, 40));
  EXPECT_FALSE(v.isVisible((4 + 23) * 20, 40));
  EXPECT_TRUE(v.isVisible((4 + 23) * 20 - 1, 40));
  EXPECT_FALSE(v.isVisible(100, (2 + 19) * 20));
}

TEST(MazeView, SizeKeepsTheOriginInside) {
  MazeView v;
  v.firstColumn = 9;
  v.firstRow = 13;
  // The origin moves left just enough to fit the new width: 8 + 24 = 32. The row origin is
  // unchanged because 13 + 19 = 32 already fits.
  v.setSize(24, 19);
  EXPECT_EQ(v.columns, 24);
  EXPECT_EQ(v.firstColumn, 8);
  EXPECT_EQ(v.firstRow, 13);
  v.setSize(80, 80);  // far larger than the maze
  EXPECT_EQ(v.columns, 32);
  EXPECT_EQ(v.firstColumn, 0);
  EXPECT_EQ(v.firstRow, 0);
}

TEST(MazeView, CentreScrollAndMapClicks) {
  MazeView v;
  // Centring gives (32-23)/2 = 4 and (32-19)/2 = 6. Each scroll moves one cell, and scrolling
  // stops at column 9 = 32-23.
  v.centre();
  EXPECT_EQ(v.firstColumn, 4);
  EXPECT_EQ(v.firstRow, 6);
  int steps = 0;
  while (v.scroll(Scroll::East)) ++steps;
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(v.firstColumn, 9);
  EXPECT_FALSE(v.scroll(Scroll::East));
  // centreOn clamps the origin to 0..9 for columns and 0..13 for rows.
  v.centreOn(31, 0);
  EXPECT_EQ(v.firstColumn, 9);
  EXPECT_EQ(v.firstRow, 0);
  v.centreOn(0, 31);
  EXPECT_EQ(v.firstColumn, 0);
  EXPECT_EQ(v.firstRow, 13);
  EXPECT_FALSE(v.scroll(Scroll::West));
  EXPECT_FALSE(v.scroll(Scroll::South));
  EXPECT_TRUE(v.scroll(Scroll::North));
}

}  // namespace
}  // namespace scurry
