// The ten best games (scurry.dat: ten 28-byte little-endian entries, best first).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace scurry {

inline constexpr int kHighScores = 10;
inline constexpr int kEntryBytes = 28;
inline constexpr int kTableBytes = kHighScores * kEntryBytes;  // 280
inline constexpr int kNameBytes = 22;
inline constexpr int kMaxNameChars = 18;

struct HighScoreEntry {
  // The bytes as stored: a name ends at its first zero byte or after all 22 bytes.
  std::array<char, kNameBytes> name{};
  std::int16_t level = 0;  // level index at which the game ended
  std::int32_t score = 0;

  std::string_view nameText() const;
  // Stores at most 18 characters followed by zeros.
  void setName(std::string_view text);
};

using HighScoreTable = std::array<HighScoreEntry, kHighScores>;

// Entry i has score 100 − 10 i, level 0 and the name "nobody".
HighScoreTable defaultTable();
// Scores falling (levels falling among equal scores), no negative score, levels 0 ... 100.
bool tableIsValid(const HighScoreTable& table);

// The table from the first 280 bytes; nullopt when fewer came. No validity check.
std::optional<HighScoreTable> decodeTable(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kTableBytes> encodeTable(const HighScoreTable& table);

// Reads a whole table from the file, without the validity check; nullopt unless all 280 bytes came.
std::optional<HighScoreTable> readTable(const std::filesystem::path& file);
// Replaces the file crash-safely; on failure the old file stays and false is returned.
bool saveTable(const std::filesystem::path& file, const HighScoreTable& table);

// Where a score S reached at level index L goes: 0 ... 9, or nullopt when it does not qualify.
std::optional<int> scorePosition(const HighScoreTable& table, std::int32_t score, int levelIndex);
// Moves the entries from `position` down by one place (the last is lost) and gives the entry
// there the new score and level; its name is set once the player has typed one.
void insertScore(HighScoreTable& table, int position, std::int32_t score, int levelIndex);

}  // namespace scurry
