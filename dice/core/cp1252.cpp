// Windows-1252 conversion: Latin-1 plus the printable characters placed in 0x80..0x9F.
#include "cp1252.h"

#include <array>
#include <cstdint>

namespace dice {
namespace {

// Code points of 0x80..0x9F; 0 marks the bytes without a character.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes `c` as one to four UTF-8 bytes, chosen by its size; for example 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// ASCII and 0xA0..0xFF are the same in Latin-1 and Windows-1252, so they pass through unchanged.
// Only the 0x80..0x9F block is searched in the table, with its empty slots skipped. A C1 control
// code point has no byte of its own and becomes '?'.
char encodeOne(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string toCp1252(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto b = static_cast<std::uint8_t>(utf8[i]);
    // The lead byte sets the number of continuation bytes. A stray continuation byte (0x80..0xBF),
    // or a byte of 0xF8 or above, gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
      out += '?';
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For example, C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= utf8.size()) {
        ok = false;
        break;
      }
      auto cont = static_cast<std::uint8_t>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (cont & 0x3F);
    }
    // Only the lead byte is consumed on failure. The bytes that follow are examined again, so each
    // leftover continuation byte becomes its own '?'.
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    out += encodeOne(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string fromCp1252(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    auto b = static_cast<std::uint8_t>(ch);
    char32_t c = b;
    // Apart from this block, every byte equals its code point. The table's zero entries map to
    // U+FFFD.
    if (b >= 0x80 && b < 0xA0) c = kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD;
    appendUtf8(out, c);
  }
  return out;
}

}  // namespace dice
