// The paletted 640 x 480 display: two 8-bit pages sharing one palette, picture loading, the road
// background block, text and the frame clock. Pages are the game's own (core/page.h), so
// everything here runs without a window; the window layer supplies the presenter and the real
// clock.
#pragma once

#include "core/geometry.h"
#include "core/page.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace featherdash {

// Shows a finished page. Returns false when the picture could not be shown this time.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual bool present(const Page& page) = 0;
};

// The millisecond tick count and a sleep, so that tests can run frames on a clock of their own.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual std::uint32_t ticks() = 0;
  virtual void sleep(std::uint32_t ms) = 0;
};

struct LockRecord {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;
};

struct DisplayState {
  Page* primary = nullptr;  // the page shown; both point into pages, and a flip swaps them
  Page* back = nullptr;
  std::array<Page, 2> pages;
  std::unique_ptr<PageColours> palette_object;  // the colours the pages are shown in, once opened
  std::vector<Rect> clip_list;                  // blits onto the back page are limited to these rectangles
  bool clipper = false;
  int screen_width = 0, screen_height = 0, screen_bits = 0;
  Palette palette{};
  int min_clip_x = 0, min_clip_y = 0, max_clip_x = kScreenRight, max_clip_y = kScreenBottom;
  LockRecord back_lock;  // only the back page is ever locked
  std::uint32_t frame_start = 0;

  Presenter* presenter = nullptr;  // none: a flip only swaps the pages
  FrameClock* clock = nullptr;     // none: the clock stands still and waits return at once
  int flips = 0;                   // pages shown so far
  int skippedFlips = 0;            // flips given up because the presenter kept failing

  DisplayState() = default;
  // The page pointers point into the record itself.
  DisplayState(const DisplayState&) = delete;
  DisplayState& operator=(const DisplayState&) = delete;
};

// A flip is retried this often before the frame is skipped, so a lost window never hangs the game.
inline constexpr int kFlipAttempts = 3;

int open_display(DisplayState& d, int width, int height, int bits);
int close_display(DisplayState& d);
int attach_clip_list(DisplayState& d, Page* page, int count, const Rect* rectangles);
int lock_back_page(DisplayState& d);
int unlock_back_page(DisplayState& d);
int fill_page(DisplayState& d, Page* page, int colour);
int flip_pages(DisplayState& d);
int set_palette(DisplayState& d, const Palette& entries);
int draw_text(DisplayState& d, const char* text, int x, int y, std::uint32_t rgb, Page* page);
std::uint32_t start_frame_clock(DisplayState& d);
int wait_frame_clock(DisplayState& d, std::uint32_t ms);
Palette startPalette();
int nearestPaletteIndex(const Palette& p, std::uint32_t rgb);

// ---- Pictures ----

struct BitmapFileHeader {
  std::uint16_t type = 0;
  std::uint32_t size = 0;
  std::uint16_t reserved1 = 0, reserved2 = 0;
  std::uint32_t offset = 0;
};

struct BitmapInfoHeader {
  std::uint32_t size = 0;
  std::int32_t width = 0, height = 0;
  std::uint16_t planes = 0, bit_count = 0;
  std::uint32_t compression = 0, size_image = 0;
  std::int32_t x_pels = 0, y_pels = 0;
  std::uint32_t clr_used = 0, clr_important = 0;
};

struct PictureFile {
  BitmapFileHeader file;
  BitmapInfoHeader info;
  Palette palette{};
  std::vector<std::uint8_t> pixels;  // empty when no picture is held; rows top to bottom, unpadded
  bool loaded = false;

  int width() const { return info.width; }
  int height() const { return info.height; }
  int bits() const { return info.bit_count; }
};

inline constexpr std::uint16_t kBitmapType = 19778;  // "BM"
inline constexpr int kMaxPictureSide = 8192;
inline constexpr std::uintmax_t kMaxPictureFile = 256u << 20;

// Why the loader refused a picture, so that a player who replaced one is told what to fix.
enum class PictureProblem {
  None,
  Missing,         // no file of that name
  NotAFile,        // a folder or something else that holds no bytes
  Unreadable,      // it exists but could not be read
  FileTooLarge,    // more than kMaxPictureFile bytes
  TooShort,        // shorter than the two headers
  NotBitmap,       // does not start with "BM"
  InfoHeaderSize,  // info header shorter than 40 bytes or longer than the file
  WrongDepth,      // neither 8 nor 24 bits per pixel
  Compressed,
  TopDown,          // negative height: rows stored top row first
  BadSize,          // width or height 0, negative or over kMaxPictureSide
  Truncated,        // the pixel rows end past the end of the file
  PaletteTooLarge,  // more than 256 colours
  PaletteOverlaps,  // the palette runs past the start of the pixel rows
};

// A short phrase for a message that names the file first ("road.bmp: ...").
const char* pictureProblemText(PictureProblem problem);

// load_picture_bytes reads the bytes of a picture file already in memory. Both return 1 and set
// *problem to None, or return 0 and say why in *problem.
int load_picture_file(PictureFile& record, const std::filesystem::path& name, PictureProblem* problem = nullptr);
int load_picture_bytes(PictureFile& record, std::span<const std::uint8_t> bytes, PictureProblem* problem = nullptr);
int unload_picture_file(PictureFile& record);
int flip_rows(std::uint8_t* pixels, int rowBytes, int rows);

// True when the w x h rectangle at (x, y) lies inside an 8-bit picture that is loaded.
bool pictureHolds(const PictureFile& p, long long x, long long y, long long w, long long h);

inline constexpr std::int32_t kBlockLoaded = 0x80;

struct PixelBlock {
  std::int32_t status = 0;
  std::int32_t attributes = 0;
  std::int32_t x = 0, y = 0;
  std::int32_t width = 0, height = 0;
  std::int32_t byte_count = 0;
  std::vector<std::uint8_t> pixels;
};

int create_pixel_block(PixelBlock& block, int x, int y, int width, int height);
int destroy_pixel_block(PixelBlock& block);
int load_pixel_block(PixelBlock& block, const PictureFile& picture, int column, int row, int mode);
// The block must lie inside the destination of destWidth x destHeight; otherwise nothing is drawn.
int draw_pixel_block(const PixelBlock& block, std::uint8_t* destination, int pitch, bool transparent, int destWidth,
                     int destHeight);

}  // namespace featherdash
