// The traffic player of the art tests, on the game's own cars.
#include "traffic_check.h"

#include "core/display.h"
#include "core/geometry.h"
#include "core/sprites.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace featherdash::test {
namespace {

// The player steps 8 pixels a frame; the places it can stand form a grid from the goal row down to
// the start row, across the screen.
constexpr int kStep = 8;
constexpr int kColumns = (kScreenWidth - kSpriteSize) / kStep + 1;  // x = 0, 8, ... 608
constexpr int kRows = (kPlayerStartY - kGoalY) / kStep + 1;         // y = 32, 40, ... 448
constexpr int kStartColumn = kPlayerStartX / kStep, kStartRow = kRows - 1;
constexpr int playerX(int column) { return column * kStep; }
constexpr int playerY(int row) { return kGoalY + row * kStep; }
// A player this high meets a goal slot (check_collisions takes the slot above y 48).
constexpr bool home(int row) { return playerY(row) < kGoalY + 2 * kStep; }

// The cars of one level as the game builds them, and a stand-in for the player to test them
// against with the game's collision rule.
class Traffic {
 public:
  Traffic(const LayoutTable& table, const PictureFile& sheet, int level) {
    open_display(display_, kScreenWidth, kScreenHeight, 8);
    TrafficFlags flags;
    buildLaneCars(table, level, sheet, display_, lanes_, flags);
    create_bob(&player_, display_, 0, 0, kSpriteSize, kSpriteSize, 0, BOB_SHOWN);
  }
  ~Traffic() {
    destroyTraffic(lanes_);
    destroy_bob(&player_);
    close_display(display_);
  }
  Traffic(const Traffic&) = delete;
  Traffic& operator=(const Traffic&) = delete;

  // Marks the columns of `row` where the player would touch a car of `lane` where the cars stand
  // now. A car's hits form one run of columns around it, so each car is asked from its middle
  // outwards.
  void markHits(int lane, int row, std::uint8_t* columns) {
    for (const BOB& car : lanes_[static_cast<std::size_t>(lane)].cars) {
      if (!car.status) continue;
      const int middle = std::clamp((car.x + car.width / 2 - kSpriteSize / 2) / kStep, 0, kColumns - 1);
      if (!hits(car, middle, row)) continue;
      columns[middle] = 1;
      for (int i = middle - 1; i >= 0 && hits(car, i, row); --i) columns[i] = 1;
      for (int i = middle + 1; i < kColumns && hits(car, i, row); ++i) columns[i] = 1;
    }
  }

  // One frame of the cars' movement.
  void step() {
    for (Lane& lane : lanes_)
      for (BOB& car : lane.cars)
        if (car.status) move_bob(&car, display_);
  }

 private:
  bool hits(const BOB& car, int column, int row) {
    set_bob_position(&player_, playerX(column), playerY(row));
    return bobs_collide(&player_, &car) != 0;
  }

  DisplayState display_;
  std::array<Lane, kLaneCount> lanes_;
  BOB player_;
};

// blocked[t][row * kColumns + column]: where the player would be hit at frame t.
std::vector<std::vector<std::uint8_t>> blockedGrid(Traffic& traffic, int frames) {
  std::vector<std::vector<std::uint8_t>> blocked(static_cast<std::size_t>(frames),
                                                 std::vector<std::uint8_t>(kRows * kColumns, 0));
  for (auto& grid : blocked) {
    for (int k = 0; k < kLaneCount; ++k)
      for (int j = 0; j < kRows; ++j) traffic.markHits(k, j, grid.data() + j * kColumns);
    traffic.step();
  }
  return blocked;
}

}  // namespace

CrossingReport crossing(const LayoutTable& table, const PictureFile& sheet, int level, int starts, int horizon) {
  const int frames = starts + horizon;
  Traffic traffic(table, sheet, level);
  const auto blocked = blockedGrid(traffic, frames);
  constexpr int kNever = INT_MAX / 2;
  // Working back from the last frame: the fewest frames from (t, position) to the goal row. A
  // frame checks the player against the cars where both stand, then the player takes one step
  // (or none) and the cars move.
  std::vector<int> next(kRows * kColumns, kNever), now(kRows * kColumns);
  std::vector<int> fromStart(static_cast<std::size_t>(starts), kNever);
  for (int t = frames - 1; t >= 0; --t) {
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kColumns; ++i) {
        int best = kNever;
        if (!blocked[static_cast<std::size_t>(t)][j * kColumns + i]) {
          if (home(j)) {
            best = 0;
          } else {
            const int moves[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
            for (auto& m : moves) {
              const int ni = std::clamp(i + m[0], 0, kColumns - 1), nj = std::clamp(j + m[1], 0, kRows - 1);
              best = std::min(best, next[nj * kColumns + ni] + 1);
            }
          }
        }
        now[j * kColumns + i] = best;
      }
    if (t < starts) fromStart[static_cast<std::size_t>(t)] = now[kStartRow * kColumns + kStartColumn];
    std::swap(now, next);
  }
  CrossingReport r;
  r.starts = starts;
  r.fastest = kNever;
  double sum = 0;
  for (int d : fromStart) {
    if (d > horizon) continue;
    ++r.crossed;
    r.fastest = std::min(r.fastest, d);
    r.slowest = std::max(r.slowest, d);
    sum += d;
  }
  if (r.crossed == 0) r.fastest = 0;
  r.mean = r.crossed ? sum / r.crossed : 0;
  return r;
}

int narrowestGap(const LayoutTable& table, const PictureFile& sheet, int lane, int level, int frames) {
  Traffic traffic(table, sheet, level);
  const int row = (kLaneY[static_cast<std::size_t>(lane)] - kGoalY) / kStep;
  std::vector<int> lastBlocked(kColumns, -1);
  int narrowest = INT_MAX;
  for (int t = 0; t < frames; ++t) {
    std::uint8_t blocked[kColumns] = {};
    traffic.markHits(lane, row, blocked);
    traffic.step();
    for (int i = 0; i < kColumns; ++i) {
      if (!blocked[i]) continue;
      int& last = lastBlocked[static_cast<std::size_t>(i)];
      if (last >= 0 && t - last > 1) narrowest = std::min(narrowest, t - last - 1);
      last = t;
    }
  }
  return narrowest;
}

}  // namespace featherdash::test
