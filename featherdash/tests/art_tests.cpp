// featherdash's built pictures, lane file and sounds as the game reads them: file format, shared
// palette, the cells the game copies, the road's rows, cars the game can build, and that every
// traffic layout can be crossed.
#include "assets/sheet_layout.h"
#include "careful_player.h"
#include "core/game.h"
#include "test_support.h"
#include "traffic_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace featherdash;

// Checks the built road picture, sprite sheet and lane file the way the game uses them. A small
// BMP reader of its own (le, load, Picture) decodes the files, so header fields, palette and
// pixels can be checked apart from the game's loader; sheet() and road() decode each file once for
// the whole run. spriteCells lists the sheet cells from the layout constants, census counts
// transparent index-0 pixels against the rest, and tone averages colours over road rectangles. A
// missing file reads as no bytes, which load turns into an empty Picture whose checks then fail.
// The second namespace drives the game's own loaders, traffic builder and a scripted careful
// player, and skips when the built art is absent.
std::vector<std::uint8_t> readBytes(const std::string& name) {
  std::ifstream in(std::string(FEATHERDASH_RUN) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds an unsigned little-endian value of 1 to 4 bytes by shifting in bytes from the highest
// address down; bytes 0x42 0x4D at offset 0 give 0x4D42, the BMP "BM" signature. b.at throws when
// a field runs past the end.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
  return v;
}

// The defaulted equality lets two whole 256-entry palettes be compared with one array ==.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// An 8-bit picture as the game loads it: headers, the 256-entry palette after the info header,
// the pixels as the last image-size bytes of the file, turned so row 0 is the top.
struct Picture {
  // compression starts at -1, so a file rejected before its header is read fails the compression
  // == 0 check.
  int width = 0, height = 0, bits = 0, compression = -1;
  std::uint32_t imageSize = 0, fileSize = 0, pixelOffset = 0;
  std::array<Rgb, 256> palette{};
  std::vector<std::uint8_t> pixels;
  // Row-major with row 0 at the top; at() is bounds-checked, so a coordinate outside the picture
  // throws.
  std::uint8_t at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

Picture load(const std::string& name) {
  const auto b = readBytes(name);
  Picture p;
  // The 54 header bytes and the 1024-byte palette (256 entries of 4 bytes) must be present before
  // any field is read; otherwise every field keeps its default.
  if (b.size() < 54 + 1024 || le(b, 0, 2) != 0x4D42) return p;
  p.fileSize = le(b, 2, 4);
  p.pixelOffset = le(b, 10, 4);
  p.width = static_cast<int>(le(b, 18, 4));
  p.height = static_cast<int>(le(b, 22, 4));
  p.bits = static_cast<int>(le(b, 28, 2));
  p.compression = static_cast<int>(le(b, 30, 4));
  p.imageSize = le(b, 34, 4);
  // Entries are stored blue, green, red, reserved and are reordered here to red, green, blue.
  for (int i = 0; i < 256; ++i)
    p.palette[static_cast<std::size_t>(i)] = {b[54 + 4 * i + 2], b[54 + 4 * i + 1], b[54 + 4 * i]};
  // An image size of exactly width × height is only possible with unpadded 8-bit rows. Any other
  // size leaves pixels empty, and the size checks in the tests then fail.
  if (p.width <= 0 || p.height <= 0 || p.imageSize > b.size() ||
      p.imageSize != static_cast<std::uint32_t>(p.width) * static_cast<std::uint32_t>(p.height))
    return p;
  // Pixels are the file's last imageSize bytes rather than the bytes at pixelOffset; the format
  // test checks that the two places agree.
  const std::size_t start = b.size() - p.imageSize;
  p.pixels.resize(p.imageSize);
  // Stored rows run bottom-up, so stored row y becomes row height-1-y; at height 480 the first
  // stored row becomes row 479.
  for (int y = 0; y < p.height; ++y)
    std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(start + static_cast<std::size_t>(y) * p.width), p.width,
                p.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(p.height - 1 - y) * p.width));
  return p;
}

