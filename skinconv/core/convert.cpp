// The conversion and the four-pair run.
#include "convert.h"

#include "platform/save_file.h"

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
constexpr Pair kPairs[] = {
    {"01.img", "01.skn"}, {"02.img", "02.skn"}, {"03.img", "03.skn"}, {"back.img", "back.wrk"}};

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

// Result pixels from source pixels (rows top-down, no padding) into a zeroed buffer.
void convertPixels(const std::uint8_t* src, std::uint32_t width, std::uint32_t height, std::uint8_t* dst) {
  const std::uint64_t rowBytes = stride(width);
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint8_t* in = src + std::uint64_t{height - 1 - r} * width * 2;
    std::uint8_t* out = dst + std::uint64_t{r} * rowBytes;
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned w = in[0] | (in[1] << 8);
      out[0] = static_cast<std::uint8_t>((w & 0x1F) << 3);
      out[1] = static_cast<std::uint8_t>(((w >> 5) & 0x3F) << 2);
      out[2] = static_cast<std::uint8_t>((w >> 11) << 3);
      in += 2;
      out += 3;
    }
  }
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) ::close(fd_); }
  int get() const { return fd_; }
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool readAll(int fd, std::uint8_t* p, std::uint64_t n) {
  while (n > 0) {
    ssize_t got = ::read(fd, p, n > (1u << 30) ? (1u << 30) : static_cast<std::size_t>(n));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::uint64_t>(got);
  }
  return true;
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
  std::vector<std::uint8_t> out(kHeaderBytes + stride(width) * height, 0);
  writeHeaders(out.data(), width, height);
  convertPixels(source.data() + 8, width, height, out.data() + kHeaderBytes);
  return out;
}

std::string toolDirectory(std::string_view exePath) {
  const std::size_t slash = exePath.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(exePath.substr(0, slash + 1));
}

RunResult convertAll(const std::string& dir) {
  for (const Pair& pair : kPairs) {
    const std::string sourcePath = dir + pair.source;
    const RunResult failSource{1, errorText(pair.source)};
    const RunResult failResult{1, errorText(pair.result)};

    Fd fd(::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return failSource;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return failSource;
    const auto fileSize = static_cast<std::uint64_t>(st.st_size);
    if (fileSize < 10) return failSource;
    std::uint8_t header[8];
    if (!readAll(fd.get(), header, 8)) return failSource;
    const std::uint16_t width = static_cast<std::uint16_t>(header[0] | (header[1] << 8));
    const std::uint16_t height = static_cast<std::uint16_t>(header[2] | (header[3] << 8));
    if (checkSource(fileSize, width, height) != SourceCheck::Ok) return failSource;

    std::vector<std::uint8_t> pixels, result;
    try {
      pixels.resize(fileSize - 8);
      result.assign(kHeaderBytes + stride(width) * height, 0);
    } catch (const std::bad_alloc&) {
      return {1, kNoMemoryText};
    }
    if (!readAll(fd.get(), pixels.data(), pixels.size())) return failSource;
    if (!fd.close()) return failSource;

    writeHeaders(result.data(), width, height);
    convertPixels(pixels.data(), width, height, result.data() + kHeaderBytes);
    pixels = {};

    // The result reaches the disk before the source goes, so a failure never loses the picture.
    if (!platform::saveFile(dir + pair.result, std::span<const std::uint8_t>(result))) return failResult;
    if (::unlink(sourcePath.c_str()) != 0) return failSource;
  }
  return {0, {}};
}

}  // namespace skinconv
