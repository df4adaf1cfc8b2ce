// Reading, ranking, shifting and writing the hall-of-fame records.
#include "hall_of_fame.h"

#include "cp1252.h"
#include "game.h"
#include "platform/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace dice {
namespace {

// Record layout: byte 0 holds the name length and bytes 1..15 the name. Byte 16 holds the date
// length and bytes 17..26 the date. Bytes 28..31 hold the score, little-endian.
constexpr std::size_t kNameMax = 15;
constexpr std::size_t kDateMax = 10;

}  // namespace

std::string THighScore::Name() const {
  // The length byte is clamped, so a damaged length cannot read past the name field into the date.
  std::size_t n = std::min<std::size_t>(raw[0], kNameMax);
  return std::string(reinterpret_cast<const char*>(&raw[1]), n);
}

std::string THighScore::Date() const {
  std::size_t n = std::min<std::size_t>(raw[16], kDateMax);
  return std::string(reinterpret_cast<const char*>(&raw[17]), n);
}

std::int32_t THighScore::Score() const {
  // Little-endian. The top byte is widened to 32 bits before its shift into the sign position. For
  // example, E8 03 00 00 reads as 1000.
  std::uint32_t v = raw[28] | (raw[29] << 8) | (raw[30] << 16) | (static_cast<std::uint32_t>(raw[31]) << 24);
  return static_cast<std::int32_t>(v);
}

void THighScore::set(const std::string& nameCp1252, const std::string& date, std::int32_t score) {
  // Clearing first leaves every byte past the copied text zero. The name is cut to 15 bytes and
  // the date to 10.
  raw.fill(0);
  std::size_t n = std::min(nameCp1252.size(), kNameMax);
  raw[0] = static_cast<std::uint8_t>(n);
  std::memcpy(&raw[1], nameCp1252.data(), n);
  std::size_t d = std::min(date.size(), kDateMax);
  raw[16] = static_cast<std::uint8_t>(d);
  std::memcpy(&raw[17], date.data(), d);
  auto v = static_cast<std::uint32_t>(score);
  for (int i = 0; i < 4; ++i) raw[28 + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool readHallBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = "File not found";
    return false;
  }
  // errno is cleared so that the EACCES test below reflects this open alone.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file, ec)) {
    error = errno == EACCES ? "File access denied" : "File not found";
    return false;
  }
  // No writer makes a file anywhere near the limit; past it the file is damaged all the same, and
  // the table is in its first 320 bytes.
  bytes.resize(kHallReadLimit + 1);
  // A short read sets eof and fail but not bad, so a small file still succeeds, and gcount then
  // gives its true length.
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    error = "File not found";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

bool readHall(const std::filesystem::path& file, HallOfFame& hall, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!readHallBytes(file, bytes, error)) return false;
  // A file shorter than the table is reported as read beyond its end.
  if (!decodeHall(bytes, hall)) {
    error = "Read beyond end of file";
    return false;
  }
  return true;
}

bool decodeHall(std::span<const std::uint8_t> bytes, HallOfFame& hall) {
  // The table is copied record by record. Any bytes after it are kept in `tail` so that writeHall
  // puts them back unchanged. On a short input `hall` is left untouched.
  if (bytes.size() < kHallSize) return false;
  for (std::size_t k = 0; k < kHallPlaces; ++k)
    std::copy_n(bytes.begin() + static_cast<long>(k * kRecordSize), kRecordSize, hall.places[k].raw.begin());
  hall.tail.assign(bytes.begin() + static_cast<long>(kHallSize), bytes.end());
  return true;
}

