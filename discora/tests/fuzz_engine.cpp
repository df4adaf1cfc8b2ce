// Fuzzes discora-engine's lines: the input, cut into lines, goes to one session as the tool feeds
// it. Every answer is one line, and every move answered to GO is legal where it was asked.
#include "core/engine_protocol.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  discora::EngineOptions options;
  options.seed = 1;
  // Whatever TIME asks, a GO stays short; the table stays small so that each input starts quickly.
  options.nodeLimit = 200;
  options.tableBytes = 1 << 16;
  discora::EngineSession session(options);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty() && !session.quitting()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    const discora::Position before = session.position();
    const std::string reply = session.handle(line);
    if (reply.find('\n') != std::string::npos) std::abort();
    if (reply.rfind("MOVE ", 0) == 0) {
      int cell = -1;
      const auto [rest, ec] = std::from_chars(reply.data() + 5, reply.data() + reply.size(), cell);
      if (ec != std::errc() || rest != reply.data() + reply.size() || cell < 0 || cell >= discora::kCells ||
          !(before.targets() & discora::bitOf(cell)))
        std::abort();
    } else if (reply == "PASS") {
      if (before.targets()) std::abort();
    }
  }
  return 0;
}
