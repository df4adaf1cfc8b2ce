// featherdash's three traffic layouts and their text form, "data.txt".
#pragma once

#include "sheet_layout.h"

#include <array>
#include <string>
#include <vector>

namespace featherdash::art {

struct Car {
  int startX, column, row;
};

struct Lane {
  int speed = 0;
  int width = 0;
  std::vector<Car> cars;  // at most 12
};

using Layout = std::array<Lane, 10>;

// The three layouts, lanes 0-4 driving left and 5-9 driving right.
std::array<Layout, 3> makeLayouts();

// 1170 integers: per layout, per lane: count, speed, width, then twelve (x, column, row) entries
// with the unused ones zero. One lane per line, so the file reads as a table.
std::string laneFileText(const std::array<Layout, 3>& layouts);

}  // namespace featherdash::art
