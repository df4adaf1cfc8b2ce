// "scores.dat": ten 32-byte THighScore records, best first, no header.
//
//   0  1  Name length (0..15)      16 1  Date length (0..10)     28 4  Score, signed LE
//   1 15  Name, Windows-1252       17 10 Date "mm/dd/yyyy"       27 1  padding
//
// Records are kept as their raw bytes, so moving one down the table keeps every byte of it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dice {

inline constexpr int kHallPlaces = 10;
inline constexpr std::size_t kRecordSize = 32;
inline constexpr std::size_t kHallSize = kHallPlaces * kRecordSize;

struct THighScore {
  std::array<std::uint8_t, kRecordSize> raw{};

  std::string Name() const;  // Windows-1252 bytes, at most 15 whatever the length byte says
  std::string Date() const;  // at most 10 bytes
  std::int32_t Score() const;
  void set(const std::string& nameCp1252, const std::string& date, std::int32_t score);
};

struct HallOfFame {
  std::array<THighScore, kHallPlaces> places{};
  std::vector<std::uint8_t> tail;  // whatever follows the ten records in the file, kept as is
};

// Takes the ten records (and the tail) from a file image; false when it is shorter than 320 bytes.
bool decodeHall(std::span<const std::uint8_t> bytes, HallOfFame& hall);

// Whether the game can have written the record: its name and date fit their fields and hold text
// (no control characters). The bytes beyond the two lengths carry no meaning and are not looked at.
bool recordIsWhole(const THighScore& record);

// Whether every one of the ten records is whole.
bool hallIsWhole(const HallOfFame& hall);

// The text with each control character (a pasted tab, say) as '?': what a record may hold.
std::string asText(std::string text);

// What the hall window says when records of the file are left out.
std::string damagedRecordsText(const std::string& fileName);

// The table that can still be read from a damaged file image: its whole records that hold a score,
// in their order, then empty places; no tail. `kept` says how many records were carried over.
HallOfFame salvageHall(std::span<const std::uint8_t> bytes, int& kept);

// Reads the file's bytes, at most kHallReadLimit of them. On failure returns false with the I/O
// error text the game shows: "File not found" or "File access denied".
inline constexpr std::size_t kHallReadLimit = 1u << 20;
bool readHallBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& error);

// Reads the ten records. On failure returns false with the I/O error text the game shows:
// "File not found", "File access denied" or "Read beyond end of file".
bool readHall(const std::filesystem::path& file, HallOfFame& hall, std::string& error);

// Writes the ten records (and any tail the file had) crash-safely.
bool writeHall(const std::filesystem::path& file, const HallOfFame& hall, std::string& error);

// Creates the file with ten empty records when it does not exist.
bool createHallIfMissing(const std::filesystem::path& file, std::string& error);

// The place 1..10 a score takes (below any equal score), or 0 when it does not qualify.
int rankFor(const HallOfFame& hall, std::int32_t score);

// Moves places rank..9 one down (place 10 drops out) and fills place `rank`.
void insertScore(HallOfFame& hall, int rank, const std::string& nameCp1252, const std::string& date,
                 std::int32_t score);

// The lines of the hall-of-fame window, in UTF-8; a record that is not whole is left out.
std::vector<std::string> hallLines(const HallOfFame& hall);

// Today's date for a record: "mm/dd/yyyy" with the given separator, cut to 10 bytes.
std::string formatHallDate(int year, int month, int day, const std::string& separator);

}  // namespace dice