// Function-local statics decode each file on first use and share it with every later test.
const Picture& sheet() {
  static const Picture kSheet = load(kSpriteSheet);
  return kSheet;
}
const Picture& road() {
  static const Picture kRoad = load(kRoadPicture);
  return kRoad;
}

struct Rect {
  std::string name;
  int x, y, w, h;
  bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + o.h; }
  // Equality ignores the name, so two cars that use the same cell compare equal.
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Turns a sheet grid position into pixel coordinates through cellX and cellY for the given cell
// size.
Rect cell(std::string name, SheetCell c, int w, int h) {
  return {std::move(name), cellX(c.column, w), cellY(c.row, h), w, h};
}

// Every picture the game copies from the sheet apart from the cars.
std::vector<Rect> spriteCells() {
  std::vector<Rect> cells;
  cells.reserve(kPlayerFrames + kChaserFrames + 3);  // and the hunter, its marker and a goal slot
  for (int f = 0; f < kPlayerFrames; ++f)
    cells.push_back(cell("player " + std::to_string(f), playerCell(f), kSpriteSize, kSpriteSize));
  for (int f = 0; f < kChaserFrames; ++f)
    cells.push_back(cell("chaser " + std::to_string(f), chaserCell(f), kSpriteSize, kSpriteSize));
  cells.push_back(cell("hunter", kHunterCell, kHunterWidth, kHunterHeight));
  // The marker is given directly in pixels rather than as a grid cell, so the grid-border test
  // leaves it out.
  cells.push_back({"hunter marker", kMarkerPixelX, kMarkerPixelY, kMarkerWidth, kMarkerHeight});
  cells.push_back(cell("goal slot", kGoalCell, kSpriteSize, kSpriteSize));
  return cells;
}

struct Census {
  int opaque = 0, clear = 0;
};
// Index 0 is the transparent colour; every other index counts as opaque.
Census census(const Picture& p, const Rect& r) {
  Census c;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) (p.at(x, y) == 0 ? c.clear : c.opaque) += 1;
  return c;
}

// The lane file and the sprite sheet as the game reads them.
const LayoutTable& layouts() {
  // The table is read once, in a lambda. Its EXPECTs report a short or malformed lane file in
  // whichever test first asks for the table.
  static const LayoutTable kTable = [] {
    LayoutTable t{};
    const LaneReadResult r = read_lane_data(t, std::string(FEATHERDASH_RUN) + "/" + kLaneFile);
    EXPECT_EQ(r.numbers, kLaneFileInts);
    EXPECT_FALSE(r.badToken);
    return t;
  }();
  return kTable;
}
const PictureFile& gameSheet() {
  static const PictureFile kSheet = [] {
    PictureFile p;
    // load_picture_file is expected to return 1 for a successful load.
    EXPECT_EQ(load_picture_file(p, std::string(FEATHERDASH_RUN) + "/" + kSpriteSheet), 1);
    return p;
  }();
  return kSheet;
}

// ---- file format ------------------------------------------------------------------------------

TEST(FeatherdashPictures, AreUncompressedBottomUpEightBitBitmapsOfTheRightSize) {
  struct Case {
    const char* file;
    const Picture& picture;
    int width, height;
  };
  const Case cases[] = {{kRoadPicture, road(), kScreenWidth, kScreenHeight},
                        {kSpriteSheet, sheet(), art::kSheetWidth, art::kSheetHeight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Picture& p = c.picture;
    EXPECT_EQ(p.bits, 8);
    EXPECT_EQ(p.compression, 0);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);  // positive: rows stored bottom-up
    EXPECT_EQ(p.width % 4, 0) << "rows would need padding the loader does not expect";
    // The pixel data must follow the headers and palette directly, which is what lets load take
    // the last bytes of the file.
    EXPECT_EQ(p.pixelOffset, 54u + 1024u);
    EXPECT_EQ(p.fileSize, 54u + 1024u + p.imageSize);
    // The header's file size must match the real length, so no trailing bytes can shift where load
    // finds the pixels.
    EXPECT_EQ(p.fileSize, readBytes(c.file).size());
    EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
  }
}

