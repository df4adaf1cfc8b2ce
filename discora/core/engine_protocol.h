// The line protocol of discora-engine: a position and a player are set by lines of text, GO
// answers the player's move, and a few more lines play moves by the game's rules, so that a match
// between two engines can be refereed by a third.
#pragma once

#include "core/bitboard.h"
#include "core/game.h"
#include "core/master.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace discora {

constexpr int kMinPlainDepth = 1;
constexpr int kMaxPlainDepth = 10;
constexpr int kMaxTimeMs = 3'600'000;

struct EngineOptions {
  int level = 5;                // 1 Novice, 2 Easy, 3 Medium, 4 Hardest, 5 Master
  int plainDepth = 0;           // above zero: the plain reference player of that depth answers GO
  int timeMs = 1000;            // Master's budget for one GO
  std::uint64_t seed = 1;       // the random numbers of levels 1 to 4
  std::uint64_t nodeLimit = 0;  // when set, caps every search whatever TIME says (for the fuzzer)
  std::size_t tableBytes = Master::kDefaultTableBytes;
};

// One line read: what it asks and its arguments.
struct Command {
  enum class Kind { Empty, Position, New, Go, Level, Plain, Time, Play, Moves, Show, Result, Quit };
  Kind kind = Kind::Empty;
  Position position;  // Position
  int value = 0;      // Level: 1..5, Plain: the depth, Time: milliseconds, Play: a cell or kPass
};

// Reads one line (without its newline; a trailing carriage return is allowed). False, with the
// reason in `error`, for a line it cannot read.
bool parseCommand(std::string_view line, Command& out, std::string& error);

// The board of a POSITION line (100 characters of '.', 'B', 'R') and the side to move ('B' or 'R').
std::string positionLine(const Position& position);

// What the line just handled searched, for a log: Player::None unless it was a GO that searched.
struct GoReport {
  enum class Player { None, Computer, Master, Plain };
  Player player = Player::None;
  int level = 0;
  int depth = 0;
  std::uint64_t nodes = 0;
  bool exact = false;
  int score = 0;
};

// The random numbers of levels 1 to 4 in the tool: one stream from the seed, also where the game
// reseeds from the clock, so that a run with the same seed plays the same.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  void reseed() override {}
  double uniform() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

class EngineSession {
 public:
  explicit EngineSession(const EngineOptions& options = {});
  ~EngineSession();

  // Handles one input line and returns the answer without its newline: one line for GO and the
  // queries, "ERROR <why>" for a line it cannot read or carry out, nothing for the rest.
  std::string handle(std::string_view line);

  bool quitting() const { return quit_; }
  const Position& position() const { return position_; }
  const EngineOptions& options() const { return options_; }
  const GoReport& lastGo() const { return lastGo_; }

 private:
  int go();
  std::string play(int cell);

  EngineOptions options_;
  Position position_ = Position::start();
  SeededRandom random_;
  std::unique_ptr<Master> master_;  // made at the first GO that needs it
  GoReport lastGo_;
  bool quit_ = false;
};

}  // namespace discora
