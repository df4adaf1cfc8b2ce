// The traffic: three layouts of ten lanes read from "data.txt", and the car sprites of a level.
#pragma once

#include "assets/file_names.h"
#include "core/geometry.h"
#include "core/sprites.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace featherdash {

inline constexpr int kLayoutCount = 3;
inline constexpr int kCarsPerLane = 12;
inline constexpr int kLaneSlots = 20;
inline constexpr int kLaneInts = 3 + 3 * kCarsPerLane;                       // 39
inline constexpr int kLaneFileInts = kLayoutCount * kLaneCount * kLaneInts;  // 1170
inline constexpr int kMaxTokenLength = 15;

struct CarEntry {
  std::int32_t start_x = 0, cell_column = 0, cell_row = 0;
};

struct LaneDescription {
  std::int32_t car_count = 0, speed = 0, car_width = 0;
  std::array<CarEntry, kCarsPerLane> cars{};
};

struct LaneLayout {
  std::int32_t chaser_on = 0, hunter_on = 0;
  std::array<LaneDescription, kLaneCount> lanes{};
};

using LayoutTable = std::array<LaneLayout, kLayoutCount>;

struct Lane {
  std::int32_t car_count = 0;
  std::array<BOB, kLaneSlots> cars;  // a slot whose status is 0 holds no car
};

// One whole number with its base prefix ("0x" hexadecimal, "0" octal), optional sign, at most 15
// characters, fitting 32 bits; anything else is not a number.
std::optional<std::int32_t> parseLaneNumber(std::string_view token);

// How a read of the lane file went: numbers stored, and why it stopped early if it did.
struct LaneReadResult {
  bool opened = false;
  int numbers = 0;
  bool badToken = false;
};

LaneReadResult parseLaneText(std::string_view text, LayoutTable& table);
LaneReadResult read_lane_data(LayoutTable& table, const std::filesystem::path& name = kLaneFile);

// The lane's velocity at a level: to the left in lanes 0-4, to the right in lanes 5-9.
std::int32_t laneVelocity(int lane, std::int32_t speed, int level);

// Creates the cars of layout level mod 3 from the sprite sheet already loaded in picture and
// returns how many were made. A lane describes at most 12 cars; a car narrower than a pixel or
// whose cell lies outside the sheet is left out.
struct TrafficFlags {
  std::int32_t chaser_on = 0, hunter_on = 0;
};
int buildLaneCars(const LayoutTable& table, int level, const PictureFile& sheet, DisplayState& d,
                  std::array<Lane, kLaneCount>& lanes, TrafficFlags& flags);
void destroyTraffic(std::array<Lane, kLaneCount>& lanes);

}  // namespace featherdash