TEST(FeatherdashPictures, ShareOnePaletteWithPureWhiteAndTransparentBlack) {
  EXPECT_EQ(road().palette, sheet().palette) << "the road is shown through the sheet's palette";
  const auto& pal = sheet().palette;
  EXPECT_NE(std::find(pal.begin(), pal.end(), Rgb{255, 255, 255}), pal.end());
  EXPECT_EQ(pal[0], (Rgb{0, 0, 0}));
  // the road is drawn opaque, so its black background index must not stand in for anything
  EXPECT_EQ(std::count(road().pixels.begin(), road().pixels.end(), 0), 0);
}

// ---- the sprite sheet -------------------------------------------------------------------------

TEST(FeatherdashSheet, EveryCellTheGameReadsHoldsAPictureOnATransparentGround) {
  for (const Rect& r : spriteCells()) {
    SCOPED_TRACE(r.name);
    // An ASSERT ends the whole test at the first cell outside the sheet, before census's at()
    // calls could throw.
    ASSERT_LE(r.x + r.w, sheet().width);
    ASSERT_LE(r.y + r.h, sheet().height);
    const Census c = census(sheet(), r);
    // At least 12 opaque pixels, so a cell holding only stray pixels still fails.
    EXPECT_GE(c.opaque, 12) << "nearly empty";
    EXPECT_GT(c.clear, 0) << "no transparent pixels: it would show as a box";
  }
}

TEST(FeatherdashSheet, PicturesStayInsideTheirCells) {
  // The grid line around each grid cell is never painted over by a picture.
  const auto grid = sheet().at(0, 0);
  EXPECT_NE(grid, 0);
  for (const Rect& r : spriteCells()) {
    if (r.name == "hunter marker") continue;  // not on the grid
    SCOPED_TRACE(r.name);
    // Walks the one-pixel frame just outside the cell, corners included: columns x-1 to x+w on the
    // rows above and below.
    for (int x = r.x - 1; x <= r.x + r.w; ++x) {
      EXPECT_EQ(sheet().at(x, r.y - 1), grid);
      EXPECT_EQ(sheet().at(x, r.y + r.h), grid);
    }
    for (int y = r.y - 1; y <= r.y + r.h; ++y) {
      EXPECT_EQ(sheet().at(r.x - 1, y), grid);
      EXPECT_EQ(sheet().at(r.x + r.w, y), grid);
    }
  }
}

// Compares cell a with cell b, reading b right to left when mirrored. With width 32, a's column 0
// is matched against b's column 31. Both cells are read at a's size.
bool samePixels(const Rect& a, const Rect& b, bool mirrored) {
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (sheet().at(a.x + x, a.y + y) != sheet().at(b.x + (mirrored ? b.w - 1 - x : x), b.y + y)) return false;
  return true;
}

TEST(FeatherdashSheet, AnimationFramesMoveAndLeftIsTheMirrorOfRight) {
  const auto cells = spriteCells();
  auto find = [&](const std::string& name) {
    // Dereferences the match directly, so every name passed in must be one that spriteCells
    // creates.
    return *std::find_if(cells.begin(), cells.end(), [&](const Rect& r) { return r.name == name; });
  };
  const std::pair<const char*, const char*> differ[] = {
      {"player 0", "player 1"}, {"player 2", "player 3"},   {"player 4", "player 5"},  {"player 6", "player 7"},
      {"player 0", "player 2"}, {"player 10", "player 11"}, {"chaser 0", "chaser 1"},  {"chaser 2", "chaser 3"},
      {"chaser 3", "chaser 4"}, {"chaser 4", "chaser 5"},   {"player 19", "player 20"}};
  for (auto [a, b] : differ) EXPECT_FALSE(samePixels(find(a), find(b), false)) << a << " and " << b;
  // Each of player frames 12 to 18 must differ from the frame after it, through frame 19.
  for (int f = 12; f < 19; ++f)
    EXPECT_FALSE(samePixels(find("player " + std::to_string(f)), find("player " + std::to_string(f + 1)), false)) << f;
  // Frames 4 and 5 must be exact horizontal mirrors of frames 6 and 7.
  EXPECT_TRUE(samePixels(find("player 4"), find("player 6"), true));
  EXPECT_TRUE(samePixels(find("player 5"), find("player 7"), true));
}

