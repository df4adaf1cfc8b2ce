// The traffic of featherdash: which cars drive in which lane, how fast and how far apart.
//
// A car wraps by jumping to a fixed re-entry point (x = -width on the right edge, 639 on the
// left), so after its first wrap every car of a lane runs the same track, P frames long with
// P = (639 + width) / speed + 1. Cars are placed on that track from the start, at fractions of
// P, so the gaps the player sees are the gaps written here, frame for frame, until the speed
// rises with the level. The lanes check (tests) plays every level start against this table.
#include "traffic.h"

#include <cmath>
#include <cstdio>

namespace featherdash::art {
namespace {

enum Kind { kRacer, kSaloon, kVan, kLorry, kBus };  // indexes kCarRows

struct LanePlan {
  Kind kind;
  int speed;
  std::vector<double> at;  // where each car starts, as a fraction of the track
  int paint = 0;           // first picture of the row to use; the next cars take the following ones
};

Lane makeLane(const LanePlan& plan, bool drivesRight) {
  const CarRow& row = kCarRows[plan.kind];
  Lane lane;
  lane.speed = plan.speed;
  lane.width = row.width;
  const int track = (kScreenRight + row.width) / plan.speed + 1;
  for (std::size_t i = 0; i < plan.at.size(); ++i) {
    const int step = static_cast<int>(std::lround(plan.at[i] * track)) % track;
    const int x = drivesRight ? -row.width + step * plan.speed : kScreenRight - step * plan.speed;
    const int picture = (plan.paint + static_cast<int>(i)) % row.perDirection;
    lane.cars.push_back({x, carColumn(row, picture, drivesRight), row.row});
  }
  return lane;
}

Layout makeLayout(const std::array<LanePlan, 10>& plans) {
  Layout layout;
  for (int k = 0; k < kLaneCount; ++k)
    layout[static_cast<std::size_t>(k)] = makeLane(plans[static_cast<std::size_t>(k)], laneDrivesRight(k));
  return layout;
}

}  // namespace

std::array<Layout, 3> makeLayouts() {
  // Level 1 and every third after it: no hunter, no chaser; slow, roomy lanes.
  const std::array<LanePlan, 10> gentle = {{
      {kSaloon, 1, {0.00, 0.34, 0.67}, 0},
      {kLorry, 1, {0.20, 0.70}, 0},
      {kRacer, 3, {0.45, 0.95}, 2},
      {kVan, 2, {0.10, 0.60}, 1},
      {kSaloon, 1, {0.15, 0.48, 0.82}, 3},
      {kSaloon, 1, {0.05, 0.38, 0.71}, 1},
      {kVan, 2, {0.30, 0.80}, 2},
      {kRacer, 2, {0.00, 0.33, 0.66}, 4},
      {kBus, 1, {0.25, 0.75}, 0},
      {kSaloon, 2, {0.12, 0.45, 0.78}, 4},
  }};
  // Level 2: the hunter circles over the verge; pairs of cars and quicker lanes.
  const std::array<LanePlan, 10> busy = {{
      {kRacer, 3, {0.00, 0.33, 0.66}, 0},
      {kSaloon, 2, {0.05, 0.23, 0.55, 0.73}, 2},
      {kLorry, 1, {0.10, 0.43, 0.76}, 1},
      {kVan, 2, {0.20, 0.53, 0.86}, 0},
      {kSaloon, 2, {0.30, 0.63, 0.96}, 5},
      {kVan, 1, {0.00, 0.33, 0.66}, 3},
      {kRacer, 4, {0.25, 0.75}, 6},
      {kBus, 1, {0.15, 0.65}, 1},
      {kSaloon, 2, {0.40, 0.58, 0.90, 0.08}, 0},
      {kLorry, 2, {0.35, 0.85}, 2},
  }};
  // Level 3: the chaser prowls the verge; the fastest and fullest lanes.
  const std::array<LanePlan, 10> rush = {{
      {kSaloon, 2, {0.00, 0.25, 0.50, 0.75}, 1},
      {kBus, 2, {0.30, 0.80}, 0},
      {kRacer, 4, {0.10, 0.43, 0.76}, 5},
      {kVan, 3, {0.05, 0.38, 0.71}, 2},
      {kSaloon, 2, {0.20, 0.38, 0.70, 0.88}, 4},
      {kRacer, 3, {0.00, 0.25, 0.50, 0.75}, 1},
      {kLorry, 2, {0.15, 0.48, 0.81}, 0},
      {kSaloon, 3, {0.10, 0.35, 0.60, 0.85}, 3},
      {kVan, 2, {0.25, 0.58, 0.91}, 1},
      {kBus, 2, {0.05, 0.55}, 1},
  }};
  return {makeLayout(gentle), makeLayout(busy), makeLayout(rush)};
}

std::string laneFileText(const std::array<Layout, 3>& layouts) {
  std::string text;
  char buf[32];
  for (const Layout& layout : layouts) {
    for (const Lane& lane : layout) {
      std::snprintf(buf, sizeof buf, "%d %d %d", static_cast<int>(lane.cars.size()), lane.speed, lane.width);
      text += buf;
      for (std::size_t i = 0; i < 12; ++i) {
        const Car car = i < lane.cars.size() ? lane.cars[i] : Car{0, 0, 0};
        std::snprintf(buf, sizeof buf, "  %d %d %d", car.startX, car.column, car.row);
        text += buf;
      }
      text += '\n';
    }
  }
  return text;
}

}  // namespace featherdash::art
