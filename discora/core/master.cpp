// The Master's search: iterative deepening, principal-variation search over the transposition
// table, fastest-first move ordering, and an exact solve once the search reaches the last move.
#include "core/master.h"

#include <algorithm>
#include <bit>

namespace discora {
namespace {

constexpr int kInfinity = 2 * kWinScore;

// Below this many empties an exact search needs neither the table nor the ordering's cost.
constexpr int kShallowEmpties = 6;

// From this depth up, moves are ordered by the replies they leave the opponent; nearer the
// leaves the cheaper corner, killer and history order is worth more than it costs.
constexpr int kFastestFirstDepth = 4;

// The next iteration would take several times the last one: past half the budget it is left out.
constexpr int kStartNextPercent = 50;

// Searching a few moves short of the end costs about what the exact solve does, so the search
// goes straight to the solve from there.
constexpr int kSolveJump = 3;

// How often the stop flag and the clock are read: at a few million positions a second, about
// every tenth of a millisecond.
constexpr std::uint64_t kPollMask = 255;

// History counts are halved before they could overflow.
constexpr int kHistoryCeiling = 1 << 24;

enum Bound : std::uint8_t { kUpper = 1, kLower = 2, kExactBound = 3 };

constexpr Bits cells(std::initializer_list<int> list) {
  Bits b = 0;
  for (int c : list) b |= bitOf(c);
  return b;
}

// Per corner: the corner, the diagonal square beside it (X) and the two edge squares beside it (C).
struct CornerSquares {
  Bits corner;
  Bits x;
  Bits c;
};
constexpr std::array<CornerSquares, 4> kCornerSquares{{
    {bitOf(0), bitOf(11), cells({1, 10})},
    {bitOf(9), bitOf(18), cells({8, 19})},
    {bitOf(90), bitOf(81), cells({80, 91})},
    {bitOf(99), bitOf(88), cells({89, 98})},
}};

// Weights of the evaluation, in hundredths of a move of mobility.
constexpr int kCornerWeight = 800;
constexpr int kXSquareWeight = -350;  // beside an empty corner, it gives the corner away
constexpr int kCSquareWeight = -120;
constexpr int kEdgeWeight = 15;
constexpr int kStableWeight = 120;  // edge discs anchored on an own corner can never turn
constexpr int kMobilityWeight = 100;
constexpr int kFrontierWeight = 45;  // empty squares beside the other side's discs
constexpr int kParityWeight = 60;    // the side that fills the last square
constexpr int kLateDiscs = 24;       // with fewer empties, the disc count starts to matter
constexpr int kDiscWeight = 6;       // per disc and per empty below kLateDiscs

// How promising a square is before any search, for the move order: corners first, then the rest
// of the edges, the middle, the second ring, and last the squares beside the corners.
constexpr std::array<int, kCells> kSquareOrder = [] {
  std::array<int, kCells> w{};
  for (int i = 0; i < kCells; ++i) {
    const int r = i / 10, c = i % 10;
    const bool edgeRow = r == 0 || r == 9, edgeCol = c == 0 || c == 9;
    const bool nearRow = r <= 1 || r >= 8, nearCol = c <= 1 || c >= 8;
    if (edgeRow && edgeCol)
      w[static_cast<std::size_t>(i)] = 6;
    else if (nearRow && nearCol)
      w[static_cast<std::size_t>(i)] = (edgeRow || edgeCol) ? 1 : 0;
    else if (edgeRow || edgeCol)
      w[static_cast<std::size_t>(i)] = 4;
    else if (r == 1 || r == 8 || c == 1 || c == 8)
      w[static_cast<std::size_t>(i)] = 2;
    else
      w[static_cast<std::size_t>(i)] = 3;
  }
  return w;
}();

int squareOrder(int cell) { return kSquareOrder[static_cast<std::size_t>(cell)]; }

// Discs of the owner of `own` on the edges that run unbroken from a corner it holds.
Bits stableEdgeDiscs(Bits own) {
  struct Walk {
    int corner, step;
  };
  static constexpr Walk kWalks[] = {{0, 1}, {0, 10}, {9, -1}, {9, 10}, {90, 1}, {90, -10}, {99, -1}, {99, -10}};
  Bits stable = 0;
  if (!(own & kCornerBits)) return 0;
  for (const Walk& w : kWalks) {
    for (int k = 0, cell = w.corner; k < 10 && (own & bitOf(cell)); ++k, cell += w.step) stable |= bitOf(cell);
  }
  return stable;
}

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

std::uint64_t keyOf(Bits own, Bits opp, bool redToMove) {
  std::uint64_t h = mix(static_cast<std::uint64_t>(own) ^ (redToMove ? 0x9e3779b97f4a7c15ULL : 0));
  h = mix(h ^ static_cast<std::uint64_t>(own >> 64));
  h = mix(h ^ static_cast<std::uint64_t>(opp) ^ 0x632be59bd9b4e019ULL);
  return mix(h ^ static_cast<std::uint64_t>(opp >> 64));
}

// The disc difference inside a finished game's score (finalScore). Such a score means the same at
// any distance from the root, so the table keeps it as it is.
int discDifference(int score) { return score >= kWinScore / 2 ? score - kWinScore : score + kWinScore; }

}  // namespace

int finalScore(Bits own, Bits opp, bool ownIsRed) {
  const int diff = countOf(own) - countOf(opp);
  const bool wins = ownIsRed ? diff >= 0 : diff > 0;
  return wins ? kWinScore + diff : -kWinScore + diff;
}

int evaluate(Bits own, Bits opp, Bits ownTargets) {
  const Bits empty = ~(own | opp) & kBoardBits;
  const int empties = countOf(empty);
  int score = kMobilityWeight * (countOf(ownTargets) - countOf(legalTargets(opp, own)));
  score += kFrontierWeight * (countOf(neighboursOf(opp) & empty) - countOf(neighboursOf(own) & empty));
  score += kCornerWeight * (countOf(own & kCornerBits) - countOf(opp & kCornerBits));
  Bits risky = 0;
  for (const CornerSquares& s : kCornerSquares) {
    if (!(empty & s.corner)) continue;
    score += kXSquareWeight * (countOf(own & s.x) - countOf(opp & s.x));
    score += kCSquareWeight * (countOf(own & s.c) - countOf(opp & s.c));
    risky |= s.c;
  }
  const Bits edges = kEdgeBits & ~kCornerBits & ~risky;
  score += kEdgeWeight * (countOf(own & edges) - countOf(opp & edges));
  score += kStableWeight * (countOf(stableEdgeDiscs(own)) - countOf(stableEdgeDiscs(opp)));
  score += (empties & 1) ? kParityWeight : -kParityWeight;
  if (empties < kLateDiscs) score += kDiscWeight * (kLateDiscs - empties) * (countOf(own) - countOf(opp));
  return score;
}

Master::Master(std::size_t tableBytes, Clock clock) : clock_(std::move(clock)) {
  // Buckets of two entries: one kept for the deeper search, one for the latest.
  std::size_t buckets = std::bit_floor(std::max<std::size_t>(tableBytes / (2 * sizeof(TableEntry)), 1));
  table_.resize(2 * buckets);
  tableMask_ = buckets - 1;
  newGame();
}

void Master::newGame() {
  std::fill(table_.begin(), table_.end(), TableEntry{});
  generation_ = 0;
  history_.fill(0);
  for (auto& k : killers_) k = {kPass, kPass};
}

const Master::TableEntry* Master::probe(std::uint64_t key) const {
  const TableEntry* bucket = &table_[2 * (key & tableMask_)];
  if (bucket[0].key == key && bucket[0].depth >= 0) return &bucket[0];
  if (bucket[1].key == key && bucket[1].depth >= 0) return &bucket[1];
  return nullptr;
}

void Master::store(std::uint64_t key, int depth, int score, int bound, int move) {
  TableEntry* bucket = &table_[2 * (key & tableMask_)];
  TableEntry* slot = &bucket[1];
  if (bucket[0].key == key || bucket[0].generation != generation_ || depth >= bucket[0].depth) slot = &bucket[0];
  *slot = {key,
           score,
           static_cast<std::int8_t>(depth),
           static_cast<std::uint8_t>(bound),
           static_cast<std::uint8_t>(move + 1),
           generation_};
}

void Master::poll() {
  if ((limits_->stop && limits_->stop->load(std::memory_order_relaxed)) ||
      (limits_->time.count() > 0 && clock_() >= deadline_))
    stopped_ = true;
}

// Counts a position; false once the search must stop.
bool Master::counted() {
  ++nodes_;
  if (limits_->nodes && nodes_ >= limits_->nodes) stopped_ = true;
  // From the first position on, so that a stop given before the search is seen at once.
  if ((nodes_ & kPollMask) == 1) poll();
  return !stopped_;
}

int Master::orderMoves(Bits own, Bits opp, Bits targets, int depth, int ply, int hashMove, Candidate* out) const {
  int n = 0;
  const auto& killers = killers_[static_cast<std::size_t>(std::min(ply, 2 * kCells - 1))];
  for (Bits t = targets; t; t &= t - 1) {
    const int cell = firstOf(t);
    Bits turned = 0;  // worked out here only where the order needs it, else when the move is played
    int order;
    if (cell == hashMove) {
      order = 1 << 30;
    } else if (bitOf(cell) & kCornerBits) {
      order = 1 << 28;
    } else if (depth >= kFastestFirstDepth) {
      // Fewest replies for the opponent first; the history breaks ties.
      turned = turnedBy(cell, own, opp);
      const Bits mine = own | turned | bitOf(cell);
      const int replies = countOf(legalTargets(opp & ~turned, mine));
      order = (1 << 20) - (replies << 12) + (squareOrder(cell) << 8) +
              std::min(history_[static_cast<std::size_t>(cell)] >> 4, 255);
    } else {
      order = (cell == killers[0]   ? 1 << 25
               : cell == killers[1] ? 1 << 24
                                    : 0) +
              (squareOrder(cell) << 16) + std::min(history_[static_cast<std::size_t>(cell)], 0xffff);
    }
    out[n++] = {turned, cell, order};
  }
  // Insertion sort: the lists are short and mostly come out nearly in order.
  for (int i = 1; i < n; ++i) {
    const Candidate c = out[i];
    int j = i;
    for (; j > 0 && out[j - 1].order < c.order; --j) out[j] = out[j - 1];
    out[j] = c;
  }
  return n;
}

int Master::solveShallow(Bits own, Bits opp, bool redToMove, int alpha, int beta, bool passed) {
  if (!counted()) return 0;
  const Bits empty = ~(own | opp) & kBoardBits;
  std::array<int, kShallowEmpties> cellsLeft{};
  int n = 0;
  for (Bits e = empty; e; e &= e - 1) {
    const int cell = firstOf(e);
    int j = n++;
    for (; j > 0 && squareOrder(cellsLeft[static_cast<std::size_t>(j - 1)]) < squareOrder(cell); --j)
      cellsLeft[static_cast<std::size_t>(j)] = cellsLeft[static_cast<std::size_t>(j - 1)];
    cellsLeft[static_cast<std::size_t>(j)] = cell;
  }
  int best = -kInfinity;
  bool moved = false;
  for (int i = 0; i < n; ++i) {
    const int cell = cellsLeft[static_cast<std::size_t>(i)];
    const Bits turned = turnedBy(cell, own, opp);
    if (!turned) continue;
    moved = true;
    const int score = -solveShallow(opp & ~turned, own | turned | bitOf(cell), !redToMove, -beta, -alpha, false);
    if (stopped_) return 0;
    if (score > best) {
      best = score;
      if (score > alpha) alpha = score;
      if (alpha >= beta) break;
    }
  }
  if (moved) return best;
  if (passed) return finalScore(own, opp, redToMove);
  return -solveShallow(opp, own, !redToMove, -beta, -alpha, true);
}

int Master::negamax(Bits own, Bits opp, bool redToMove, int depth, int alpha, int beta, int ply) {
  const Bits empty = ~(own | opp) & kBoardBits;
  const int empties = countOf(empty);
  // Deeper than the free cells is the same search as down to the end.
  depth = std::min(depth, empties);
  if (depth == empties && empties <= kShallowEmpties) return solveShallow(own, opp, redToMove, alpha, beta, false);
  if (!counted()) return 0;

  const Bits targets = legalTargets(own, opp);
  if (!targets) {
    if (!legalTargets(opp, own)) return finalScore(own, opp, redToMove);
    return -negamax(opp, own, !redToMove, depth, -beta, -alpha, ply + 1);
  }
  if (depth <= 0) return evaluate(own, opp, targets);

  const std::uint64_t key = keyOf(own, opp, redToMove);
  int hashMove = kPass;
  if (const TableEntry* e = probe(key)) {
    hashMove = e->move - 1;
    if (e->depth >= depth) {
      if (e->bound == kExactBound) return e->score;
      if (e->bound == kLower && e->score >= beta) return e->score;
      if (e->bound == kUpper && e->score <= alpha) return e->score;
    }
  }

  std::array<Candidate, kCells> moves;
  const int n = orderMoves(own, opp, targets, depth, ply, hashMove, moves.data());
  const int alphaIn = alpha;
  int best = -kInfinity;
  int bestMove = kPass;
  for (int i = 0; i < n; ++i) {
    const Candidate& m = moves[static_cast<std::size_t>(i)];
    const Bits turned = m.turned ? m.turned : turnedBy(m.cell, own, opp);
    const Bits mine = own | turned | bitOf(m.cell);
    const Bits theirs = opp & ~turned;
    int score;
    if (i == 0) {
      score = -negamax(theirs, mine, !redToMove, depth - 1, -beta, -alpha, ply + 1);
    } else {
      score = -negamax(theirs, mine, !redToMove, depth - 1, -alpha - 1, -alpha, ply + 1);
      if (score > alpha && score < beta && !stopped_)
        score = -negamax(theirs, mine, !redToMove, depth - 1, -beta, -alpha, ply + 1);
    }
    if (stopped_) return 0;
    if (score > best) {
      best = score;
      bestMove = m.cell;
      if (score > alpha) alpha = score;
      if (alpha >= beta) {
        auto& killers = killers_[static_cast<std::size_t>(std::min(ply, 2 * kCells - 1))];
        if (killers[0] != m.cell) killers = {m.cell, killers[0]};
        int& h = history_[static_cast<std::size_t>(m.cell)];
        h += depth * depth;
        if (h > kHistoryCeiling)
          for (int& x : history_) x /= 2;
        break;
      }
    }
  }
  store(key, depth, best, best <= alphaIn ? kUpper : best >= beta ? kLower : kExactBound, bestMove);
  return best;
}

int Master::searchRoot(Bits own, Bits opp, bool redToMove, int depth, std::vector<RootMove>& moves, int& bestIndex) {
  int alpha = -kInfinity;
  bestIndex = -1;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const int cell = moves[i].cell;
    const Bits turned = turnedBy(cell, own, opp);
    const Bits mine = own | turned | bitOf(cell);
    const Bits theirs = opp & ~turned;
    int score;
    if (i == 0) {
      score = -negamax(theirs, mine, !redToMove, depth - 1, -kInfinity, kInfinity, 1);
    } else {
      score = -negamax(theirs, mine, !redToMove, depth - 1, -alpha - 1, -alpha, 1);
      if (score > alpha && !stopped_) score = -negamax(theirs, mine, !redToMove, depth - 1, -kInfinity, -alpha, 1);
    }
    if (stopped_) break;
    moves[i].score = score;
    if (score > alpha) {
      alpha = score;
      bestIndex = static_cast<int>(i);
    }
  }
  return alpha;
}

