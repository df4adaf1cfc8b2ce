// The forty mazes built into level.lvl: each one sound, and harder as the levels rise.
#include "core/level.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

namespace scurry {
namespace {

// Entry d of both arrays is one step: west, south, east and north, with rows growing downward.
constexpr int kDc[4] = {-1, 0, 1, 0};
constexpr int kDr[4] = {0, 1, 0, -1};

// Number of 4-connected components among the cells for which `in` holds.
template <typename In>
int components(const Maze& m, In in, std::array<int, kMazeBytes>* label = nullptr) {
  // Each cell holds -1 until it is labelled with its component number. In the optional label
  // output, cells outside the set stay -1.
  std::array<int, kMazeBytes> seen{};
  seen.fill(-1);
  int count = 0;
  std::vector<int> stack;
  for (int i = 0; i < kMazeBytes; ++i) {
    if (seen[i] >= 0 || !in(m.at(i % 32, i / 32))) continue;
    seen[i] = count;
    stack.push_back(i);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      for (int d = 0; d < 4; ++d) {
        const int c = at % 32 + kDc[d], r = at / 32 + kDr[d];
        // Neighbours off the 32x32 grid are skipped, so m.at is only called on cells inside it.
        if (c < 0 || r < 0 || c > 31 || r > 31) continue;
        const int n = r * 32 + c;
        if (seen[n] < 0 && in(m.at(c, r))) {
          seen[n] = count;
          stack.push_back(n);
        }
      }
    }
    ++count;
  }
  if (label) *label = seen;
  return count;
}

int openNeighbours(const Maze& m, int c, int r) {
  int n = 0;
  // Because isOpen is false outside the grid, edge cells count only their neighbours inside it.
  for (int d = 0; d < 4; ++d) n += m.isOpen(c + kDc[d], r + kDr[d]) ? 1 : 0;
  return n;
}

struct Shape {
  int open = 0, junctions = 0, deadEnds = 0, caves = 0, loops = 0;
};

Shape shapeOf(const Maze& m) {
  Shape s;
  int links = 0;
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      if (!m.isOpen(c, r)) continue;
      ++s.open;
      s.caves += m.at(c, r) == kCave ? 1 : 0;
      const int n = openNeighbours(m, c, r);
      s.junctions += n >= 3 ? 1 : 0;
      s.deadEnds += n == 1 ? 1 : 0;
      // Each adjacency is counted once by looking only right and down.
      links += (m.isOpen(c + 1, r) ? 1 : 0) + (m.isOpen(c, r + 1) ? 1 : 0);
    }
  }
  // For example, a 2x2 open block has 4 cells and 4 links, so 4-4+1 = 1 loop, while a straight row
  // of 3 cells has 3-2+1 = 0.
  s.loops = links - s.open + 1;  // independent cycles of one connected network
  return s;
}

class BuiltMazes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The size is checked before loading, so a longer file, which loadLevels would read in part,
    // still fails here.
    ASSERT_EQ(std::filesystem::file_size(SCURRY_RUN "/level.lvl"), static_cast<std::uintmax_t>(kLevelFileBytes));
    ASSERT_TRUE(loadLevels(SCURRY_RUN "/level.lvl", table_));
  }
  LevelTable table_;
};

TEST_F(BuiltMazes, EveryMazeIsOneNetworkInsideItsBorder) {
  for (int k = 0; k < kLevelCount; ++k) {
    const Maze& m = table_[static_cast<std::size_t>(k)];
    SCOPED_TRACE("level " + std::to_string(k + 1));
    EXPECT_TRUE(mazeIsPlayable(m));
    // Every cell value must lie between the wall value and kCave.
    for (std::uint8_t v : m.cells) EXPECT_LE(v, kCave);
    // Every open cell, caves included, is reachable from every other: no pocket traps a rat.
    EXPECT_EQ(components(m, [](std::uint8_t v) { return v != kWall; }), 1);
    // The tunnels alone form one network, so tools can be carried everywhere.
    EXPECT_EQ(components(m, [](std::uint8_t v) { return v == kTunnel; }), 1);
    // Every cave opens onto a tunnel.
    std::array<int, kMazeBytes> label{};
    // label now holds each cave cell's component number, or -1 for any other cell. opens[k]
    // becomes true once any cell of cave k touches a tunnel.
    const int caves = components(
        m, [](std::uint8_t v) { return v == kCave; }, &label);
    std::vector<bool> opens(static_cast<std::size_t>(caves), false);
    for (int i = 0; i < kMazeBytes; ++i) {
      if (label[i] < 0) continue;
      for (int d = 0; d < 4; ++d)
        if (m.isTunnel(i % 32 + kDc[d], i / 32 + kDr[d])) opens[static_cast<std::size_t>(label[i])] = true;
    }
    for (bool o : opens) EXPECT_TRUE(o);
    const Shape s = shapeOf(m);
    EXPECT_GE(caves, 1);
    EXPECT_GE(s.deadEnds, 1);
    EXPECT_GE(s.junctions, 10);
    EXPECT_GE(s.loops, 2);
  }
}

// Within each theme of ten levels, the junction count never falls from one level to the next. The
// last level also has more open cells and loops than the first, and at least as many caves.
TEST_F(BuiltMazes, HarderWithinEachTheme) {
  for (int t = 0; t < 4; ++t) {
    const Shape first = shapeOf(table_[static_cast<std::size_t>(10 * t)]);
    const Shape last = shapeOf(table_[static_cast<std::size_t>(10 * t + 9)]);
    int junctions = 0;
    for (int k = 10 * t; k < 10 * t + 10; ++k) {
      const Shape s = shapeOf(table_[static_cast<std::size_t>(k)]);
      EXPECT_GE(s.junctions, junctions) << "level " << k + 1;
      junctions = s.junctions;
    }
    EXPECT_GT(last.open, first.open) << "theme " << t;
    EXPECT_GT(last.loops, first.loops) << "theme " << t;
    EXPECT_GE(last.caves, first.caves) << "theme " << t;
  }
  // The last theme is the most open of all.
  EXPECT_GT(shapeOf(table_[30]).open, shapeOf(table_[9]).open);
  // Level 31, the first of the last theme, must beat level 10, the last of the first theme.
  EXPECT_GT(shapeOf(table_[30]).loops, shapeOf(table_[9]).loops);
}

}  // namespace
}  // namespace scurry
