// Reading "data.txt" and turning a layout into car sprites.
#include "core/lanes.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

namespace featherdash {

// Reads an optional sign, the base prefix and the digits, building the magnitude in a long long
// and negating it last: "-0x80000000" yields INT_MIN, while "0x80000000" is refused by the range
// check.
std::optional<std::int32_t> parseLaneNumber(std::string_view token) {
  if (token.empty() || token.size() > static_cast<std::size_t>(kMaxTokenLength)) return std::nullopt;
  std::size_t i = 0;
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    ++i;
  }
  int base = 10;
  if (token.size() - i >= 2 && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (token.size() - i >= 2 && token[i] == '0') {
    base = 8;
    ++i;
  }
  if (i >= token.size()) return std::nullopt;
  long long value = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
    // Exactly 2^31 is let through so the negative limit can still be formed; anything larger stops
    // at once.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

namespace {

// Maps the n-th number of the file to its field: a lane takes 39 numbers (count, speed, width,
// then twelve triples of start x, cell column, cell row) and a layout 390. For example n = 400 is
// layout 1, lane 0, field 10: car 2's cell column.
std::int32_t* fieldAt(LayoutTable& table, int n) {
  LaneLayout& layout = table[static_cast<std::size_t>(n / (kLaneCount * kLaneInts))];
  LaneDescription& lane = layout.lanes[static_cast<std::size_t>((n / kLaneInts) % kLaneCount)];
  const int f = n % kLaneInts;
  if (f == 0) return &lane.car_count;
  if (f == 1) return &lane.speed;
  if (f == 2) return &lane.car_width;
  CarEntry& car = lane.cars[static_cast<std::size_t>((f - 3) / 3)];
  switch ((f - 3) % 3) {
    case 0: return &car.start_x;
    case 1: return &car.cell_column;
    default: return &car.cell_row;
  }
}

// These flags are not in the file; setting them first makes them hold even when the file is
// missing or short.
void setFixedFlags(LayoutTable& table) {
  table[0].chaser_on = 0, table[0].hunter_on = 0;
  table[1].chaser_on = 0, table[1].hunter_on = 1;
  table[2].chaser_on = 1, table[2].hunter_on = 0;
}

}  // namespace

namespace {

// Feeds characters one at a time and stores each whole token as it ends, so a file of any size
// is read in one pass without holding more than one token.
class LaneReader {
 public:
  explicit LaneReader(LayoutTable& table) : table_(table) { result_.opened = true; }

  bool feed(char c) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      // Keeps at most 16 characters, one past the limit, so an overlong token still fails to parse
      // while memory stays bounded.
      if (token_.size() <= static_cast<std::size_t>(kMaxTokenLength)) token_.push_back(c);
      return true;
    }
    return finishToken();
  }

  // Ends the current token; false once reading has stopped.
  bool finishToken() {
    if (done()) return false;
    if (token_.empty()) return true;
    const auto value = parseLaneNumber(token_);
    token_.clear();
    // A bad token stops reading; numbers already stored stay, and later fields keep their earlier
    // values.
    if (!value) {
      result_.badToken = true;
      return false;
    }
    *fieldAt(table_, result_.numbers++) = *value;
    // False right after the 1170th number, so anything after it is never read.
    return !done();
  }

  bool done() const { return result_.badToken || result_.numbers >= kLaneFileInts; }
  const LaneReadResult& result() const { return result_; }

 private:
  LayoutTable& table_;
  LaneReadResult result_;
  std::string token_;
};

}  // namespace

LaneReadResult parseLaneText(std::string_view text, LayoutTable& table) {
  setFixedFlags(table);
  LaneReader reader(table);
  for (char c : text)
    if (!reader.feed(c)) break;
  // Stores a last token that no whitespace followed; after an early stop it does nothing.
  reader.finishToken();
  return reader.result();
}

LaneReadResult read_lane_data(LayoutTable& table, const std::filesystem::path& name) {
  setFixedFlags(table);
  // stdio, like the picture files (display.cpp).
  std::FILE* in = std::fopen(name.c_str(), "rb");
  // opened stays false and the table keeps its old numbers.
  if (!in) return {};
  LaneReader reader(table);
  char buffer[4096];
  bool more = true;
  while (more) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
    if (got == 0) break;
    for (std::size_t i = 0; i < got && more; ++i) more = reader.feed(buffer[i]);
  }
  std::fclose(in);
  reader.finishToken();
  return reader.result();
}

// One more unit of speed per three levels, then negated unless the lane drives right: speed 2 at
// level 7 gives 4 or -4.
std::int32_t laneVelocity(int lane, std::int32_t speed, int level) {
  const long long v = static_cast<long long>(speed) + (level / 3);
  const long long signedV = laneDrivesRight(lane) ? v : -v;
  return static_cast<std::int32_t>(std::clamp<long long>(signedV, INT_MIN, INT_MAX));
}

int buildLaneCars(const LayoutTable& table, int level, const PictureFile& sheet, DisplayState& d,
                  std::array<Lane, kLaneCount>& lanes, TrafficFlags& flags) {
  // Wraps even negative levels into 0..2: level 4 uses layout 1, level -1 layout 2.
  const int index = ((level % kLayoutCount) + kLayoutCount) % kLayoutCount;
  const LaneLayout& layout = table[static_cast<std::size_t>(index)];
  flags.chaser_on = layout.chaser_on;
  flags.hunter_on = layout.hunter_on;
  int made = 0;
  for (int k = 0; k < kLaneCount; ++k) {
    const LaneDescription& desc = layout.lanes[static_cast<std::size_t>(k)];
    Lane& lane = lanes[static_cast<std::size_t>(k)];
    // Cars skipped below still count here, so this may exceed the number returned.
    lane.car_count = std::clamp(desc.car_count, 0, kCarsPerLane);
    const std::int32_t velocity = laneVelocity(k, desc.speed, level);
    for (int i = 0; i < lane.car_count; ++i) {
      const CarEntry& entry = desc.cars[static_cast<std::size_t>(i)];
      const long long px = cellX<long long>(entry.cell_column, desc.car_width);
      const long long py = cellY<long long>(entry.cell_row, kCarHeight);
      if (desc.car_width < 1 || !pictureHolds(sheet, px, py, desc.car_width, kCarHeight)) continue;
      BOB& car = lane.cars[static_cast<std::size_t>(i)];
      if (!create_bob(&car, d, entry.start_x, kLaneY[static_cast<std::size_t>(k)], desc.car_width, kCarHeight, 1,
                      BOB_SHOWN | BOB_STILL | BOB_WRAP)) {
        // create_bob may refuse after setting status to 1; destroying resets it to 0 so the slot
        // reads as empty.
        destroy_bob(&car);
        continue;
      }
      set_bob_velocity(&car, velocity, 0);
      load_bob_frame(&car, sheet, 0, entry.cell_column, entry.cell_row, 0);
      ++made;
    }
  }
  return made;
}

void destroyTraffic(std::array<Lane, kLaneCount>& lanes) {
  // All twenty slots are walked; those with status 0 hold no car and are skipped.
  for (Lane& lane : lanes)
    for (BOB& car : lane.cars)
      if (car.status) destroy_bob(&car);
}

}  // namespace featherdash
