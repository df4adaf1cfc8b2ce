// Fuzzes the lane file: any text gives a table whose cars are built, moved, drawn and tested for
// collisions without leaving their lanes' slots or the sprite sheet.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/lanes.h"

namespace {

featherdash::PictureFile make_sheet() {
  featherdash::PictureFile sheet;
  sheet.info.width = 400;
  sheet.info.height = 240;
  sheet.info.bit_count = 8;
  sheet.pixels.assign(400 * 240, 3);
  sheet.loaded = true;
  return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace featherdash;
  static DisplayState* d = [] {
    auto* state = new DisplayState;
    open_display(*state, 640, 480, 8);
    const SDL_Rect all{0, 0, 640, 480};
    attach_clip_list(*state, state->back, 1, &all);
    return state;
  }();
  static const PictureFile sheet = make_sheet();
  LayoutTable table{};
  const LaneReadResult r = parse_lane_text(std::string_view(reinterpret_cast<const char*>(data), size), table);
  if (r.numbers < 0 || r.numbers > kLaneFileInts) std::abort();
  BOB player;
  create_bob(&player, *d, 304, 448, 32, 32, 0, BOB_SHOWN);
  for (int level : {0, 1, 2, 3, 7}) {
    auto lanes = std::make_unique<std::array<Lane, kLaneCount>>();
    TrafficFlags flags;
    build_lane_cars(table, level, sheet, *d, *lanes, flags);
    for (int frame = 0; frame < 8; ++frame)
      for (Lane& lane : *lanes) {
        if (lane.car_count < 0 || lane.car_count > kCarsPerLane) std::abort();
        for (int i = 0; i < lane.car_count; ++i) {
          BOB& car = lane.cars[static_cast<std::size_t>(i)];
          if (!car.status) continue;
          move_bob(&car, *d);
          draw_bob(&car, *d, d->back);
          bobs_collide(&player, &car);
        }
      }
    destroy_traffic(*lanes);
  }
  return 0;
}