int masterChoice(const Position& position) {
  // A search this short fills little of a table; the clock stands still, as no time limit is set.
  Master master(std::size_t{1} << 20, [] { return std::chrono::steady_clock::time_point{}; });
  SearchLimits limits;
  limits.time = std::chrono::milliseconds(0);
  limits.nodes = kChoiceNodes;
  return master.search(position, limits).move;
}

SearchResult Master::search(const Position& position, const SearchLimits& limits) {
  const auto started = clock_();
  limits_ = &limits;
  deadline_ = started + limits.time;
  nodes_ = 0;
  stopped_ = false;
  ++generation_;
  for (int& h : history_) h /= 2;

  const Bits own = position.own(), opp = position.opp();
  const bool redToMove = !position.blueToMove;
  SearchResult result;
  const Bits targets = legalTargets(own, opp);
  if (!targets) {
    if (!legalTargets(opp, own)) {
      result.exact = true;
      result.score = countOf(own) - countOf(opp);
    }
    return result;
  }

  std::array<Candidate, kCells> ordered;
  const int n = orderMoves(own, opp, targets, kFastestFirstDepth, 0, kPass, ordered.data());
  std::vector<RootMove> moves;
  moves.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) moves.push_back({ordered[static_cast<std::size_t>(i)].cell, -kInfinity});
  result.move = moves.front().cell;
  // A forced move is searched too: the search tells its score and fills the table for the reply.
  const int empties = countOf(position.empty());

  const int deepest = std::min(limits.depth, empties);
  for (int depth = 1; depth <= deepest;) {
    int bestIndex = -1;
    const int score = searchRoot(own, opp, redToMove, depth, moves, bestIndex);
    if (bestIndex >= 0) {
      // Also from an iteration cut short: its first move is the last best, searched in full, and
      // any move that beat it was searched in full too.
      result.move = moves[static_cast<std::size_t>(bestIndex)].cell;
      std::rotate(moves.begin(), moves.begin() + bestIndex, moves.begin() + bestIndex + 1);
      std::stable_sort(moves.begin() + 1, moves.end(),
                       [](const RootMove& a, const RootMove& b) { return a.score > b.score; });
    }
    if (stopped_) break;
    result.depth = depth;
    result.score = score;
    if (depth == empties) {
      result.exact = true;
      result.score = discDifference(score);
      break;
    }
    if (depth >= deepest) break;
    if (limits.time.count() > 0 && (clock_() - started) * 100 > limits.time * kStartNextPercent) break;
    depth = std::min(depth + 1 >= empties - kSolveJump ? empties : depth + 1, deepest);
  }
  result.nodes = nodes_;
  limits_ = nullptr;
  return result;
}

}  // namespace discora
