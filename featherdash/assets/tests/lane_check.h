// Reading featherdash's lane file as the game does, and playing its traffic against a player
// who may step in any direction each frame, to show every layout can be crossed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace featherdash::check {

struct LaneRecord {
  int count = 0, speed = 0, width = 0;
  std::array<int, 12> x{}, column{}, row{};
};
using LayoutRecord = std::array<LaneRecord, 10>;

// One whole number with the game's base prefixes ("0x" hex, leading "0" octal, else decimal),
// at most 15 characters; false for anything else (such as "08" or "12ab").
bool parseNumber(std::string_view token, int& value);

// The 1170 numbers of the file in order; false (with a reason) unless the file is exactly that.
bool readLaneFile(std::string_view text, std::array<LayoutRecord, 3>& out, std::string& error);

// Where every car of the layout is at frames 0..frames-1 of a level with the given 0-based
// index, by the game's movement and wrap rule.
std::vector<std::array<std::vector<int>, 10>> carTracks(const LayoutRecord& layout, int level, int frames);

struct CrossingReport {
  int starts = 0;         // level start times tried (frame offsets of the player's start)
  int crossed = 0;        // of which the goal row was reached
  int fastest = 0;        // frames from the start row to the goal row, best start time
  int slowest = 0;        // ... worst start time
  double mean = 0;
};

// For each start frame 0..starts-1, the fewest frames a player standing at (304, 448) needs to
// reach the goal row (y <= 40) without touching a car, looking at most `horizon` frames ahead.
CrossingReport crossing(const LayoutRecord& layout, int level, int starts, int horizon);

// The shortest time, in frames, a player standing in the middle of lane `lane` sees that spot
// free of cars between two cars, over every column and the first `frames` frames.
int narrowestGap(const LayoutRecord& layout, int lane, int level, int frames);

}  // namespace featherdash::check