// ---- the lane file ----------------------------------------------------------------------------

TEST(FeatherdashLanes, HoldThreeLayoutsOfTenLanesWithinTheGamesLimits) {
  for (int l = 0; l < kLayoutCount; ++l)
    for (int k = 0; k < kLaneCount; ++k) {
      SCOPED_TRACE("layout " + std::to_string(l) + " lane " + std::to_string(k));
      const LaneDescription& lane = layouts()[static_cast<std::size_t>(l)].lanes[static_cast<std::size_t>(k)];
      EXPECT_GE(lane.car_count, 1) << "an empty lane makes a dull road";
      EXPECT_LE(lane.car_count, kCarsPerLane);
      EXPECT_GE(lane.speed, 1);
      EXPECT_LE(lane.speed, 4) << "the game adds a pixel per frame every three levels";
      EXPECT_GE(lane.car_width, 32);
      // Car slots past car_count must be all zero, so leftover data in the file shows up as a
      // failure.
      for (int i = lane.car_count; i < kCarsPerLane; ++i) {
        const CarEntry& unused = lane.cars[static_cast<std::size_t>(i)];
        EXPECT_EQ(unused.start_x, 0);
        EXPECT_EQ(unused.cell_column, 0);
        EXPECT_EQ(unused.cell_row, 0);
      }
    }
}

TEST(FeatherdashLanes, CarsUseTheirOwnCellsFacingTheWayTheirLaneDrives) {
  const auto sprites = spriteCells();
  const auto& pal = sheet().palette;
  // headlights: the pale yellow only cars carry
  const auto lamp = static_cast<std::uint8_t>(std::find(pal.begin(), pal.end(), Rgb{255, 250, 190}) - pal.begin());
  std::vector<Rect> cars;
  for (int l = 0; l < kLayoutCount; ++l)
    for (int k = 0; k < kLaneCount; ++k) {
      const LaneDescription& lane = layouts()[static_cast<std::size_t>(l)].lanes[static_cast<std::size_t>(k)];
      for (int i = 0; i < lane.car_count; ++i) {
        const CarEntry& car = lane.cars[static_cast<std::size_t>(i)];
        const Rect r = cell("layout " + std::to_string(l) + " lane " + std::to_string(k) + " car " + std::to_string(i),
                            {car.cell_column, car.cell_row}, lane.car_width, kCarHeight);
        SCOPED_TRACE(r.name);
        ASSERT_GE(r.x, 0);
        ASSERT_LE(r.x + r.w, sheet().width);
        ASSERT_LE(r.y + r.h, sheet().height);
        // On average at least ten opaque pixels per column of the car's width.
        EXPECT_GE(census(sheet(), r).opaque, r.w * 10);
        for (const Rect& s : sprites) EXPECT_FALSE(r.overlaps(s)) << "shares pixels with " << s.name;
        // Two cars may share the exact same cell, but never overlap by part of one.
        for (const Rect& c : cars) EXPECT_TRUE(c == r || !c.overlaps(r)) << "half on top of " << c.name;
        int left = 0, right = 0;
        // Lamp pixels are counted by half; with width 64, columns r.x to r.x+31 count as left.
        for (int y = r.y; y < r.y + r.h; ++y)
          for (int x = r.x; x < r.x + r.w; ++x)
            if (sheet().at(x, y) == lamp) (x < r.x + r.w / 2 ? left : right) += 1;
        // The half a lane drives towards, given by laneDrivesRight(k), must hold lamps and the
        // other half none.
        EXPECT_GT(laneDrivesRight(k) ? right : left, 0) << "headlights must lead";
        EXPECT_EQ(laneDrivesRight(k) ? left : right, 0) << "headlights at the back";
        cars.push_back(r);
      }
    }
}

