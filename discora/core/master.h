// The strongest computer player, "5 - Master": iterative deepening principal-variation search with
// a transposition table and an evaluation made for the 10 x 10 board, solving the rest of the game
// exactly once the empties allow it. It plays by the game's own rules (Position, the core's moves).
//
// A Master owns all its state, so each thread that searches keeps one of its own. To search on a
// worker thread: give it the position, a time budget and a stop flag; setting the flag from any
// thread ends the search within a few milliseconds, and the best move found so far comes back.
// A hint for the person is the same search for the side to move.
#pragma once

#include "core/bitboard.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace discora {

// A finished game scores this plus the final disc difference for the winner (minus it for the
// loser), far beyond anything the evaluation gives a position still in play.
constexpr int kWinScore = 1'000'000;

// Deep enough to solve the whole game from the start: each move fills one of the 96 free cells.
constexpr int kMaxSearchDepth = kCells - 4;

struct SearchLimits {
  std::chrono::milliseconds time{1000};  // budget of the whole search; zero: no time limit
  std::uint64_t nodes = 0;               // stops after about this many positions; zero: no limit
  int depth = kMaxSearchDepth;           // deepest iteration, in moves
  const std::atomic<bool>* stop = nullptr;
};

struct SearchResult {
  int move = kPass;  // a legal target, or kPass when the side to move has none
  int depth = 0;     // of the last iteration searched to the end (0: stopped before the first)
  std::uint64_t nodes = 0;
  // The rest of the game was searched to the end: score is the final disc difference.
  bool exact = false;
  // From the mover's side: the evaluation, or with exact the final disc difference (mover minus
  // opponent). Beyond kWinScore / 2 it is a win found before the solve, below -kWinScore / 2 a loss.
  int score = 0;
};

class Master {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // 16 MB: a million positions, more than a move at a few seconds fills.
  static constexpr std::size_t kDefaultTableBytes = std::size_t{16} << 20;

  // The clock is read only to keep the time budget; tests give one of their own, or no budget.
  explicit Master(std::size_t tableBytes = kDefaultTableBytes, Clock clock = std::chrono::steady_clock::now);

  SearchResult search(const Position& position, const SearchLimits& limits);

  // Forgets what earlier searches stored, so a new game starts from nothing.
  void newGame();

 private:
  struct TableEntry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    std::int8_t depth = -1;
    std::uint8_t bound = 0;
    std::uint8_t move = 0;  // the best cell plus one, zero for none
    std::uint8_t generation = 0;
  };
  struct Candidate {
    Bits turned;  // zero until worked out
    int cell;
    int order;
  };
  struct RootMove {
    int cell;
    int score;
  };

  int negamax(Bits own, Bits opp, bool redToMove, int depth, int alpha, int beta, int ply);
  int solveShallow(Bits own, Bits opp, bool redToMove, int alpha, int beta, bool passed);
  int searchRoot(Bits own, Bits opp, bool redToMove, int depth, std::vector<RootMove>& moves, int& bestIndex);
  int orderMoves(Bits own, Bits opp, Bits targets, int depth, int ply, int hashMove, Candidate* out) const;
  const TableEntry* probe(std::uint64_t key) const;
  void store(std::uint64_t key, int depth, int score, int bound, int move);
  bool counted();
  void poll();

  std::vector<TableEntry> table_;
  std::size_t tableMask_ = 0;
  Clock clock_;
  std::uint8_t generation_ = 0;

  std::array<std::array<int, 2>, 2 * kCells> killers_{};
  std::array<int, kCells> history_{};

  const SearchLimits* limits_ = nullptr;
  std::chrono::steady_clock::time_point deadline_{};
  std::uint64_t nodes_ = 0;
  bool stopped_ = false;
};

// Positions searched for a choice made without a clock: the same move on any machine, found in a
// few hundredths of a second.
constexpr std::uint64_t kChoiceNodes = 50'000;

// The Master's move within kChoiceNodes positions, from an empty table and reading no clock:
// level 5 of the game's ChooseTarget. kPass when the side to move has no move.
int masterChoice(const Position& position);

// The evaluation of a position still in play, from the side owning `own`, whose legal targets
// are `ownTargets`. Exposed for the tests and the benchmark.
int evaluate(Bits own, Bits opp, Bits ownTargets);

// A finished game's score for the side owning `own`: counts decide, equal counts go to red.
int finalScore(Bits own, Bits opp, bool ownIsRed);

}  // namespace discora
