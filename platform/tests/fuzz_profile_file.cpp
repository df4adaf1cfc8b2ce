// Fuzzes profile parsing and one-key rewriting on the text in memory, with the keys of the
// programs' settings files: a written key reads back, every other key keeps its value.
#include "platform/profile_file.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Each case pairs a section and a key to look up or write in the fuzzed text.
struct Key {
  const char* section;
  const char* key;
};
// Two entries differ only in the case of their section names, so lookups and the rewrite are
// checked against a section written in another case.
constexpr Key kKeys[] = {{"Options", "MinBet"},
                         {"Betting", "ComeOut"},
                         {"Options", "Sounds"},
                         {"OPTIONS", "so_length"},
                         {"Betting", "PointOf10"}};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

bool sameKey(const Key& a, const Key& b) {
  // Folds ASCII case by OR-ing 0x20 into each byte, which is enough for these fixed keys of
  // letters and an underscore.
  auto eq = [](std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if ((x[i] | 0x20) != (y[i] | 0x20)) return false;
    return true;
  };
  return eq(a.section, b.section) && eq(a.key, b.key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<std::string> before[kKeyCount];
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    before[i] = platform::profileFindValue(text, kKeys[i].section, kKeys[i].key);
    // Runs each value found through the number parser; the result is thrown away.
    if (before[i]) (void)platform::parseProfileInt(*before[i]);
  }
  // The input size picks the key to write, so over many inputs every key gets written, e.g. size 7
  // gives 7 % 5 = 2, "Options"/"Sounds".
  const Key& written = kKeys[size % kKeyCount];
  const std::string after = platform::profileWithValue(text, written.section, written.key, "-0x7B");
  if (platform::profileFindValue(after, written.section, written.key) != std::optional<std::string>("-0x7B"))
    std::abort();
  // Every key other than the written one must read back exactly as it did before the write, found
  // or not.
  for (std::size_t i = 0; i < kKeyCount; ++i)
    if (!sameKey(kKeys[i], written) && platform::profileFindValue(after, kKeys[i].section, kKeys[i].key) != before[i])
      std::abort();
  return 0;
}