TEST(FeatherdashLanes, EveryLayoutCanBeCrossedFromNineHundredStartFramesOverTwelveLevels) {
  // Twelve levels; the report gives each as layout level % 3 with level / 3 pixels a frame added.
  for (int level = 0; level < 12; ++level) {
    const auto r = test::crossing(layouts(), gameSheet(), level, 900, 400);
    // Every one of the starts tried must end in a crossing.
    EXPECT_EQ(r.crossed, r.starts) << "level " << level + 1;
    std::printf("level %2d (layout %d, +%d px/frame): crossed from %d of %d starts, %d-%d frames, mean %.1f\n",
                level + 1, level % 3, level / 3, r.crossed, r.starts, r.fastest, r.slowest, r.mean);
  }
}

TEST(FeatherdashLanes, GapsLeaveAPersonTimeToStepThrough) {
  // Crossing one lane takes five frames in its path; people need more than that to react.
  for (int level = 0; level < 9; ++level) {
    std::string line;
    for (int k = 0; k < kLaneCount; ++k) {
      // The narrowest gap is in frames; each lane must give at least 12 on levels 1 to 9.
      const int gap = test::narrowestGap(layouts(), gameSheet(), k, level, 1500);
      EXPECT_GE(gap, 12) << "level " << level + 1 << " lane " << k;
      line += ' ';
      line += std::to_string(gap);
    }
    std::printf("level %d narrowest gaps (frames), lanes 0-9:%s\n", level + 1, line.c_str());
  }
}

// ---- the road ---------------------------------------------------------------------------------

struct Tone {
  double lum = 0, sat = 0, greenLead = 0;
};
// Averages over the inclusive rectangle: luma with 0.299/0.587/0.114 weights, saturation as max
// minus min, and greenLead as green minus the larger of red and blue. (60, 160, 60) gives
// saturation 100 and greenLead 100; grey gives 0 for both.
Tone tone(int x0, int y0, int x1, int y1) {
  Tone t;
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Rgb c = road().palette[road().at(x, y)];
      const int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
      t.lum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      t.sat += mx - mn;
      t.greenLead += c.g - std::max(c.r, c.b);
      ++n;
    }
  t.lum /= n;
  t.sat /= n;
  t.greenLead /= n;
  return t;
}

TEST(FeatherdashRoad, BandsSitAtTheRowsTheGameUses) {
  // status text in white at (4, 0), (4, 16) and (580, 8): a dark band
  EXPECT_LT(tone(0, 0, 160, 28).lum, 50);
  EXPECT_LT(tone(570, 0, 639, 28).lum, 50);
  // ten lanes of grey asphalt
  for (int y : kLaneY) {
    SCOPED_TRACE("lane at y " + std::to_string(y));
    // Only rows 4 to 27 of each lane are sampled, which keeps the checks off the lane's edge rows.
    const Tone t = tone(0, y + 4, 639, y + 27);
    EXPECT_LT(t.sat, 30);
    EXPECT_GT(t.lum, 35);
    EXPECT_LT(t.lum, 110);
  }
  // the middle strip and the goal row are green, the start row is paving
  EXPECT_GT(tone(0, 228, 639, 283).greenLead, 30);
  EXPECT_GT(tone(0, 36, 639, 58).greenLead, 10);
  const Tone start = tone(0, 452, 639, 479);
  EXPECT_LT(start.sat, 40);
  EXPECT_GT(start.lum, 100);
  // each goal slot's bay is open ground, not hedge
  for (int x : kGoalSlotX) EXPECT_LT(tone(x, 40, x + 31, 58).greenLead, 0) << "bay at x " << x;
}

