// The game's own pictures and lanes as the build makes them: they load, share one palette, hold
// every cell the game copies, and every lane of every layout leaves room to cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.h"
#include "test_support.h"

namespace featherdash {
namespace {

using namespace test;

const fs::path kRun = FEATHERDASH_RUN_DIR;

bool art_present() {
  return fs::exists(kRun / "road.bmp") && fs::exists(kRun / "featherdash-main.bmp") && fs::exists(kRun / "data.txt");
}

TEST(Assets, PicturesLoadWithOnePaletteAndAWhiteForText) {
  if (!art_present()) GTEST_SKIP() << "the pictures are not built";
  PictureFile road, sheet;
  ASSERT_EQ(load_picture_file(road, kRun / "road.bmp"), 1);
  ASSERT_EQ(load_picture_file(sheet, kRun / "featherdash-main.bmp"), 1);
  EXPECT_EQ(road.width(), 640);
  EXPECT_EQ(road.height(), 480);
  EXPECT_EQ(road.bits(), 8);
  EXPECT_EQ(sheet.bits(), 8);
  EXPECT_EQ(sheet.width() % 4, 0);
  EXPECT_EQ(road.palette, sheet.palette);
  EXPECT_EQ(nearest_palette_index(sheet.palette, kWhite) != 0, true);
  const PaletteEntry white = sheet.palette[static_cast<std::size_t>(nearest_palette_index(sheet.palette, kWhite))];
  EXPECT_EQ(white, (PaletteEntry{255, 255, 255, 4}));
}

TEST(Assets, EveryCellTheGameCopiesIsInsideTheSheet) {
  if (!art_present()) GTEST_SKIP() << "the pictures are not built";
  auto w = make_world();
  w->data_dir = kRun;
  w->io.open_audio = false;
  const StartReport report = start_game(*w);
  EXPECT_TRUE(report.pictures_ok) << report.picture_problem;
  EXPECT_TRUE(report.lanes_complete) << report.lane_warning;
  EXPECT_TRUE(w->player.attributes & BOB_LOADED);
  stop_game(*w);
}

TEST(Assets, EveryLaneHasCarsThatCanBeCrossed) {
  if (!art_present()) GTEST_SKIP() << "the pictures are not built";
  LayoutTable table{};
  const LaneReadResult r = read_lane_data(table, kRun / "data.txt");
  ASSERT_EQ(r.numbers, kLaneFileInts);
  ASSERT_FALSE(r.bad_token);
  PictureFile sheet;
  ASSERT_EQ(load_picture_file(sheet, kRun / "featherdash-main.bmp"), 1);
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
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
    EXPECT_EQ(build_lane_cars(table, level, sheet, d, lanes, flags), described) << "every car has its picture";
    for (int k = 0; k < kLaneCount; ++k) {
      const Lane& lane = lanes[static_cast<std::size_t>(k)];
      // Cars run round a loop of 640 + width pixels; the largest gap between two cars must let
      // the player's 24-pixel collision box through with room to spare.
      const int width = lane.cars[0].width;
      const int loop = 640 + width;
      std::vector<int> xs;
      for (int i = 0; i < lane.car_count; ++i) xs.push_back(((lane.cars[static_cast<std::size_t>(i)].x + width) % loop + loop) % loop);
      std::sort(xs.begin(), xs.end());
      int widest = 0;
      for (std::size_t i = 0; i < xs.size(); ++i) {
        const int next = i + 1 < xs.size() ? xs[i + 1] : xs[0] + loop;
        widest = std::max(widest, next - xs[i] - width);
        EXPECT_GE(next - xs[i], width) << "layout " << level << " lane " << k << ": cars overlap";
      }
      EXPECT_GE(widest, 64) << "layout " << level << " lane " << k;
    }
    destroy_traffic(lanes);
  }
  close_display(d);
}

}  // namespace
}  // namespace featherdash

