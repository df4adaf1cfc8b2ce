// Crash-safe whole-file replacement, whole-file reading, and little-endian record fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces the whole file: writes a temporary file in the same folder, flushes and fsyncs it,
// renames it over the target and fsyncs the folder. On any failure the old file is left as it
// was, the temporary is removed, false is returned and `error` (if given) says why.
bool saveFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool saveFile(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

// The same replacement for a file written in pieces: the pieces go to a temporary beside the
// target, and commit() flushes, fsyncs and renames it over the target and fsyncs the folder. A
// writer destroyed without a successful commit removes its temporary and leaves the target as it
// was.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(const std::filesystem::path& target);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // False once anything failed (the temporary could not be made, a write failed).
  bool ok() const { return fd_ >= 0 && !failed_; }
  bool write(const void* data, std::size_t size);
  bool commit(std::string* error = nullptr);

 private:
  bool fail(std::string* error, const std::string& what);

  std::filesystem::path target_, dir_;
  std::string temp_;
  int fd_ = -1;
  int errno_ = 0;  // of the first failure
  bool failed_ = false;
};

// A damaged file's bytes are kept beside it, as FILE.damaged, before a fresh one replaces it; only
// the newest damage is kept.
std::filesystem::path damagedCopyPath(const std::filesystem::path& file);
enum class DamagedCopy {
  NothingToKeep,  // there is no file (a dangling link counts as none)
  Kept,           // FILE.damaged now holds exactly its bytes (an older copy is replaced)
  Failed,         // it could not be read or the copy not written: nothing was changed
};
DamagedCopy keepDamagedCopy(const std::filesystem::path& file);

// Reads a whole regular file of at most maxSize bytes; nullopt when it cannot be opened or read,
// or is larger than maxSize.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file, std::size_t maxSize = 64u << 20);

// Appends little-endian fields to a byte buffer.
class LeWriter {
 public:
  explicit LeWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16(std::uint16_t v) {
    u8(v & 0xFF);
    u8(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void bytes(const void* data, std::size_t n) {
    // Byte by byte: a range insert makes g++ 12 warn falsely about overflowing the buffer.
    auto p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) out_.push_back(p[i]);
  }
  void zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads little-endian fields from a byte span. Reading past the end yields zeros and clears
// ok(), so a short record is detected once, after all its fields are read.
class LeReader {
 public:
  explicit LeReader(std::span<const std::uint8_t> in) : in_(in) {}
  std::uint8_t u8() {
    if (pos_ >= in_.size()) {
      ok_ = false;
      return 0;
    }
    return in_[pos_++];
  }
  std::uint16_t u16() {
    std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
  }
  std::uint32_t u32() {
    std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
  }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  // Copies n bytes into dst (zero-filling whatever is missing).
  void bytes(void* dst, std::size_t n);
  void skip(std::size_t n);
  std::size_t pos() const { return pos_; }
  std::size_t remaining() const { return pos_ < in_.size() ? in_.size() - pos_ : 0; }
  bool ok() const { return ok_; }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace platform