TEST(FeatherdashRoad, AnOpenGoalSlotHidesTheChickRestingInItsNest) {
  // The road shows every nest with a chick home in it; an open slot draws its picture over the
  // nest, so wherever that picture is transparent the road must show no chick.
  const Rect goal = cell("goal slot", kGoalCell, kSpriteSize, kSpriteSize);
  for (int slotX : kGoalSlotX) {
    int chick = 0, hidden = 0;
    for (int y = 0; y < kSpriteSize; ++y)
      for (int x = 0; x < kSpriteSize; ++x) {
        const Rgb c = road().palette[road().at(slotX + x, kGoalY + y)];
        // Yellowish road pixels (red over 180, green over 140, blue under 110) are counted as
        // chick.
        if (!(c.r > 180 && c.g > 140 && c.b < 110)) continue;
        ++chick;
        // A chick pixel is hidden only where the goal-slot sprite is not transparent at the same
        // offset.
        if (sheet().at(goal.x + x, goal.y + y) != 0) ++hidden;
      }
    EXPECT_GT(chick, 20) << "no chick in the nest at x " << slotX;
    EXPECT_EQ(hidden, chick) << "the open slot at x " << slotX << " shows part of the chick";
  }
}

}  // namespace

// ---- the game with its own files ------------------------------------------------------------

