// Where the pips of a die's faces lie, on a 3 x 3 grid: the one table the die faces, the window
// icon and the menu icons are drawn from.
#pragma once

#include <array>
#include <span>

namespace dice::art {

struct Pip {
  int column, row;  // 0 .. 2
};

inline constexpr std::array<Pip, 1> kOnePip{{{1, 1}}};
inline constexpr std::array<Pip, 2> kTwoPips{{{0, 0}, {2, 2}}};
inline constexpr std::array<Pip, 3> kThreePips{{{0, 0}, {1, 1}, {2, 2}}};
inline constexpr std::array<Pip, 4> kFourPips{{{0, 0}, {2, 0}, {0, 2}, {2, 2}}};
inline constexpr std::array<Pip, 5> kFivePips{{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}};
inline constexpr std::array<Pip, 6> kSixPips{{{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};

// The pips of the face with `pips` pips, 1 .. 6.
constexpr std::span<const Pip> pipsOf(int pips) {
  switch (pips) {
    case 1: return kOnePip;
    case 2: return kTwoPips;
    case 3: return kThreePips;
    case 4: return kFourPips;
    case 5: return kFivePips;
    default: return kSixPips;
  }
}

}  // namespace dice::art
