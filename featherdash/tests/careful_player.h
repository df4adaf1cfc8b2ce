// A scripted player for whole games: it answers, frame by frame, which arrow to hold.
#pragma once

#include "core/game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace featherdash::test {

// A careful player: lines up under an open goal on the pavement, then steps up whenever the next
// few frames leave the new place clear of cars, the chaser and the hunter's marker, waits or
// steps back otherwise.
class CarefulPlayer {
 public:
  explicit CarefulPlayer(World& w) : w_(w) {}

  int choose() {
    const BOB& p = w_.player;
    const int target = targetX();
    struct Option {
      int key, dx, dy;
    };
    const bool aligned = p.x == target;
    std::vector<Option> options;
    // Sideways only where no lane reaches: the pavement, the middle strip and the goal row.
    const bool clearRow = p.y == 448 || (p.y > 216 && p.y < 264) || p.y <= 40;
    if (!aligned && clearRow) options.push_back(p.x < target ? Option{DIK_RIGHT, 8, 0} : Option{DIK_LEFT, -8, 0});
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
  int targetX() const {
    int best = -1, bestDistance = 1 << 30;
    for (int k = 0; k < kGoalCount; ++k) {
      if (!w_.goalOpen[static_cast<std::size_t>(k)]) continue;
      const int gx = 304 + 8 * static_cast<int>(std::lround((60 + 100 * k - 304) / 8.0));
      const int distance = std::abs(gx - w_.player.x);
      if (distance < bestDistance) best = gx, bestDistance = distance;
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
          if (cx > 639)
            cx = -car.width;
          else if (cx < -car.width)
            cx = 639;
          const int rw = (car.width >> 1) - (car.width >> 3);
          if (std::abs((cx + rw) - (x + 12)) < rw + 12 + 2) return false;
        }
      }
    if (w_.game.chaser_on && y < 272 && std::abs(w_.chaser.x - x) < 24 + 3 * kHorizon + 8 &&
        std::abs(w_.chaser.y - y) < 24 + 2 * kHorizon + 8)
      return false;
    if (w_.game.hunter_on && y <= 256) {
      const BOB& m = w_.hunter_marker;
      if (std::abs((m.x + 18) - (x + 12)) < 30 + 3 * kHorizon + 8 &&
          std::abs((m.y + 5) - (y + 12)) < 17 + 3 * kHorizon + 8)
        return false;
    }
    return true;
  }

  World& w_;
};

}  // namespace featherdash::test
