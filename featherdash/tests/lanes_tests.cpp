// The lane file: number tokens, short and damaged files, and the cars built from a layout.
#include "core/lanes.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace featherdash {
namespace {

using namespace test;

// parseLaneNumber takes a whole token or nothing. A leading 0 means octal and 0x or 0X means hex,
// each with an optional sign. The value must fit a signed 32-bit int. For example, "010" is 8,
// while "08" fails because 8 is not an octal digit. "0xFFFFFFFF" fails even though it fits 32
// unsigned bits. "000000000000017" has 15 characters and gives 15, but the same number with one
// more zero is refused.
TEST(LaneNumbers, BasePrefixesSignsAndWholeTokensOnly) {
  const struct {
    const char* token;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},
      {"12", 12},
      {"-7", -7},
      {"+7", 7},
      {"010", 8},
      {"0x10", 16},
      {"0X1f", 31},
      {"-0x10", -16},
      {"00", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0x7FFFFFFF", 2147483647},
      {"000000000000017", 15},
      {"08", std::nullopt},
      {"09", std::nullopt},
      {"0x", std::nullopt},
      {"0xg", std::nullopt},
      {"12a", std::nullopt},
      {"1.5", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"0xFFFFFFFF", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0000000000000017", std::nullopt},
      {"abc", std::nullopt},
      {"12ab", std::nullopt},
      {"4294967296", std::nullopt},
      {"1234567890123456", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLaneNumber(c.token), c.value) << '"' << c.token << '"';
}

TEST(LaneFile, FullFileFillsTheTableInOrder) {
  LayoutTable table{};
  std::string text;
  // Numbers 0, 1, 2… are joined by newlines (i % 7 == 0), tabs (i % 3 == 0) or spaces, so every
  // kind of whitespace must separate tokens. For example, 0 is followed by a newline, 1 by a space
  // and 3 by a tab.
  for (int i = 0; i < kLaneFileInts; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\n" : i % 3 ? " " : "\t");
  const LaneReadResult r = parseLaneText(text, table);
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(r.numbers, kLaneFileInts);
  EXPECT_FALSE(r.badToken);
  // Value i lands at flat position i. Each lane takes 39 ints: car_count, speed, car_width, then
  // twelve cars of three. Ten lanes make 390 per layout, so table[1].lanes[0].car_count is number
  // 390 and the last cell_row is 1169.
  EXPECT_EQ(table[0].lanes[0].car_count, 0);
  EXPECT_EQ(table[0].lanes[0].speed, 1);
  EXPECT_EQ(table[0].lanes[0].car_width, 2);
  EXPECT_EQ(table[0].lanes[0].cars[0].start_x, 3);
  EXPECT_EQ(table[0].lanes[0].cars[11].cell_row, 38);
  EXPECT_EQ(table[0].lanes[1].car_count, 39);
  EXPECT_EQ(table[1].lanes[0].car_count, 390);
  EXPECT_EQ(table[2].lanes[9].cars[11].cell_row, 1169);
  // The hazard flags are not read from the text. Layout 0 has neither, layout 1 the hunter, layout
  // 2 the chaser.
  EXPECT_EQ(table[0].chaser_on, 0);
  EXPECT_EQ(table[0].hunter_on, 0);
  EXPECT_EQ(table[1].chaser_on, 0);
  EXPECT_EQ(table[1].hunter_on, 1);
  EXPECT_EQ(table[2].chaser_on, 1);
  EXPECT_EQ(table[2].hunter_on, 0);
}

TEST(LaneFile, ShortFileLeavesTheRestAtZero) {
  LayoutTable table{};
  std::string text;
  // 390 + 195 + 2 = 587 numbers. The last two fill car_count and speed of layout 1, lane 5,
  // leaving car_width at zero.
  const int stop = kLaneCount * kLaneInts + 5 * kLaneInts + 2;  // in the middle of layout 1
  for (int i = 0; i < stop; ++i) text += "3 ";
  const LaneReadResult r = parseLaneText(text, table);
  EXPECT_EQ(r.numbers, stop);
  EXPECT_FALSE(r.badToken);
  EXPECT_EQ(table[1].lanes[5].car_count, 3);
  EXPECT_EQ(table[1].lanes[5].speed, 3);
  EXPECT_EQ(table[1].lanes[5].car_width, 0);
  EXPECT_EQ(table[1].lanes[9].car_count, 0);
  for (const LaneDescription& lane : table[2].lanes) EXPECT_EQ(lane.car_count, 0);
}

// A rejected token ends the read. numbers counts only the tokens before it, fields already read
// keep their values, and fields after it keep whatever they held before the call.
TEST(LaneFile, BadTokenStopsTheReadAndKeepsEarlierValues) {
  for (const char* bad : {"08", "x", "1e3", "0x", "4294967296"}) {
    LayoutTable table{};
    table[0].lanes[0].car_width = 77;  // a value from before the read
    table[0].lanes[1].car_count = 55;
    const LaneReadResult r = parseLaneText(std::string("2 5 ") + bad + " 1 2 3", table);
    EXPECT_EQ(r.numbers, 2) << bad;
    EXPECT_TRUE(r.badToken) << bad;
    EXPECT_EQ(table[0].lanes[0].car_count, 2) << bad;
    EXPECT_EQ(table[0].lanes[0].speed, 5) << bad;
    EXPECT_EQ(table[0].lanes[0].car_width, 77) << bad << ": the field keeps its value, never two numbers";
    EXPECT_EQ(table[0].lanes[0].cars[0].start_x, 0) << bad;
    EXPECT_EQ(table[0].lanes[1].car_count, 55) << bad;
  }
}

// Even when the file cannot be opened, the hazard flags for layouts 1 and 2 are still set, while
// every lane stays empty.
TEST(LaneFile, MissingFileGivesEmptyLanesButKeepsTheHazards) {
  LayoutTable table{};
  const LaneReadResult r = read_lane_data(table, fs::temp_directory_path() / "featherdash_no_such_dir" / "data.txt");
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(r.numbers, 0);
  EXPECT_EQ(table[1].hunter_on, 1);
  EXPECT_EQ(table[2].chaser_on, 1);
  for (const LaneLayout& layout : table)
    for (const LaneDescription& lane : layout.lanes) EXPECT_EQ(lane.car_count, 0);
}

TEST(LaneFile, ReadsTheFileInPiecesWithTokensAcrossTheirBorders) {
  GameFiles files("lanes_file", {.lanes = false, .road = false, .sheet = false});
  // The 4095 spaces put "0x1F" at byte 4095, so its first character ends one 4096-byte piece and
  // the rest starts the next. The reader must join them into 31.
  std::string text(4095, ' ');
  text += "0x1F 7";  // the first token crosses the 4096-byte read
  for (int i = 2; i < kLaneFileInts; ++i) text += " 1";
  text += " 999 888";  // more numbers than the table holds are ignored
  writeText(files.dir / "data.txt", text);
  LayoutTable table{};
  const LaneReadResult r = read_lane_data(table, files.dir / "data.txt");
  EXPECT_TRUE(r.opened);
  // numbers stops at kLaneFileInts, so the trailing 999 and 888 are never stored.
  EXPECT_EQ(r.numbers, kLaneFileInts);
  EXPECT_EQ(table[0].lanes[0].car_count, 31);
  EXPECT_EQ(table[0].lanes[0].speed, 7);
  EXPECT_EQ(table[2].lanes[9].cars[11].cell_row, 1);
}

// laneVelocity(lane, speed, level) sends lanes 0–4 left and 5–9 right, adding one to the speed per
// three levels. For example, speed 2 at level 4 gives 2 + 4/3 = 3, negated in the upper lanes.
TEST(LaneVelocity, LeftInTheUpperLanesRightInTheLowerAndFasterEveryThreeLevels) {
  EXPECT_EQ(laneVelocity(0, 2, 4), -3);
  EXPECT_EQ(laneVelocity(4, 2, 4), -3);
  EXPECT_EQ(laneVelocity(5, 2, 4), 3);
  EXPECT_EQ(laneVelocity(9, 2, 4), 3);
  EXPECT_EQ(laneVelocity(9, 2, 0), 2);
  EXPECT_EQ(laneVelocity(9, 2, 3), 3);
  // Lane 0 negates the speed, and negating INT_MIN would overflow. The result is clamped to
  // INT_MAX instead.
  EXPECT_EQ(laneVelocity(0, -2147483647 - 1, 0), 2147483647) << "saturates instead of overflowing";
}

// Opens a 640x480 8-bit display and loads a test sheet for building cars. The destructor frees the
// cars before closing the display they were made on.
struct Traffic {
  DisplayState d;
  PictureFile sheet;
  std::array<Lane, kLaneCount> lanes;
  TrafficFlags flags;
  Traffic() {
    EXPECT_EQ(open_display(d, 640, 480, 8), 1);
    EXPECT_EQ(load_picture_bytes(sheet, makeSheet()), 1);
  }
  ~Traffic() {
    destroyTraffic(lanes);
    close_display(d);
  }
};

TEST(BuildTraffic, CarsStartAtTheirLayoutPositionsWithTheLaneVelocity) {
  Traffic t;
  LayoutTable table{};
  parseLaneText(makeLanes(2), table);
  // makeLanes(2) gives two cars in each of the ten lanes, so 20 cars are made.
  EXPECT_EQ(buildLaneCars(table, 3, t.sheet, t.d, t.lanes, t.flags), 20);
  EXPECT_EQ(t.flags.chaser_on, 0) << "level index 3 uses layout 0 again";
  EXPECT_EQ(t.flags.hunter_on, 0);
  for (int k = 0; k < kLaneCount; ++k) {
    const Lane& lane = t.lanes[static_cast<std::size_t>(k)];
    EXPECT_EQ(lane.car_count, 2);
    const BOB& car = lane.cars[1];
    EXPECT_EQ(car.status, 1);
    EXPECT_EQ(car.x, k * 50 + 200);
    EXPECT_EQ(car.y, kLaneY[static_cast<std::size_t>(k)]);
    EXPECT_EQ(car.width, 64);
    EXPECT_EQ(car.height, 32);
    EXPECT_EQ(car.attributes, BOB_SHOWN | BOB_STILL | BOB_WRAP | BOB_LOADED);
    // The layout speed is 1 + k % 3. Level index 3 adds one, and the upper five lanes move left.
    const int speed = 1 + k % 3 + 1;  // one faster at level index 3
    EXPECT_EQ(car.dx, k < 5 ? -speed : speed) << k;
    EXPECT_EQ(car.dy, 0);
    EXPECT_EQ(lane.cars[2].status, 0);
  }
  // The lanes are freed before each rebuild so that cars from the previous build are not kept.
  destroyTraffic(t.lanes);
  EXPECT_EQ(buildLaneCars(table, 1, t.sheet, t.d, t.lanes, t.flags), 20);
  EXPECT_EQ(t.flags.hunter_on, 1);
  EXPECT_EQ(t.flags.chaser_on, 0);
  destroyTraffic(t.lanes);
  buildLaneCars(table, 2, t.sheet, t.d, t.lanes, t.flags);
  EXPECT_EQ(t.flags.chaser_on, 1);
  EXPECT_EQ(t.flags.hunter_on, 0);
}

TEST(BuildTraffic, CarPictureComesFromItsCell) {
  Traffic t;
  LayoutTable table{};
  auto& lane = table[0].lanes[3];
  lane.car_count = 1;
  lane.car_width = 64;
  lane.cars[0] = {100, 2, 6};
  // Lane 3 of layout 0 holds the only car, so exactly one car is made.
  ASSERT_EQ(buildLaneCars(table, 0, t.sheet, t.d, t.lanes, t.flags), 1);
  const Page* image = t.lanes[3].cars[0].frames[0].get();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels[0], 212);
}

TEST(BuildTraffic, DamagedLanesMakeNoCarsOutsideTheLaneOrTheSheet) {
  Traffic t;
  LayoutTable table{};
  auto lane = [&](int k) -> LaneDescription& { return table[0].lanes[static_cast<std::size_t>(k)]; };
  // A car_count of zero makes no cars, even with a valid car entry present.
  lane(0) = {0, 3, 64, {}};  // no cars whatever the rest says
  lane(0).cars[0] = {0, 0, 6};
  // Lane 1 asks for 40 cars but only 12 are built, and the slots from 12 up stay off.
  lane(1).car_count = 40;  // at most 12
  lane(1).car_width = 64;
  for (auto& c : lane(1).cars) c = {0, 0, 6};
  lane(2).car_count = -5;
  lane(3) = {2, 1, 0, {}};  // no width
  lane(4) = {2, 1, -64, {}};
  lane(5) = {3, 1, 64, {}};
  lane(5).cars[0] = {0, 4, 6};  // cell (4, 6) of 64: pixels 261..324, inside
  lane(5).cars[1] = {0, 6, 6};  // (391..455): outside
  lane(5).cars[2] = {0, 0, 7};  // rows past the bottom
  // A car wider than the sheet cannot be cut from it.
  lane(6) = {1, 1, 100000, {}};
  lane(7) = {1, 1, 64, {}};
  lane(7).cars[0] = {0, -1, 6};
  lane(8) = {1, 1, 64, {}};
  // Huge cell indices must not wrap around into a cell that lies inside the sheet.
  lane(8).cars[0] = {0, 2147483647, 2147483647};
  const int made = buildLaneCars(table, 0, t.sheet, t.d, t.lanes, t.flags);
  EXPECT_EQ(t.lanes[0].car_count, 0);
  EXPECT_EQ(t.lanes[1].car_count, 12);
  EXPECT_EQ(t.lanes[2].car_count, 0);
  for (int i = 12; i < kLaneSlots; ++i) EXPECT_EQ(t.lanes[1].cars[static_cast<std::size_t>(i)].status, 0);
  EXPECT_EQ(t.lanes[3].cars[0].status, 0);
  EXPECT_EQ(t.lanes[4].cars[0].status, 0);
  EXPECT_EQ(t.lanes[5].cars[0].status, 1);
  EXPECT_EQ(t.lanes[5].cars[1].status, 0);
  EXPECT_EQ(t.lanes[5].cars[2].status, 0);
  EXPECT_EQ(t.lanes[6].cars[0].status, 0);
  EXPECT_EQ(t.lanes[7].cars[0].status, 0);
  EXPECT_EQ(t.lanes[8].cars[0].status, 0);
  // Twelve cars come from lane 1 and one from lane 5's cell (4, 6); every other lane is rejected.
  EXPECT_EQ(made, 12 + 1);
}

// Once the sheet is unloaded there is no picture to cut cars from, so none are made despite valid
// lanes.
TEST(BuildTraffic, WithoutASheetNoCarIsMade) {
  Traffic t;
  unload_picture_file(t.sheet);
  LayoutTable table{};
  parseLaneText(makeLanes(3), table);
  EXPECT_EQ(buildLaneCars(table, 0, t.sheet, t.d, t.lanes, t.flags), 0);
}

}  // namespace
}  // namespace featherdash
