// Pages, palette, pictures and the frame clock.
#include "core/display.h"

#include "core/font.h"
#include "core/geometry.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace featherdash {

// Builds four bands of 64 entries: 0-63 ramp red, 64-127 green, 128-191 blue and 192-255 all three
// channels equally. Within a band the level is 4 * (i % 64), so i = 70 gives green 24 and i = 255
// gives grey 252; the largest level, 252, fits a byte.
Palette startPalette() {
  Palette p{};
  for (int i = 0; i < 256; ++i) {
    PaletteEntry& e = p[static_cast<std::size_t>(i)];
    const auto level = static_cast<std::uint8_t>(4 * (i % 64));
    if (i < 64)
      e.red = level;
    else if (i < 128)
      e.green = level;
    else if (i < 192)
      e.blue = level;
    else
      e.red = e.green = e.blue = level;
    // Every entry gets the same flag, as the palettes that decodePicture builds do.
    e.flags = kPcNoCollapse;
  }
  return p;
}

namespace {

// The colours the pages are shown in follow the palette record; even the same colours count as a
// change, as a palette loaded anew always has.
void loadPaletteObject(DisplayState& d) {
  d.palette_object->entries = d.palette;
  ++d.palette_object->version;
}

}  // namespace

// Only 8 bits per pixel and positive sizes are accepted; a refusal returns 0 before d is touched.
// The palette object is made before the pages, because each page is built with a pointer to it.
int open_display(DisplayState& d, int width, int height, int bits) {
  if (width <= 0 || height <= 0 || bits != 8) return 0;
  d.screen_width = width;
  d.screen_height = height;
  d.screen_bits = bits;
  d.palette = startPalette();
  d.palette_object = std::make_unique<PageColours>();
  loadPaletteObject(d);
  // Both pages share one PageColours, so a single set_palette changes how either page is shown.
  d.pages = {Page(width, height, d.palette_object.get()), Page(width, height, d.palette_object.get())};
  // A flip swaps these two pointers and never the pages themselves, so the pointers always point
  // into pages.
  d.primary = &d.pages[0];
  d.back = &d.pages[1];
  // Both pages are made in colour 0; filling them again would only touch their memory early.
  return 1;
}

// Closing a display that was never opened also works and returns 1. A held lock is released first
// because it points into the back page's pixels. The pages are dropped before palette_object
// because they hold its address.
int close_display(DisplayState& d) {
  d.clip_list.clear();
  d.clipper = false;
  if (d.back_lock.pixels) unlock_back_page(d);
  d.pages = {};
  d.back = d.primary = nullptr;
  d.palette_object.reset();
  return 1;
}

// Only the page that is the back page at call time is accepted. The rectangles are copied, and a
// new list replaces the old one.
int attach_clip_list(DisplayState& d, Page* page, int count, const Rect* rectangles) {
  if (!page || page != d.back || count <= 0 || !rectangles) return 0;
  d.clip_list.assign(rectangles, rectangles + count);
  d.clipper = true;
  return 1;
}

// A lock only records the back page's pixel address and pitch. A second lock returns 1 and changes
// nothing, and a single unlock ends the lock however often it was taken.
int lock_back_page(DisplayState& d) {
  if (!d.back) return 0;
  if (d.back_lock.pixels) return 1;
  d.back_lock.pixels = d.back->pixels.data();
  d.back_lock.pitch = d.back->pitch;
  return 1;
}

// Returns 0 when nothing is locked.
int unlock_back_page(DisplayState& d) {
  if (!d.back || !d.back_lock.pixels) return 0;
  d.back_lock = {};
  return 1;
}

// Only the low byte of colour is used, so 0x1FF fills with 255.
int fill_page(DisplayState&, Page* page, int colour) {
  if (!page) return 0;
  fillPage(*page, static_cast<std::uint8_t>(colour & 0xFF));
  return 1;
}

