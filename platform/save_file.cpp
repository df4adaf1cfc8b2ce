// Crash-safe file replacement and little-endian readers.
#include "save_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Formats `what` with the text of the current errno into `error`, if given, and always returns
// false so callers can return its result directly; errno must still hold the failure's code when
// it is called.
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

SafeFileWriter::SafeFileWriter(const std::filesystem::path& target) : target_(target), dir_(target.parent_path()) {
  if (dir_.empty()) dir_ = ".";
  std::string name(".");  // appended, not "." + ...: GCC 12 warns wrongly about that form
  name += target.filename().string();
  name += ".XXXXXX";
  temp_ = (dir_ / name).string();
  // mkstemp replaces the six X's in place, which is why temp_ must be a writable buffer, and
  // creates a new file there. For "save/game.ini" the name is "save/.game.ini.XXXXXX", so the
  // temporary sits in the target's folder.
  fd_ = ::mkstemp(temp_.data());
  // An empty temp_ tells commit() that no temporary exists. The errno is stored now, because later
  // calls overwrite it.
  if (fd_ < 0) {
    errno_ = errno;
    failed_ = true;
    temp_.clear();
    return;
  }
  // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    ::fchmod(fd_, st.st_mode & 07777);
  } else {
    // The umask can only be read by setting it, so it is set to zero and restored at once. With
    // umask 022 the file gets 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
  }
}

// After a successful commit fd_ is -1 and temp_ is empty, so nothing is removed. Otherwise the
// temporary is closed and deleted.
SafeFileWriter::~SafeFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool SafeFileWriter::write(const void* data, std::size_t size) {
  if (!ok()) return false;
  auto p = static_cast<const std::uint8_t*>(data);
  // ::write may take fewer bytes than asked, so the loop advances by what it took. A call
  // interrupted by a signal is retried.
  while (size > 0) {
    ssize_t w = ::write(fd_, p, size);
    if (w < 0) {
      if (errno == EINTR) continue;
      errno_ = errno;
      failed_ = true;
      return false;
    }
    p += w;
    size -= static_cast<std::size_t>(w);
  }
  return true;
}

bool SafeFileWriter::fail(std::string* error, const std::string& what) {
  // The errno of the first failure wins, so a failed write is reported in place of a later step's
  // code.
  if (errno_ == 0) errno_ = errno;
  failed_ = true;
  errno = errno_;
  return platform::fail(error, what);
}

bool SafeFileWriter::commit(std::string* error) {
  if (temp_.empty()) {
    errno = errno_;
    return platform::fail(error, "cannot create a temporary file in " + dir_.string());
  }
  // The data is fsynced before the rename, so a crash leaves either the old file or the new one
  // whole.
  if (failed_ || ::fsync(fd_) != 0) return fail(error, "cannot write " + target_.string());
  const int fd = fd_;
  // fd_ is cleared before close so the destructor never closes it twice. temp_ still names the
  // file, so a failure here or in rename unlinks it.
  fd_ = -1;
  if (::close(fd) != 0) return fail(error, "cannot write " + target_.string());
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(error, "cannot replace " + target_.string());
  // The name now belongs to the target, so the destructor must not unlink it. A failed folder
  // fsync is ignored, because the file is already replaced.
  temp_.clear();
  // The rename is only durable once the folder itself reaches the disk.
  int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool saveFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string* error) {
  SafeFileWriter out(target);
  // A failed write sets failed_, and commit reports it.
  out.write(bytes.data(), bytes.size());
  return out.commit(error);
}

bool saveFile(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  return saveFile(
      target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
}

std::filesystem::path damagedCopyPath(const std::filesystem::path& file) {
  std::filesystem::path copy = file;
  copy += ".damaged";
  return copy;
}

DamagedCopy keepDamagedCopy(const std::filesystem::path& file) {
  std::error_code ec;
  // When exists fails with an error, the code goes on, and the open below decides.
  if (!std::filesystem::exists(file, ec) && !ec) return DamagedCopy::NothingToKeep;
  std::ifstream in(file, std::ios::binary);
  if (!in) return DamagedCopy::Failed;
  // In pieces: whatever lies there, however large, is copied whole and crash-safely.
  SafeFileWriter out(damagedCopyPath(file));
  std::array<char, 65536> piece;
  while (in && out.ok()) {
    in.read(piece.data(), piece.size());
    // The last read is short and sets eof and fail, but gcount still counts the bytes it got.
    if (in.gcount() > 0) out.write(piece.data(), static_cast<std::size_t>(in.gcount()));
  }
  // Stopping before eof means the copy failed, not that the input ended.
  if (in.bad() || !in.eof()) return DamagedCopy::Failed;
  return out.commit() ? DamagedCopy::Kept : DamagedCopy::Failed;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file, std::size_t maxSize) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxSize) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may have grown since fstat, so the limit is checked again while reading.
    if (out.size() + static_cast<std::size_t>(n) > maxSize) {
      ::close(fd);
      return std::nullopt;
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

void LeReader::bytes(void* dst, std::size_t n) {
  auto* d = static_cast<std::uint8_t*>(dst);
  for (std::size_t i = 0; i < n; ++i) d[i] = u8();
}

void LeReader::skip(std::size_t n) {
  // Like reading, skipping past the end clears ok_ and leaves the position at the end.
  if (n > remaining()) {
    ok_ = false;
    pos_ = in_.size();
  } else {
    pos_ += n;
  }
}

}  // namespace platform
