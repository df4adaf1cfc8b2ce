// The plain reference player: negamax with alpha-beta to a fixed depth, passes included.
#include "core/plain_player.h"

#include "core/master.h"

#include <algorithm>

namespace discora {
namespace {

// Weights of plainEvaluate: each corner disc is worth 100, each other edge disc 10, and each legal
// move 5, all counted as own minus opponent.
constexpr int kCornerWeight = 100;
constexpr int kEdgeWeight = 10;
constexpr int kMobilityWeight = 5;
// Lies beyond every score the search can return, because a finished game scores kWinScore plus a
// disc difference of at most 100, so -kInfinity is below any real move's score.
constexpr int kInfinity = 2 * kWinScore;

// State of one plainMove call, shared by every level of the recursion: the optional node limit,
// the count so far and the stop flag.
struct Plain {
  std::uint64_t nodeLimit;
  std::uint64_t nodes = 0;
  bool stopped = false;

  int negamax(Bits own, Bits opp, bool redToMove, int depth, int alpha, int beta) {
    ++nodes;
    // Once the limit is reached the flag stays set, and every node after it returns its evaluation
    // without searching deeper.
    if (nodeLimit && nodes >= nodeLimit) stopped = true;
    const Bits targets = legalTargets(own, opp);
    // A side with no move passes at the same depth, so passes never use up depth; if neither side
    // can move the game is over and scored exactly.
    if (!targets) {
      if (!legalTargets(opp, own)) return finalScore(own, opp, redToMove);
      return -negamax(opp, own, !redToMove, depth, -beta, -alpha);
    }
    // Comes after the pass check, so a finished game at depth zero still gets its exact final
    // score rather than the evaluation.
    if (depth <= 0 || stopped) return plainEvaluate(own, opp);
    int best = -kInfinity;
    for (Bits t = targets; t; t &= t - 1) {
      const int cell = firstOf(t);
      const Bits turned = turnedBy(cell, own, opp);
      const int score = -negamax(opp & ~turned, own | turned | bitOf(cell), !redToMove, depth - 1, -beta, -alpha);
      best = std::max(best, score);
      alpha = std::max(alpha, score);
      // Fail-soft: best may exceed beta, and the parent negates it.
      if (alpha >= beta) break;
    }
    return best;
  }
};

}  // namespace

int plainEvaluate(Bits own, Bits opp) {
  const Bits edges = kEdgeBits & ~kCornerBits;
  return kCornerWeight * (countOf(own & kCornerBits) - countOf(opp & kCornerBits)) +
         kEdgeWeight * (countOf(own & edges) - countOf(opp & edges)) +
         kMobilityWeight * (countOf(legalTargets(own, opp)) - countOf(legalTargets(opp, own)));
}

PlainResult plainMove(const Position& position, int depth, std::uint64_t nodeLimit) {
  Plain plain{nodeLimit};
  const Bits own = position.own(), opp = position.opp();
  const bool redToMove = !position.blueToMove;
  PlainResult result;
  int alpha = -kInfinity;
  for (Bits t = position.targets(); t; t &= t - 1) {
    const int cell = firstOf(t);
    const Bits turned = turnedBy(cell, own, opp);
    // Depth zero or below still looks one move ahead, so each target is judged by the evaluation
    // after it; depth 3 searches the replies 2 deep.
    const int score = -plain.negamax(opp & ~turned, own | turned | bitOf(cell), !redToMove, std::max(depth, 1) - 1,
                                     -kInfinity, -alpha);
    // The first target is always kept so a move comes back even if the limit is hit at once; a
    // later one replaces it only on a strictly higher, unstopped score, so ties keep the earlier
    // target.
    if (result.move == kPass || (score > alpha && !plain.stopped)) {
      result.move = cell;
      alpha = std::max(alpha, score);
    }
    if (plain.stopped) break;
  }
  result.nodes = plain.nodes;
  return result;
}

}  // namespace discora