// A flip is refused while the back page is locked, because that lock would then point at the page
// being shown. Once the pointers are swapped they stay swapped even if every present fails; the
// frame then counts in skippedFlips and 0 is returned.
int flip_pages(DisplayState& d) {
  if (!d.primary || !d.back) return 0;
  if (d.back_lock.pixels) return 0;
  std::swap(d.primary, d.back);
  if (!d.presenter) {
    ++d.flips;
    return 1;
  }
  // A presenter that keeps failing (a window gone away) costs one frame, never the game.
  for (int attempt = 0; attempt < kFlipAttempts; ++attempt) {
    if (d.presenter->present(*d.primary)) {
      ++d.flips;
      return 1;
    }
  }
  ++d.skippedFlips;
  return 0;
}

// The palette record is stored even before open_display, which returns 0 here; open_display later
// replaces it with startPalette.
int set_palette(DisplayState& d, const Palette& entries) {
  d.palette = entries;
  if (!d.palette_object) return 0;
  loadPaletteObject(d);
  return 1;
}

// rgb is 0xRRGGBB. The entry with the smallest squared distance wins, and the strict < gives ties
// to the lowest index. With startPalette, 0x000000 gives index 0 at distance 0, and 0xFFFFFF gives
// 255 (252, 252, 252) at distance 27.
int nearestPaletteIndex(const Palette& p, std::uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  int best = 0, bestDistance = INT_MAX;
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = p[static_cast<std::size_t>(i)];
    const int dr = e.red - r, dg = e.green - g, db = e.blue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

namespace {

// True when the text has a glyph pixel at (px, py), relative to its top-left corner.
bool textPixel(const char* text, int length, int px, int py) {
  // Negative coordinates must be refused here, since / and % would otherwise map them onto the
  // first glyph.
  if (px < 0 || py < 0 || py >= kGlyphHeight) return false;
  // px / kGlyphAdvance chooses the character and px % kGlyphAdvance the column in its cell; with
  // an advance of 6, px = 13 is column 1 of character 2.
  const int n = px / kGlyphAdvance;
  return n < length && glyphPixel(text[n], px % kGlyphAdvance, py);
}

}  // namespace

int draw_text(DisplayState& d, const char* text, int x, int y, std::uint32_t rgb, Page* page) {
  if (!text || !page) return 0;
  // The colour is looked up in the current palette on every call, so the same rgb can land on
  // another index after set_palette.
  const auto colour = static_cast<std::uint8_t>(nearestPaletteIndex(d.palette, rgb));
  // Every glyph gets a one-pixel ring in the darkest colour, so light text stays readable over
  // light art.
  const auto outline = static_cast<std::uint8_t>(nearestPaletteIndex(d.palette, 0x000000));
  const int length = static_cast<int>(std::strlen(text));
  const int width = length * kGlyphAdvance;
  // Only the part of the text and its ring that lies on the page.
  const long long firstX = std::max(-1LL, -static_cast<long long>(x));
  // width is one past the last glyph column, where the right ring lies. The page edge caps it:
  // with a 640-wide page, x = 630 and three characters (width 18) give lastX = 9, the last column
  // being 639.
  const long long lastX = std::min(static_cast<long long>(width), static_cast<long long>(page->width) - 1 - x);
  // Rows -1 and kGlyphHeight hold the ring above and below the glyphs.
  for (int ty = -1; ty <= kGlyphHeight; ++ty) {
    const long long py = static_cast<long long>(y) + ty;
    if (py < 0 || py >= page->height) continue;
    for (long long lx = firstX; lx <= lastX; ++lx) {
      const int tx = static_cast<int>(lx);
      const long long px = static_cast<long long>(x) + tx;
      std::uint8_t& out = page->row(static_cast<int>(py))[px];
      if (textPixel(text, length, tx, ty)) {
        out = colour;
        continue;
      }
      // The eight neighbours are tested, so each pixel that is not a glyph pixel costs up to nine
      // textPixel calls. A pixel that is neither glyph nor ring keeps its colour, which leaves the
      // text's background transparent.
      bool nextToGlyph = false;
      for (int dy = -1; dy <= 1 && !nextToGlyph; ++dy)
        for (int dx = -1; dx <= 1 && !nextToGlyph; ++dx) nextToGlyph = textPixel(text, length, tx + dx, ty + dy);
      if (nextToGlyph) out = outline;
    }
  }
  return 1;
}

std::uint32_t start_frame_clock(DisplayState& d) {
  // Without a clock, frame_start stays unchanged, and that value is returned; startPlay seeds the
  // game's random numbers with it.
  d.frame_start = d.clock ? d.clock->ticks() : d.frame_start;
  return d.frame_start;
}

int wait_frame_clock(DisplayState& d, std::uint32_t ms) {
  if (!d.clock) return 1;
  // Sleep to the frame's end instead of spinning on the tick count.
  for (;;) {
    // Unsigned subtraction survives a tick count that wraps: frame_start 0xFFFFFFF0 and ticks 0x10
    // give 32.
    const std::uint32_t passed = d.clock->ticks() - d.frame_start;
    if (passed >= ms) return 1;
    // The loop checks again after each sleep, since a sleep can end before or after the time asked
    // for. A frame that has already run past ms returns without sleeping.
    d.clock->sleep(ms - passed);
  }
}

// ---- Pictures ----

namespace {

// Little-endian reads; the caller keeps at + 1 (or at + 3 in u32) inside the span.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

const char* pictureProblemText(PictureProblem problem) {
  switch (problem) {
    case PictureProblem::None: return "no problem";
    case PictureProblem::Missing: return "the file is missing";
    case PictureProblem::NotAFile: return "this is a folder or other non-file, not a picture";
    case PictureProblem::Unreadable: return "the file cannot be read";
    case PictureProblem::FileTooLarge: return "the file is larger than 256 MB, too large for a picture of the game";
    case PictureProblem::TooShort: return "the file is too short to be a Windows bitmap (its headers need 54 bytes)";
    case PictureProblem::NotBitmap: return "not a Windows bitmap (it does not start with \"BM\")";
    case PictureProblem::InfoHeaderSize:
      return "the bitmap's info header is damaged or of an older kind (not at least 40 bytes inside the file)";
    case PictureProblem::WrongDepth: return "not an 8-bit or 24-bit picture; save it with 256 colours";
    case PictureProblem::Compressed: return "the picture is compressed; save it as an uncompressed bitmap";
    case PictureProblem::TopDown:
      return "the picture is stored top-down (negative height); save it bottom-up, as most programs do";
    case PictureProblem::BadSize: return "the picture's width or height is 0, negative or larger than 8192 pixels";
    case PictureProblem::Truncated: return "the file is truncated: its pixel rows end past the end of the file";
    case PictureProblem::PaletteTooLarge: return "the palette claims more than 256 colours";
    case PictureProblem::PaletteOverlaps: return "the palette runs into the pixel rows (a wrong pixel offset)";
  }
  // Reached only for a value outside the enum's named cases.
  return "the picture cannot be used";
}

namespace {

// Decodes the picture the file's bytes hold. An 8-bit picture's rows are gathered within the
// bytes themselves, which then become its pixels: no second buffer of the picture's size is made.
PictureProblem decodePicture(PictureFile& record, std::vector<std::uint8_t>&& file) {
  const std::span<const std::uint8_t> bytes(file);
  // 14 bytes of file header plus 40 of info header, so every fixed read below, up to offset 53,
  // lies inside bytes.
  if (bytes.size() < 14 + 40) return PictureProblem::TooShort;
  BitmapFileHeader fh;
  fh.type = u16(bytes, 0);
  if (fh.type != kBitmapType) return PictureProblem::NotBitmap;
  fh.size = u32(bytes, 2);
  fh.reserved1 = u16(bytes, 6);
  fh.reserved2 = u16(bytes, 8);
  fh.offset = u32(bytes, 10);
  BitmapInfoHeader ih;
  ih.size = u32(bytes, 14);
  ih.width = static_cast<std::int32_t>(u32(bytes, 18));
  ih.height = static_cast<std::int32_t>(u32(bytes, 22));
  ih.planes = u16(bytes, 26);
  ih.bit_count = u16(bytes, 28);
  ih.compression = u32(bytes, 30);
  ih.size_image = u32(bytes, 34);
  ih.x_pels = static_cast<std::int32_t>(u32(bytes, 38));
  ih.y_pels = static_cast<std::int32_t>(u32(bytes, 42));
  ih.clr_used = u32(bytes, 46);
  ih.clr_important = u32(bytes, 50);

  // Only what the game can draw: uncompressed, bottom-up, 8 or 24 bits, of a sane size, with its
  // palette and every pixel row inside the file.
  if (ih.size < 40 || ih.size > bytes.size()) return PictureProblem::InfoHeaderSize;
  if (ih.bit_count != 8 && ih.bit_count != 24) return PictureProblem::WrongDepth;
  if (ih.compression != 0) return PictureProblem::Compressed;
  if (ih.height < 0) return PictureProblem::TopDown;
  if (ih.width < 1 || ih.height < 1 || ih.width > kMaxPictureSide || ih.height > kMaxPictureSide)
    return PictureProblem::BadSize;
  const std::size_t width = static_cast<std::size_t>(ih.width), height = static_cast<std::size_t>(ih.height);
  // Rows in the file are padded to a multiple of 4 bytes: a 24-bit row 3 pixels wide takes 9 bytes
  // and is stored in 12, and an 8-bit row of 5 is stored in 8.
  const std::size_t fileRow = (width * (ih.bit_count / 8u) + 3u) & ~std::size_t{3};
  // With both sides at most 8192, the largest value is 24576 * 8192 bytes, which cannot overflow
  // size_t.
  const std::size_t dataBytes = fileRow * height;
  // offset is checked against the size before the subtraction, so the unsigned difference cannot
  // wrap.
  if (fh.offset > bytes.size() || bytes.size() - fh.offset < dataBytes) return PictureProblem::Truncated;

  Palette palette{};
  if (ih.bit_count == 8) {
    // A colour count of 0 in the header means a full 256 colours.
    const std::size_t colours = ih.clr_used == 0 ? 256u : ih.clr_used;
    if (colours > 256) return PictureProblem::PaletteTooLarge;
    const std::size_t at = 14u + ih.size;
    // The palette starts right after the info header and may not reach the pixel rows. ih.size has
    // already been bounded by the file size, so this sum stays small.
    if (at + colours * 4 > fh.offset) return PictureProblem::PaletteOverlaps;
    for (std::size_t i = 0; i < colours; ++i) {
      const std::size_t e = at + 4 * i;
      // The file stores each colour as blue, green, red and a spare byte.
      palette[i] = {bytes[e + 2], bytes[e + 1], bytes[e], kPcNoCollapse};
    }
    // The entries the file does not give are black. A 24-bit picture keeps an all-zero palette.
    for (std::size_t i = colours; i < 256; ++i) palette[i] = {0, 0, 0, kPcNoCollapse};
  }

  std::vector<std::uint8_t> pixels;
  const std::uint8_t* data = bytes.data() + fh.offset;
  if (ih.bit_count == 8) {
    // Each row moves towards the start, never over a row still to come: it starts after the
    // headers and rows are at least as long in the file as in the picture.
    std::uint8_t* start = file.data();
    // With width 5, fileRow 8 and offset 1078, row 1 moves from byte 1086 to byte 5. The two
    // ranges can overlap, which is why memmove is used.
    for (std::size_t r = 0; r < height; ++r) std::memmove(start + r * width, start + fh.offset + r * fileRow, width);
    // Drops the headers, the padding and anything after the last row, leaving exactly width *
    // height pixels.
    file.resize(width * height);
    if (file.capacity() / 2 > file.size()) file.shrink_to_fit();  // a file of much more than its picture
    pixels = std::move(file);
  } else {
    // 24-bit pictures become 15-bit colour words (red in bits 10-14, green 5-9, blue 0-4).
    pixels.resize(width * height * 2);
    for (std::size_t r = 0; r < height; ++r)
      for (std::size_t c = 0; c < width; ++c) {
        const std::uint8_t* px = data + r * fileRow + 3 * c;
        // Keeps the top 5 bits of each channel; the bytes are blue, green, red. Bytes (0xFF, 0x00,
        // 0x80) give red 16, green 0 and blue 31, which is 0x401F.
        const auto word = static_cast<std::uint16_t>(((px[2] >> 3) << 10) | ((px[1] >> 3) << 5) | (px[0] >> 3));
        const std::size_t at = 2 * (r * width + c);
        pixels[at] = static_cast<std::uint8_t>(word & 0xFF);
        pixels[at + 1] = static_cast<std::uint8_t>(word >> 8);
      }
    // From here on the picture counts as 2 bytes per pixel, both for bits() and for the row length
    // flip_rows is given.
    ih.bit_count = 16;
  }
  // record is written only on success. On any refusal it keeps the empty pixels and the false
  // loaded flag that the callers set, together with its earlier headers and palette.
  record.file = fh;
  record.info = ih;
  record.palette = palette;
  record.pixels = std::move(pixels);
  // The file holds rows bottom row first; flipping gives the top-down order that PictureFile's
  // pixels use.
  flip_rows(record.pixels.data(), ih.width * (ih.bit_count / 8), ih.height);
  record.loaded = true;
  return PictureProblem::None;
}

int report(PictureProblem found, PictureProblem* problem) {
  if (problem) *problem = found;
  return found == PictureProblem::None ? 1 : 0;
}

}  // namespace

// The bytes are copied into a vector of its own, since decoding turns that buffer into the pixels.
int load_picture_bytes(PictureFile& record, std::span<const std::uint8_t> bytes, PictureProblem* problem) {
  record.pixels.clear();
  record.loaded = false;
  return report(decodePicture(record, std::vector<std::uint8_t>(bytes.begin(), bytes.end())), problem);
}

int load_picture_file(PictureFile& record, const std::filesystem::path& name, PictureProblem* problem) {
  record.pixels.clear();
  record.loaded = false;
  std::error_code ec;
  const auto status = std::filesystem::status(name, ec);
  // Checked before ec, so a file that is not there counts as Missing rather than Unreadable.
  if (status.type() == std::filesystem::file_type::not_found) return report(PictureProblem::Missing, problem);
  if (ec) return report(PictureProblem::Unreadable, problem);
  if (std::filesystem::is_directory(status)) return report(PictureProblem::NotAFile, problem);
  const auto size = std::filesystem::file_size(name, ec);
  // file_size fails for things other than regular files, such as devices.
  if (ec) return report(PictureProblem::NotAFile, problem);
  if (size > kMaxPictureFile) return report(PictureProblem::FileTooLarge, problem);
  // Plain stdio: the streams' locale machinery alone is a good part of this small program's
  // start-up and memory. The bytes read become the pixels: memory the program touches for the
  // first time is much of what reading a picture costs.
  std::FILE* in = std::fopen(name.c_str(), "rb");
  if (!in) return report(PictureProblem::Unreadable, problem);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A short read, for instance of a file that shrank after its size was taken, counts as
  // Unreadable. An empty file reads whole and is then refused by decodePicture as TooShort.
  const bool whole = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
  std::fclose(in);
  if (!whole) return report(PictureProblem::Unreadable, problem);
  return report(decodePicture(record, std::move(bytes)), problem);
}

int unload_picture_file(PictureFile& record) {
  record.pixels.clear();
  // Asks the vector to give back its memory as well, not just to forget its size.
  record.pixels.shrink_to_fit();
  record.loaded = false;
  return 1;
}

int flip_rows(std::uint8_t* pixels, int rowBytes, int rows) {
  if (!pixels || rowBytes <= 0 || rows <= 0) return 0;
  // Row i and row rows - 1 - i change places through one row of room, not a copy of the picture.
  const std::size_t stride = static_cast<std::size_t>(rowBytes);
  std::vector<std::uint8_t> row(stride);
  // Only rows / 2 swaps are made, and with an odd count the middle row stays where it is: 5 rows
  // swap 0 with 4 and 1 with 3.
  for (int i = 0; i < rows / 2; ++i) {
    std::uint8_t* top = pixels + stride * static_cast<std::size_t>(i);
    std::uint8_t* bottom = pixels + stride * static_cast<std::size_t>(rows - 1 - i);
    std::memcpy(row.data(), top, stride);
    std::memcpy(top, bottom, stride);
    std::memcpy(bottom, row.data(), stride);
  }
  return 1;
}

bool pictureHolds(const PictureFile& p, long long x, long long y, long long w, long long h) {
  // Only 8-bit pictures count, because blocks copy one byte per pixel. long long keeps x + w from
  // overflowing.
  if (!p.loaded || p.bits() != 8 || p.pixels.empty()) return false;
  return x >= 0 && y >= 0 && w >= 1 && h >= 1 && x + w <= p.width() && y + h <= p.height();
}

// ---- Pixel block ----

int create_pixel_block(PixelBlock& block, int x, int y, int width, int height) {
  // Refused sizes leave the block as it was. width * height stays at most 8192 * 8192, so
  // byte_count fits in an int.
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return 0;
  // A new block is all colour 0, so it draws as fully transparent until it is loaded.
  block.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  block.x = x;
  block.y = y;
  block.status = 1;
  block.attributes = 0;
  block.width = width;
  block.height = height;
  block.byte_count = width * height;
  return 1;
}

int destroy_pixel_block(PixelBlock& block) {
  // Returns 0 for a block never created. The reset clears kBlockLoaded along with everything else.
  if (block.pixels.empty()) return 0;
  block = PixelBlock{};
  return 1;
}

int load_pixel_block(PixelBlock& block, const PictureFile& picture, int column, int row, int mode) {
  if (block.pixels.empty()) return 0;
  long long x = column, y = row;
  // In mode 0, column and row are cell numbers turned into pixels by cellX and cellY using the
  // block's size; any other mode takes them as pixel coordinates.
  if (mode == 0) {
    x = cellX<long long>(column, block.width);
    y = cellY<long long>(row, block.height);
  }
  // Nothing is copied unless the whole rectangle fits. On a refusal the block keeps its earlier
  // pixels and its kBlockLoaded bit.
  if (!pictureHolds(picture, x, y, block.width, block.height)) return 0;
  const std::size_t stride = static_cast<std::size_t>(picture.width());
  for (int r = 0; r < block.height; ++r)
    std::memcpy(&block.pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(block.width)],
                &picture.pixels[(static_cast<std::size_t>(y) + static_cast<std::size_t>(r)) * stride +
                                static_cast<std::size_t>(x)],
                static_cast<std::size_t>(block.width));
  block.attributes |= kBlockLoaded;
  return 1;
}

// No clipping: the block is drawn whole or not at all. When transparent is set, colour 0 is
// skipped, so a row {0, 5, 0} writes only its middle pixel.
int draw_pixel_block(const PixelBlock& block, std::uint8_t* destination, int pitch, bool transparent, int destWidth,
                     int destHeight) {
  if (!destination || !(block.attributes & kBlockLoaded) || block.pixels.empty()) return 0;
  if (block.x < 0 || block.y < 0 || block.x + block.width > destWidth || block.y + block.height > destHeight ||
      pitch < destWidth)
    return 0;
  std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(block.y) * pitch + block.x;
  const std::uint8_t* in = block.pixels.data();
  for (int r = 0; r < block.height; ++r, out += pitch, in += block.width) {
    if (!transparent) {
      std::memcpy(out, in, static_cast<std::size_t>(block.width));
      continue;
    }
    for (int c = 0; c < block.width; ++c)
      if (in[c]) out[c] = in[c];
  }
  return 1;
}

}  // namespace featherdash
