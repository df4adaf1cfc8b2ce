// Fuzzes the lane file reader on text in memory: any text fills the table in file order up to the
// first bad token, exactly as reading it token by token does, and leaves every later number at 0.
// One lane of the table is then built into cars as a level does, and they are moved, drawn and
// tested for collisions without leaving their slots or the sprite sheet.
#include "core/lanes.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace featherdash;

// Number n of the file, counted from 0, in the order the file lists them.
std::int32_t numberAt(const LayoutTable& table, int n) {
  const LaneDescription& lane = table[static_cast<std::size_t>(n / (kLaneCount * kLaneInts))]
                                    .lanes[static_cast<std::size_t>((n / kLaneInts) % kLaneCount)];
  const int f = n % kLaneInts;
  if (f < 3) return f == 0 ? lane.car_count : f == 1 ? lane.speed : lane.car_width;
  const CarEntry& car = lane.cars[static_cast<std::size_t>((f - 3) / 3)];
  return (f - 3) % 3 == 0 ? car.start_x : (f - 3) % 3 == 1 ? car.cell_column : car.cell_row;
}

// The reader's result, worked out one whole token at a time.
void checkAgainstTokens(std::string_view text, const LayoutTable& table, const LaneReadResult& r) {
  int n = 0;
  bool bad = false;
  std::size_t i = 0;
  while (n < kLaneFileInts && !bad) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const auto value = parseLaneNumber(text.substr(start, i - start));
    if (!value)
      bad = true;
    else if (numberAt(table, n++) != *value)
      std::abort();
  }
  if (r.numbers != n || r.badToken != bad) std::abort();
  for (int later = n; later < kLaneFileInts; ++later)
    if (numberAt(table, later) != 0) std::abort();
}

PictureFile makeSheet() {
  PictureFile sheet;
  sheet.info.width = 400;
  sheet.info.height = 240;
  sheet.info.bit_count = 8;
  sheet.pixels.assign(400 * 240, 3);
  sheet.loaded = true;
  return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DisplayState* d = [] {
    auto* state = new DisplayState;
    open_display(*state, 640, 480, 8);
    const Rect all{0, 0, 640, 480};
    attach_clip_list(*state, state->back, 1, &all);
    return state;
  }();
  static const PictureFile sheet = makeSheet();
  // Kept from run to run: each run destroys the cars it made.
  static auto lanes = std::make_unique<std::array<Lane, kLaneCount>>();
  static BOB* player = [] {
    auto* p = new BOB;
    create_bob(p, *d, 304, 448, 32, 32, 0, BOB_SHOWN);
    return p;
  }();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LayoutTable table{};
  const LaneReadResult r = parseLaneText(text, table);
  if (!r.opened || r.numbers < 0 || r.numbers > kLaneFileInts) std::abort();
  if (table[0].chaser_on || table[0].hunter_on || table[1].chaser_on || !table[1].hunter_on || !table[2].chaser_on ||
      table[2].hunter_on)
    std::abort();
  checkAgainstTokens(text, table, r);

  // One lane at one level: the rest of its layout is left empty, which the build skips.
  const int level = static_cast<int>(size % 8), lane = static_cast<int>((size / 8) % kLaneCount);
  LayoutTable one{};
  LaneLayout& layout = one[static_cast<std::size_t>(level % kLayoutCount)];
  layout = table[static_cast<std::size_t>(level % kLayoutCount)];
  for (int k = 0; k < kLaneCount; ++k)
    if (k != lane) layout.lanes[static_cast<std::size_t>(k)].car_count = 0;
  TrafficFlags flags;
  const int made = buildLaneCars(one, level, sheet, *d, *lanes, flags);
  if (made < 0 || made > kCarsPerLane || flags.chaser_on != layout.chaser_on || flags.hunter_on != layout.hunter_on)
    std::abort();
  for (int frame = 0; frame < 4; ++frame)
    for (Lane& each : *lanes) {
      if (each.car_count < 0 || each.car_count > kCarsPerLane) std::abort();
      for (int i = 0; i < each.car_count; ++i) {
        BOB& car = each.cars[static_cast<std::size_t>(i)];
        if (!car.status) continue;
        move_bob(&car, *d);
        draw_bob(&car, *d, d->back);
        bobs_collide(player, &car);
      }
    }
  destroyTraffic(*lanes);
  return 0;
}
