// The conversion and the four-pair run.
#include "convert.h"

#include "platform/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace skinconv {
namespace {

constexpr std::uint32_t kHeaderBytes = 54;

struct Pair {
  const char* source;
  const char* result;
};
constexpr Pair kPairs[] = {{"01.img", "01.skn"}, {"02.img", "02.skn"}, {"03.img", "03.skn"}, {"back.img", "back.wrk"}};

void writeHeaders(std::uint8_t* out, std::uint32_t width, std::uint32_t height) {
  const std::uint64_t fileSize = stride(width) * height + kHeaderBytes;
  const std::uint64_t imageSize = std::uint64_t{width} * height * 3;
  std::vector<std::uint8_t> h;
  h.reserve(kHeaderBytes);
  platform::LeWriter w(h);
  w.u16(19778);  // "BM"
  w.u32(static_cast<std::uint32_t>(fileSize));
  w.u16(0);
  w.u16(0);
  w.u32(kHeaderBytes);
  w.u32(40);
  w.u32(width);
  w.u32(height);
  w.u16(1);
  w.u16(24);
  w.u32(0);
  // The old installer wrote the unpadded size here; readers use the rows, so keep it.
  w.u32(static_cast<std::uint32_t>(imageSize));
  w.zeros(16);
  std::copy(h.begin(), h.end(), out);
}

// One row: 5-6-5 words in, blue, green, red out, then the row's zero padding.
void convertRow(const std::uint8_t* in, std::uint32_t width, std::uint8_t* out, std::uint64_t rowBytes) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const unsigned w = in[2 * x] | (in[2 * x + 1] << 8);
    out[3 * x] = static_cast<std::uint8_t>((w & 0x1F) << 3);
    out[3 * x + 1] = static_cast<std::uint8_t>(((w >> 5) & 0x3F) << 2);
    out[3 * x + 2] = static_cast<std::uint8_t>((w >> 11) << 3);
  }
  for (std::uint64_t i = std::uint64_t{width} * 3; i < rowBytes; ++i) out[i] = 0;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool preadAll(int fd, std::uint8_t* p, std::uint64_t n, std::uint64_t at) {
  while (n > 0) {
    ssize_t got = ::pread(fd, p, n > (1u << 30) ? (1u << 30) : static_cast<std::size_t>(n), static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::uint64_t>(got);
    at += static_cast<std::uint64_t>(got);
  }
  return true;
}

// About this many source bytes are converted at a time: the buffers stay in the cache and the
// memory used does not grow with the picture.
constexpr std::uint64_t kBlockBytes = 128u << 10;

enum class Step { Done, SourceFailed, ResultFailed, NoMemory };

// Streams one picture into its result: blocks of source rows from the bottom up, each converted
// and appended, then the result put in place crash-safely.
Step convertFile(int sourceFd, std::uint32_t width, std::uint32_t height, const std::string& resultPath) {
  const std::uint64_t rowIn = std::uint64_t{width} * 2, rowOut = stride(width);
  const std::uint32_t rowsPerBlock =
      static_cast<std::uint32_t>(std::max<std::uint64_t>(1, std::min<std::uint64_t>(height, kBlockBytes / rowIn)));
  std::vector<std::uint8_t> in, out;
  try {
    in.resize(rowsPerBlock * rowIn);
    out.resize(std::max<std::uint64_t>(kHeaderBytes, rowsPerBlock * rowOut));
  } catch (const std::bad_alloc&) {
    return Step::NoMemory;
  }
  platform::SafeFileWriter result(resultPath);
  writeHeaders(out.data(), width, height);
  if (!result.write(out.data(), kHeaderBytes)) return Step::ResultFailed;
  for (std::uint32_t done = 0; done < height;) {
    const std::uint32_t rows = std::min(rowsPerBlock, height - done);
    // Result rows done .. done + rows - 1 are source rows height - 1 - done down to height - done - rows.
    const std::uint32_t firstSourceRow = height - done - rows;
    if (!preadAll(sourceFd, in.data(), rows * rowIn, 8 + firstSourceRow * rowIn)) return Step::SourceFailed;
    for (std::uint32_t i = 0; i < rows; ++i)
      convertRow(in.data() + (rows - 1 - i) * rowIn, width, out.data() + i * rowOut, rowOut);
    if (!result.write(out.data(), rows * rowOut)) return Step::ResultFailed;
    done += rows;
  }
  return result.commit() ? Step::Done : Step::ResultFailed;
}

}  // namespace

