// The plain reference player of the engine matches: fixed-depth alpha-beta over an evaluation of
// corners, edges and mobility only, with no table and the cells' own order. Deterministic.
#pragma once

#include "core/bitboard.h"

#include <cstdint>

namespace discora {

struct PlainResult {
  int move = kPass;  // a legal target, or kPass when the side to move has none
  std::uint64_t nodes = 0;
};

// Searches `depth` moves deep (at least one). With a node limit the search ends early and keeps
// the best first move found by then.
PlainResult plainMove(const Position& position, int depth, std::uint64_t nodeLimit = 0);

// From the side owning `own`: corners, the other edge squares and the difference in legal moves.
int plainEvaluate(Bits own, Bits opp);

}  // namespace discora
