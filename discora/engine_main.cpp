// discora-engine: the computer players of discora on standard input and output, one line at a
// time, for matches between them and for trying positions by hand.
#include "core/engine_protocol.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr const char* kHelp = R"(Usage: discora-engine [OPTION]...
Reads lines on standard input and answers GO and the queries with one line each.

Options:
  --level N        the computer player: 1 Novice, 2 Easy, 3 Medium, 4 Hardest, 5 Master (default 5)
  --plain-depth N  instead of a level, the plain reference player: alpha-beta N moves deep (1 to 10)
                   over corners, edges and mobility
  --time-ms T      Master's time for one move in milliseconds (default 1000)
  --seed S         seed of the random numbers of levels 1 to 4 (default: from the clock)
  --verbose        after each GO, a line on standard error: depth, positions searched, time
  --help           this text

Lines:
  POSITION <cells> <B|R>  the position: 100 cells row by row (cell = 10 * row + column), '.' empty,
                          'B' blue, 'R' red; then the side to move
  NEW                     the start position, blue to move
  GO                      answers MOVE <cell> for the side to move, or PASS when it has no move
  LEVEL <1-5>             the computer player, as --level
  LEVEL PLAIN <N>         the plain reference player, as --plain-depth
  TIME <ms>               as --time-ms
  PLAY <cell> | PLAY PASS plays a move by the game's rules; a side left without a move passes
  MOVES                   answers MOVES and the legal targets of the side to move
  SHOW                    answers the position as a POSITION line
  RESULT                  answers RESULT PLAYING, BLUE or RED, then blue's and red's discs; at the
                          end blue needs more discs than red, equal counts go to red
  QUIT                    ends
A line that cannot be read or carried out is answered ERROR and the reason.
)";

// The whole text must be one integer within [low, high]: "12x" fails because the parse stops
// before 'x', and out is left unchanged on failure.
bool readNumber(const char* text, long long low, long long high, long long& out) {
  const std::string_view s(text);
  long long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// Returns exit status 2, so main can return its value directly.
int usageError(const std::string& what) {
  std::fprintf(stderr, "discora-engine: %s (see --help)\n", what.c_str());
  return 2;
}

const char* playerName(discora::GoReport::Player p) {
  switch (p) {
    case discora::GoReport::Player::Computer: return "level";
    case discora::GoReport::Player::Master: return "master";
    case discora::GoReport::Player::Plain: return "plain";
    // None, and any value outside the enumeration, fall through to "none" after the switch.
    case discora::GoReport::Player::None: break;
  }
  return "none";
}

}  // namespace

int main(int argc, char** argv) {
  discora::EngineOptions options;
  // A seed that changes from run to run, used unless --seed gives one.
  options.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--verbose") {
      verbose = true;
      continue;
    }
    // Only these four take a value, so a stray word, or a value without its option, is refused
    // here.
    if (arg != "--level" && arg != "--plain-depth" && arg != "--time-ms" && arg != "--seed")
      return usageError("unknown option '" + std::string(arg) + "'");
    // Each value is the next argument, and i is moved past it.
    if (i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
    long long value = 0;
    const char* text = argv[++i];
    if (arg == "--level") {
      if (!readNumber(text, 1, 5, value)) return usageError("--level is 1 to 5");
      options.level = static_cast<int>(value);
      // --level clears any earlier --plain-depth, so "--plain-depth 3 --level 2" ends with
      // plainDepth 0 and level 2.
      options.plainDepth = 0;
    } else if (arg == "--plain-depth") {
      if (!readNumber(text, discora::kMinPlainDepth, discora::kMaxPlainDepth, value))
        return usageError("--plain-depth is 1 to 10");
      options.plainDepth = static_cast<int>(value);
    } else if (arg == "--time-ms") {
      if (!readNumber(text, 1, discora::kMaxTimeMs, value)) return usageError("--time-ms is 1 to 3600000");
      options.timeMs = static_cast<int>(value);
    } else {
      // Negative seeds are refused, so seeds run from 0 to the largest long long.
      if (!readNumber(text, 0, std::numeric_limits<long long>::max(), value))
        return usageError("--seed is a whole number");
      options.seed = static_cast<std::uint64_t>(value);
    }
  }

  discora::EngineSession session(options);
  std::string line;
  // QUIT is checked before each read, so no line after it is read; end of input also ends the
  // loop.
  while (!session.quitting() && std::getline(std::cin, line)) {
    // Taken before handle, so the reported milliseconds cover the whole line, including any search
    // and the writing of its reply.
    const auto started = std::chrono::steady_clock::now();
    const std::string reply = session.handle(line);
    // An empty reply prints nothing; each answer is flushed at once so a program reading the pipe
    // gets it without waiting for a full buffer.
    if (!reply.empty()) {
      std::fputs(reply.c_str(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    }
    const discora::GoReport& go = session.lastGo();
    if (verbose && go.player != discora::GoReport::Player::None) {
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
      // nodes is cast to unsigned long long to match %llu whatever type uint64_t is.
      std::fprintf(stderr, "info player %s depth %d nodes %llu exact %d score %d ms %lld\n", playerName(go.player),
                   go.depth, static_cast<unsigned long long>(go.nodes), go.exact ? 1 : 0, go.score,
                   static_cast<long long>(ms));
    }
  }
  return 0;
}
