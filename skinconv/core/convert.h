// Skin conversion for the Wheelrunner installation: raw 16-bit 5-6-5 pictures (".img") become
// 24-bit Windows bitmaps beside the tool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skinconv {

constexpr const char* kCaption = "Wheelrunner";
constexpr const char* kNoMemoryText = "Not enough memory. Installation not complete!";

// The message for a failure naming a file ("01.img", "01.skn", ...).
std::string errorText(std::string_view fileName);

// Bytes per result row: three per pixel, padded to a multiple of four.
std::uint64_t stride(std::uint32_t width);

enum class SourceCheck { Ok, TooShort, WrongSize, TooLarge };

// Checks a source's size against its header (width and height at offsets 0 and 2). TooLarge: the
// result would not fit the 32-bit size fields of a bitmap.
SourceCheck checkSource(std::uint64_t fileSize, std::uint16_t width, std::uint16_t height);

// Converts a whole source file image into the whole result file image (both headers and the
// bottom-up pixel rows). nullopt when the source is not a valid picture.
std::optional<std::vector<std::uint8_t>> convertImage(std::span<const std::uint8_t> source);

// The folder of the tool from its full path: everything up to and including the last '/'.
// A path without '/' gives an empty folder (names relative to the current directory).
std::string toolDirectory(std::string_view exePath);

struct RunResult {
  int exitCode = 0;     // 0 when all four pairs were converted, 1 after any failure
  std::string message;  // the failure text, empty on success
};

// Converts the four pairs in order in `dir` (with its trailing '/', or empty): each result is
// written crash-safely before its source is deleted, and the first failure ends the run. A pair
// whose source is gone and whose result is there was converted by an earlier run and is passed
// over. A failure's message is the installer's usual line, then a line saying what is wrong with
// which file, in which folder.
RunResult convertAll(const std::string& dir);

}  // namespace skinconv