std::string errorText(std::string_view fileName) {
  return "Error in file " + std::string(fileName) + ". Installation not complete!";
}

std::uint64_t stride(std::uint32_t width) { return std::uint64_t{width} * 3 + (width % 4); }

SourceCheck checkSource(std::uint64_t fileSize, std::uint16_t width, std::uint16_t height) {
  if (fileSize < 10) return SourceCheck::TooShort;
  if (fileSize != std::uint64_t{width} * height * 2 + 8) return SourceCheck::WrongSize;
  if (stride(width) * height + kHeaderBytes > 0xFFFFFFFFull) return SourceCheck::TooLarge;
  return SourceCheck::Ok;
}

std::optional<std::vector<std::uint8_t>> convertImage(std::span<const std::uint8_t> source) {
  if (source.size() < 10) return std::nullopt;
  const std::uint16_t width = static_cast<std::uint16_t>(source[0] | (source[1] << 8));
  const std::uint16_t height = static_cast<std::uint16_t>(source[2] | (source[3] << 8));
  if (checkSource(source.size(), width, height) != SourceCheck::Ok) return std::nullopt;
  const std::uint64_t rowBytes = stride(width);
  std::vector<std::uint8_t> out(kHeaderBytes + rowBytes * height);
  writeHeaders(out.data(), width, height);
  for (std::uint32_t r = 0; r < height; ++r)  // bottom-up: the last source row comes first
    convertRow(source.data() + 8 + std::uint64_t{height - 1 - r} * width * 2, width,
               out.data() + kHeaderBytes + r * rowBytes, rowBytes);
  return out;
}

std::string toolDirectory(std::string_view exePath) {
  const std::size_t slash = exePath.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(exePath.substr(0, slash + 1));
}

RunResult convertAll(const std::string& dir) {
  const std::string folder = dir.empty() ? std::string("the current folder") : dir;
  const auto fail = [&](const char* name, const std::string& why) {
    return RunResult{1, errorText(name) + "\n" + name + why + folder + "."};
  };
  for (const Pair& pair : kPairs) {
    const std::string sourcePath = dir + pair.source;
    RunResult unreadable = fail(pair.source, " cannot be read in ");
    RunResult damaged = fail(pair.source, " is damaged (its size does not fit its picture) in ");

    Fd fd(::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
      // A run that stopped at a later pair has already converted this one and deleted its source:
      // a run after the mend goes on from where that one stopped.
      struct stat result {};
      if (errno == ENOENT && ::stat((dir + pair.result).c_str(), &result) == 0 && S_ISREG(result.st_mode)) continue;
      return errno == ENOENT ? fail(pair.source, " is missing from ") : unreadable;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return unreadable;
    const auto fileSize = static_cast<std::uint64_t>(st.st_size);
    if (fileSize < 10) return damaged;
    std::uint8_t header[8];
    if (!preadAll(fd.get(), header, 8, 0)) return unreadable;
    const std::uint16_t width = static_cast<std::uint16_t>(header[0] | (header[1] << 8));
    const std::uint16_t height = static_cast<std::uint16_t>(header[2] | (header[3] << 8));
    if (checkSource(fileSize, width, height) != SourceCheck::Ok) return damaged;

    switch (convertFile(fd.get(), width, height, dir + pair.result)) {
      case Step::Done: break;
      case Step::SourceFailed: return unreadable;
      case Step::ResultFailed: return fail(pair.result, " cannot be written in ");
      case Step::NoMemory: return {1, kNoMemoryText};
    }
    if (!fd.close()) return unreadable;
    // The result reached the disk before the source goes, so a failure never loses the picture.
    if (::unlink(sourcePath.c_str()) != 0) return fail(pair.source, " cannot be deleted in ");
  }
  return {0, {}};
}

}  // namespace skinconv
