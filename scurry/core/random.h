// The game's one random source: the classic C library LCG, so a seed replays a whole game.
#pragma once

#include <cstdint>

namespace scurry {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : state_(seed) {}

  void seed(std::uint32_t s) { state_ = s; }
  std::uint32_t state() const { return state_; }

  // 0 ... 32767: bits 16 to 30 of the new state.
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

  // "random n": the next value mod n. n must be positive.
  int below(int n) { return next() % n; }

 private:
  std::uint32_t state_;
};

}  // namespace scurry