namespace {

bool isText(const std::string& field) {
  // Control bytes and DEL are rejected. Bytes from 0x80 up count as Windows-1252 text.
  return std::none_of(field.begin(), field.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

}  // namespace

std::string asText(std::string text) {
  for (char& c : text)
    if (!isText(std::string(1, c))) c = '?';
  return text;
}

bool recordIsWhole(const THighScore& record) {
  // The length bytes are checked themselves, because Name and Date clamp them and would hide an
  // out-of-range length.
  return record.raw[0] <= kNameMax && record.raw[16] <= kDateMax && isText(record.Name()) && isText(record.Date());
}

bool hallIsWhole(const HallOfFame& hall) { return std::all_of(hall.places.begin(), hall.places.end(), recordIsWhole); }

std::string damagedRecordsText(const std::string& fileName) {
  return "Some records in " + fileName +
         " are damaged and are not shown. The table is mended when the next shoot out ends.";
}

// Whole records with a positive score are packed upward in their file order. The remaining places
// keep their default value. A trailing partial record and any tail are dropped. `kept` counts the
// records taken.
HallOfFame salvageHall(std::span<const std::uint8_t> bytes, int& kept) {
  HallOfFame hall;
  kept = 0;
  const std::size_t records = std::min<std::size_t>(bytes.size() / kRecordSize, kHallPlaces);
  for (std::size_t k = 0; k < records; ++k) {
    THighScore record;
    std::copy_n(bytes.begin() + static_cast<long>(k * kRecordSize), kRecordSize, record.raw.begin());
    if (recordIsWhole(record) && record.Score() > 0) hall.places[static_cast<std::size_t>(kept++)] = record;
  }
  return hall;
}

bool writeHall(const std::filesystem::path& file, const HallOfFame& hall, std::string& error) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kHallSize + hall.tail.size());
  for (const auto& rec : hall.places) bytes.insert(bytes.end(), rec.raw.begin(), rec.raw.end());
  bytes.insert(bytes.end(), hall.tail.begin(), hall.tail.end());
  // The file is written as the places in order, followed by the tail.
  return platform::saveFile(file, std::span<const std::uint8_t>(bytes), &error);
}

bool createHallIfMissing(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // exists reports false when the check itself fails, so a fresh table is then written.
  if (std::filesystem::exists(file, ec)) return true;
  return writeHall(file, HallOfFame{}, error);
}

int rankFor(const HallOfFame& hall, std::int32_t score) {
  int rank = 0;
  // The scan runs from place 10 up, so the last place beaten wins. With scores 900, 500, 300, a
  // score of 600 gets rank 2. A tie does not beat a place, and 0 means no place is beaten.
  for (int k = kHallPlaces; k >= 1; --k)
    if (hall.places[k - 1].Score() < score) rank = k;
  return rank;
}

void insertScore(HallOfFame& hall, int rank, const std::string& nameCp1252, const std::string& date,
                 std::int32_t score) {
  if (rank < 1 || rank > kHallPlaces) return;
  // Places from `rank` down move one step lower, and place 10 falls off.
  for (int k = kHallPlaces; k > rank; --k) hall.places[k - 1] = hall.places[k - 2];
  hall.places[rank - 1].set(nameCp1252, date, score);
}

std::string FormatScore(std::int32_t score) {
  std::string text = std::to_string(score);
  // The padding right-aligns the scores up to 99999; a negative score also gets two spaces.
  if (score < 1000) return std::string("  ").append(text);
  if (score <= 9999) return std::string(" ").append(text);
  return text;
}

std::vector<std::string> hallLines(const HallOfFame& hall) {
  std::vector<std::string> lines{"     SCORE     DATE      PLAYER", " "};
  for (int k = 1; k <= kHallPlaces; ++k) {
    const auto& rec = hall.places[k - 1];
    // Empty and damaged records are skipped, but the ones shown keep their own place numbers.
    if (rec.Score() <= 0 || !recordIsWhole(rec)) continue;
    std::string line;
    if (k < kHallPlaces) {
      line.append(" ").append(std::to_string(k)).append(". ").append(FormatScore(rec.Score()));
    } else {
      // "10." is one character wider than the other numbers, so this line has its own prefix and
      // an unpadded score.
      line.append("10.   ").append(std::to_string(rec.Score()));
    }
    line.append("  ").append(fromCp1252(rec.Date())).append("  ").append(fromCp1252(rec.Name()));
    lines.push_back(line);
  }
  return lines;
}

std::string formatHallDate(int year, int month, int day, const std::string& separator) {
  char buf[64];
  // The month comes first. The result is cut to 10 characters, so a one-character separator fits
  // exactly, while a longer separator cuts the end of the year.
  std::snprintf(buf, sizeof buf, "%02d%s%02d%s%04d", month, separator.c_str(), day, separator.c_str(), year);
  return std::string(buf).substr(0, kDateMax);
}

}  // namespace dice
