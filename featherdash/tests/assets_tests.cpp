// The game's own pictures and lanes as the build makes them: they load, share one palette, hold
// every cell the game copies, and every lane of every layout leaves room to cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.h"
#include "careful_player.h"
#include "test_support.h"

namespace featherdash {
namespace {

using namespace test;

// The build's run folder, given by FEATHERDASH_RUN; every test here reads the built pictures,
// lanes and sounds from it rather than from test copies.
const fs::path kRun = FEATHERDASH_RUN;

// All three built files must exist; when any is absent the tests below skip instead of failing, so
// the suite still runs before the art is built.
bool artPresent() {
  return fs::exists(kRun / "road.bmp") && fs::exists(kRun / "featherdash-main.bmp") && fs::exists(kRun / "data.txt");
}

TEST(Assets, PicturesLoadWithOnePaletteAndAWhiteForText) {
  if (!artPresent()) GTEST_SKIP() << "the pictures are not built";
  PictureFile road, sheet;
  ASSERT_EQ(load_picture_file(road, kRun / "road.bmp"), 1);
  ASSERT_EQ(load_picture_file(sheet, kRun / "featherdash-main.bmp"), 1);
  EXPECT_EQ(road.width(), 640);
  EXPECT_EQ(road.height(), 480);
  EXPECT_EQ(road.bits(), 8);
  EXPECT_EQ(sheet.bits(), 8);
  // A width that is a multiple of four means the sheet's 8-bit rows carry no padding bytes in the
  // file.
  EXPECT_EQ(sheet.width() % 4, 0);
  EXPECT_EQ(road.palette, sheet.palette);
  // Index 0 is skipped as transparent when blocks are drawn, so white text must land on some other
  // entry.
  EXPECT_EQ(nearestPaletteIndex(sheet.palette, kWhite) != 0, true);
  const PaletteEntry white = sheet.palette[static_cast<std::size_t>(nearestPaletteIndex(sheet.palette, kWhite))];
  // The nearest entry must be pure white exactly, not merely close to it.
  EXPECT_EQ(white, (PaletteEntry{255, 255, 255, 4}));
}

TEST(Assets, EveryCellTheGameCopiesIsInsideTheSheet) {
  if (!artPresent()) GTEST_SKIP() << "the pictures are not built";
  auto w = makeWorld();
  w->dataDir = kRun;
  const StartReport report = start_game(*w);
  EXPECT_TRUE(report.picturesOk) << report.pictureProblem;
  EXPECT_TRUE(report.lanesComplete) << report.laneWarning;
  // start_game only reports on the pictures and lanes; the player's loaded flag shows that its
  // cells were actually copied.
  EXPECT_TRUE(w->player.attributes & BOB_LOADED);
  stop_game(*w);
}

TEST(Assets, EveryLaneHasCarsThatCanBeCrossed) {
  if (!artPresent()) GTEST_SKIP() << "the pictures are not built";
  LayoutTable table{};
  const LaneReadResult r = read_lane_data(table, kRun / "data.txt");
  // Every number of the lane file must be read, with no token that fails to parse.
  ASSERT_EQ(r.numbers, kLaneFileInts);
  ASSERT_FALSE(r.badToken);
  PictureFile sheet;
  ASSERT_EQ(load_picture_file(sheet, kRun / "featherdash-main.bmp"), 1);
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
  // Three layouts, one per level, indexed 0 to 2.
  for (int level = 0; level < 3; ++level) {
    std::array<Lane, kLaneCount> lanes;
    TrafficFlags flags;
    int described = 0;
    for (const LaneDescription& lane : table[static_cast<std::size_t>(level)].lanes) {
      ASSERT_GE(lane.car_count, 1) << "layout " << level;
      ASSERT_LE(lane.car_count, kCarsPerLane);
      EXPECT_GE(lane.speed, 1);
      EXPECT_LE(lane.speed, 6);
      described += lane.car_count;
    }
    // buildLaneCars returns how many cars got a picture, so any car whose cell falls outside the
    // sheet lowers the count below the described total.
    EXPECT_EQ(buildLaneCars(table, level, sheet, d, lanes, flags), described) << "every car has its picture";
    for (int k = 0; k < kLaneCount; ++k) {
      const Lane& lane = lanes[static_cast<std::size_t>(k)];
      // Cars run round a loop of 640 + width pixels; the largest gap between two cars must let
      // the player's 24-pixel collision box through with room to spare.
      const int width = lane.cars[0].width;
      const int loop = 640 + width;
      std::vector<int> xs;
      // Shifts each car's left edge by one width and wraps it into 0..loop-1; the second modulo
      // fixes negative remainders, e.g. width 48, loop 688, x -60 gives -12 % 688 = -12, then 676.
      for (int i = 0; i < lane.car_count; ++i) xs.push_back(((lane.cars[static_cast<std::size_t>(i)].x + width) % loop + loop) % loop);
      std::sort(xs.begin(), xs.end());
      int widest = 0;
      for (std::size_t i = 0; i < xs.size(); ++i) {
        // The last car's gap wraps round the loop to the first car.
        const int next = i + 1 < xs.size() ? xs[i + 1] : xs[0] + loop;
        // Every car in a lane shares cars[0]'s width, so the free gap is the distance between
        // starts less one width.
        widest = std::max(widest, next - xs[i] - width);
        EXPECT_GE(next - xs[i], width) << "layout " << level << " lane " << k << ": cars overlap";
      }
      // 64 leaves 40 pixels beyond the 24-pixel box.
      EXPECT_GE(widest, 64) << "layout " << level << " lane " << k;
    }
    destroyTraffic(lanes);
  }
  close_display(d);
}

}  // namespace
}  // namespace featherdash

namespace featherdash {
namespace {

TEST(Assets, ACarefulPlayerClearsEveryLayout) {
  if (!artPresent()) GTEST_SKIP() << "the pictures are not built";
  ScriptedKeys keys;
  auto w = makeWorld();
  w->dataDir = kRun;
  ASSERT_TRUE(start_game(*w, &keys, &keys).picturesOk);
  // Seeded after start so that every run of the traffic is the same.
  w->random.seed(7);
  CarefulPlayer player(*w);
  int losses = 0, frames = 0, goals = 0;
  std::int32_t mode = w->game.mode;
  // The frame cap ends the loop even if the player stalls and never reaches the third level.
  while (w->game.level < 3 && frames < 60000) {
    // Keys last one frame: each frame starts with all released, and choose returning 0 means press
    // nothing.
    keys.releaseAll();
    if (w->game.mode == MODE_PLAYING)
      if (const int key = player.choose()) keys.press(key);
    run_frame(*w);
    ++frames;
    if (w->game.mode != mode) {
      // A loss counts only on leaving MODE_PLAYING, so one crash is counted once however many
      // modes follow it.
      if (w->game.mode == MODE_DYING || w->game.mode == MODE_CAUGHT || w->game.mode == MODE_TAKEN) losses += mode == MODE_PLAYING;
      if (w->game.mode == MODE_HOME) ++goals;
      mode = w->game.mode;
    }
    w->game.lives = 3;  // count every loss, never stop at game over
  }
  EXPECT_EQ(w->game.level, 3) << "player at " << w->player.x << "," << w->player.y << " mode " << w->game.mode << " after " << frames << " frames, " << goals << " goals, " << losses << " losses";
  EXPECT_LT(losses, goals) << "the traffic leaves fair gaps";
  std::printf("careful player: %d goals in %d frames with %d lives lost\n", goals, frames, losses);
  stop_game(*w);
}

}  // namespace
}  // namespace featherdash