namespace featherdash {
namespace {

using namespace test;

const fs::path kRun = FEATHERDASH_RUN;

// All three built files must exist; otherwise the tests that need them skip instead of failing.
bool artPresent() {
  return fs::exists(kRun / kRoadPicture) && fs::exists(kRun / kSpriteSheet) && fs::exists(kRun / kLaneFile);
}

TEST(Assets, PicturesLoadWithOnePaletteAndAWhiteForText) {
  if (!artPresent()) GTEST_SKIP() << "the pictures are not built";
  PictureFile road, sheet;
  ASSERT_EQ(load_picture_file(road, kRun / kRoadPicture), 1);
  ASSERT_EQ(load_picture_file(sheet, kRun / kSpriteSheet), 1);
  EXPECT_EQ(road.width(), 640);
  EXPECT_EQ(road.height(), 480);
  EXPECT_EQ(road.bits(), 8);
  EXPECT_EQ(sheet.bits(), 8);
  EXPECT_EQ(sheet.width() % 4, 0);
  EXPECT_EQ(road.palette, sheet.palette);
  // The palette index nearest to kWhite must not be the transparent index 0.
  EXPECT_EQ(nearestPaletteIndex(sheet.palette, kWhite) != 0, true);
  const PaletteEntry white = sheet.palette[static_cast<std::size_t>(nearestPaletteIndex(sheet.palette, kWhite))];
  EXPECT_EQ(white, (PaletteEntry{255, 255, 255, 4}));
}

TEST(Assets, EveryCellTheGameCopiesIsInsideTheSheet) {
  if (!artPresent()) GTEST_SKIP() << "the pictures are not built";
  auto w = makeWorld();
  w->dataDir = kRun;
  // start_game loads pictures and lanes together; its report carries the reason for any failure.
  const StartReport report = start_game(*w);
  EXPECT_TRUE(report.picturesOk) << report.pictureProblem;
  EXPECT_TRUE(report.lanesComplete) << report.laneWarning;
  // The player's BOB_LOADED bit must be set once the start succeeds.
  EXPECT_TRUE(w->player.attributes & BOB_LOADED);
  stop_game(*w);
}

TEST(Assets, EveryLaneHasCarsThatCanBeCrossed) {
  if (!artPresent()) GTEST_SKIP() << "the pictures are not built";
  LayoutTable table{};
  const LaneReadResult r = read_lane_data(table, kRun / kLaneFile);
  ASSERT_EQ(r.numbers, kLaneFileInts);
  ASSERT_FALSE(r.badToken);
  PictureFile sheet;
  ASSERT_EQ(load_picture_file(sheet, kRun / kSpriteSheet), 1);
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
  for (int level = 0; level < 3; ++level) {
    std::array<Lane, kLaneCount> lanes;
    TrafficFlags flags;
    int described = 0;
    // The cars the file describes are summed, so buildLaneCars can be checked to build one per
    // entry.
    for (const LaneDescription& lane : table[static_cast<std::size_t>(level)].lanes) {
      ASSERT_GE(lane.car_count, 1) << "layout " << level;
      ASSERT_LE(lane.car_count, kCarsPerLane);
      EXPECT_GE(lane.speed, 1);
      EXPECT_LE(lane.speed, 6);
      described += lane.car_count;
    }
    EXPECT_EQ(buildLaneCars(table, level, sheet, d, lanes, flags), described) << "every car has its picture";
    for (int k = 0; k < kLaneCount; ++k) {
      const Lane& lane = lanes[static_cast<std::size_t>(k)];
      // Cars run round a loop of 640 + width pixels; the largest gap between two cars must let
      // the player's 24-pixel collision box through with room to spare.
      const int width = lane.cars[0].width;
      // Positions are taken modulo the loop and kept non-negative: with width 64 the loop is 704,
      // x = -64 gives 0 and x = -100 gives 668.
      const int loop = 640 + width;
      std::vector<int> xs;
      xs.reserve(static_cast<std::size_t>(lane.car_count));
      for (int i = 0; i < lane.car_count; ++i)
        xs.push_back(((lane.cars[static_cast<std::size_t>(i)].x + width) % loop + loop) % loop);
      std::sort(xs.begin(), xs.end());
      int widest = 0;
      for (std::size_t i = 0; i < xs.size(); ++i) {
        // After sorting, the last car's successor is the first car one loop further on. next -
        // xs[i] - width is the free road between one car and the next.
        const int next = i + 1 < xs.size() ? xs[i + 1] : xs[0] + loop;
        widest = std::max(widest, next - xs[i] - width);
        EXPECT_GE(next - xs[i], width) << "layout " << level << " lane " << k << ": cars overlap";
      }
      // The widest free stretch in each lane must be at least 64 pixels.
      EXPECT_GE(widest, 64) << "layout " << level << " lane " << k;
    }
    // Each layout's traffic is destroyed before the next layout is built into the same array.
    destroyTraffic(lanes);
  }
  close_display(d);
}

TEST(Assets, ACarefulPlayerClearsEveryLayout) {
  if (!artPresent()) GTEST_SKIP() << "the pictures are not built";
  ScriptedKeys keys;
  auto w = makeWorld();
  w->dataDir = kRun;
  ASSERT_TRUE(start_game(*w, &keys, &keys).picturesOk);
  // A fixed seed makes the run, and its frame and loss counts, repeatable.
  w->random.seed(7);
  CarefulPlayer player(*w);
  int losses = 0, frames = 0, goals = 0;
  GameMode mode = w->game.mode;
  while (w->game.level < 3 && frames < 60000) {
    // Keys are released every frame, so each choice is held for exactly one frame.
    keys.releaseAll();
    if (w->game.mode == MODE_PLAYING)
      if (const int key = player.choose()) keys.press(key);
    run_frame(*w);
    ++frames;
    if (w->game.mode != mode) {
      // A loss counts only when play moves into a losing mode from MODE_PLAYING, so moves from
      // other modes are not counted.
      if (w->game.mode == MODE_DYING || w->game.mode == MODE_CAUGHT || w->game.mode == MODE_TAKEN)
        losses += mode == MODE_PLAYING;
      if (w->game.mode == MODE_HOME) ++goals;
      mode = w->game.mode;
    }
    w->game.lives = 3;  // count every loss, never stop at game over
  }
  EXPECT_EQ(w->game.level, 3) << "player at " << w->player.x << "," << w->player.y << " mode " << w->game.mode
                              << " after " << frames << " frames, " << goals << " goals, " << losses << " losses";
  // The run passes only with fewer lives lost than goals reached.
  EXPECT_LT(losses, goals) << "the traffic leaves fair gaps";
  std::printf("careful player: %d goals in %d frames with %d lives lost\n", goals, frames, losses);
  stop_game(*w);
}

}  // namespace
}  // namespace featherdash