namespace featherdash {
namespace {

// A careful player: lines up under an open goal on the pavement, then steps up whenever the next
// few frames leave the new place clear of cars, the chaser and the hunter's marker, waits or
// steps back otherwise.
class CarefulPlayer {
 public:
  explicit CarefulPlayer(World& w) : w_(w) {}

  int choose() {
    const BOB& p = w_.player;
    const int target = target_x();
    struct Option {
      int key, dx, dy;
    };
    const bool aligned = p.x == target;
    std::vector<Option> options;
    // Sideways only where no lane reaches: the pavement, the middle strip and the goal row.
    const bool clear_row = p.y == 448 || (p.y > 216 && p.y < 264) || p.y <= 40;
    if (!aligned && clear_row) options.push_back(p.x < target ? Option{DIK_RIGHT, 8, 0} : Option{DIK_LEFT, -8, 0});
    if (aligned || p.y != 448) options.push_back({DIK_UP, 0, -8});
    options.push_back({0, 0, 0});
    options.push_back({DIK_DOWN, 0, 8});
    options.push_back({DIK_LEFT, -8, 0});
    options.push_back({DIK_RIGHT, 8, 0});
    for (const Option& o : options) {
      const int x = std::clamp(p.x + o.dx, 0, 608), y = std::clamp(p.y + o.dy, 32, 448);
      if (safe(x, y)) return o.key;
    }
    return 0;
  }

 private:
  int target_x() const {
    int best = -1, best_distance = 1 << 30;
    for (int k = 0; k < kGoalCount; ++k) {
      if (!w_.goal_open[static_cast<std::size_t>(k)]) continue;
      const int gx = 304 + 8 * static_cast<int>(std::lround((60 + 100 * k - 304) / 8.0));
      const int distance = std::abs(gx - w_.player.x);
      if (distance < best_distance) best = gx, best_distance = distance;
    }
    return best < 0 ? w_.player.x : best;
  }

  bool safe(int x, int y) const {
    constexpr int kHorizon = 4;
    for (const Lane& lane : w_.lanes)
      for (int i = 0; i < lane.car_count; ++i) {
        const BOB& car = lane.cars[static_cast<std::size_t>(i)];
        if (!car.status || std::abs(car.y - y) >= 24) continue;
        int cx = car.x;
        for (int k = 1; k <= kHorizon; ++k) {
          cx += car.dx;
          if (cx > 639) cx = -car.width;
          else if (cx < -car.width) cx = 639;
          const int rw = (car.width >> 1) - (car.width >> 3);
          if (std::abs((cx + rw) - (x + 12)) < rw + 12 + 2) return false;
        }
      }
    if (w_.game.chaser_on && y < 272 && std::abs(w_.chaser.x - x) < 24 + 3 * kHorizon + 8 &&
        std::abs(w_.chaser.y - y) < 24 + 2 * kHorizon + 8)
      return false;
    if (w_.game.hunter_on && y <= 256) {
      const BOB& m = w_.hunter_marker;
      if (std::abs((m.x + 18) - (x + 12)) < 30 + 3 * kHorizon + 8 && std::abs((m.y + 5) - (y + 12)) < 17 + 3 * kHorizon + 8)
        return false;
    }
    return true;
  }

  World& w_;
};

TEST(Assets, ACarefulPlayerClearsEveryLayout) {
  if (!art_present()) GTEST_SKIP() << "the pictures are not built";
  ScriptedKeys keys;
  auto w = make_world();
  w->data_dir = kRun;
  w->io.open_audio = false;
  ASSERT_TRUE(start_game(*w, &keys, &keys).pictures_ok);
  w->random.seed(7);
  CarefulPlayer player(*w);
  int losses = 0, frames = 0, goals = 0;
  std::int32_t mode = w->game.mode;
  while (w->game.level < 3 && frames < 60000) {
    keys.release_all();
    if (w->game.mode == MODE_PLAYING)
      if (const int key = player.choose()) keys.press(key);
    run_frame(*w);
    ++frames;
    if (w->game.mode != mode) {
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
