// Score table format, validity rules and insertion.
#include "core/scores.h"

#include "platform/save_file.h"

#include <algorithm>
#include <fstream>

namespace scurry {

std::string_view HighScoreEntry::nameText() const {
  // The name bytes need no terminator; with no zero byte, the whole array is the text.
  const auto end = std::find(name.begin(), name.end(), '\0');
  return std::string_view(name.data(), static_cast<std::size_t>(end - name.begin()));
}

void HighScoreEntry::setName(std::string_view text) {
  // Zero-filling first means a shorter new name leaves no bytes of the old one behind.
  name.fill('\0');
  const auto n = std::min<std::size_t>(text.size(), kMaxNameChars);
  std::copy_n(text.begin(), n, name.begin());
}

HighScoreTable defaultTable() {
  HighScoreTable t;
  for (int i = 0; i < kHighScores; ++i) {
    auto& e = t[static_cast<std::size_t>(i)];
    e.setName("nobody");
    e.level = 0;
    // Scores 100, 90, 80 and so on, strictly falling at level 0, so the default keeps the ordering
    // rule.
    e.score = 100 - 10 * i;
  }
  return t;
}

bool tableIsValid(const HighScoreTable& t) {
  // Each pair is checked for order, but the sign and range tests run only on the upper entry of
  // each pair, so they cover every entry but the last.
  for (int i = 0; i + 1 < kHighScores; ++i) {
    const auto& a = t[static_cast<std::size_t>(i)];
    const auto& b = t[static_cast<std::size_t>(i + 1)];
    if (a.score < b.score) return false;
    // Between equal scores, the higher level must come first.
    if (a.score == b.score && a.level < b.level) return false;
    if (a.score < 0) return false;
    if (a.level < 0 || a.level > 100) return false;
  }
  return true;
}

std::optional<HighScoreTable> decodeTable(std::span<const std::uint8_t> bytes) {
  // A short buffer is refused and extra bytes are ignored; the level is read as a little-endian
  // 16-bit value and the score as 32 bits.
  if (bytes.size() < static_cast<std::size_t>(kTableBytes)) return std::nullopt;
  platform::LeReader in(bytes.first(kTableBytes));
  HighScoreTable t;
  for (auto& e : t) {
    in.bytes(e.name.data(), kNameBytes);
    e.level = in.i16();
    e.score = in.i32();
  }
  if (!in.ok()) return std::nullopt;
  return t;
}

std::array<std::uint8_t, kTableBytes> encodeTable(const HighScoreTable& t) {
  std::array<std::uint8_t, kTableBytes> out{};
  std::size_t at = 0;
  // Writes n bytes low byte first, so the level takes 2 bytes and the score 4, matching
  // decodeTable.
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  for (const auto& e : t) {
    for (char ch : e.name) out[at++] = static_cast<std::uint8_t>(ch);
    put(static_cast<std::uint16_t>(e.level), 2);
    put(static_cast<std::uint32_t>(e.score), 4);
  }
  return out;
}

std::optional<HighScoreTable> readTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::array<std::uint8_t, kTableBytes> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), kTableBytes);
  // Only a whole table is accepted: a short file gives nullopt, and a longer one is read only up
  // to kTableBytes.
  if (in.gcount() != kTableBytes) return std::nullopt;
  return decodeTable(bytes);
}

bool saveTable(const std::filesystem::path& file, const HighScoreTable& table) {
  const auto bytes = encodeTable(table);
  return platform::saveFile(file, std::span<const std::uint8_t>(bytes));
}

std::optional<int> scorePosition(const HighScoreTable& t, std::int32_t s, int level) {
  const auto& last = t[kHighScores - 1];
  // A score enters if it is higher than the last entry, or equal to it at the same or a higher
  // level.
  if (!(s > last.score || (s == last.score && level >= last.level))) return std::nullopt;
  int p = kHighScores - 1;
  while (p > 0) {
    const auto& above = t[static_cast<std::size_t>(p - 1)];
    // The score climbs only past entries it strictly beats, so a 90 at the same level lands below
    // an existing 90 at that level.
    if (s > above.score || (s == above.score && level > above.level)) {
      --p;
    } else {
      break;
    }
  }
  return p;
}

void insertScore(HighScoreTable& t, int p, std::int32_t s, int level) {
  // Entries shift down from the bottom and the last is dropped; entry p keeps its old name until
  // the caller sets a new one.
  for (int i = kHighScores - 1; i > p; --i) t[static_cast<std::size_t>(i)] = t[static_cast<std::size_t>(i - 1)];
  auto& e = t[static_cast<std::size_t>(p)];
  e.score = s;
  e.level = static_cast<std::int16_t>(level);
}

}  // namespace scurry
