// The computer player: four levels that look no further than the opponent's next reply, and the
// Master, which searches. The first four evaluate on the live board, so the marks of earlier
// replies stay for later candidates.
#include "core/game.h"
#include "core/master.h"

#include <algorithm>
#include <cmath>

namespace discora {
namespace {

bool isCorner(int cell) { return cell == 0 || cell == 9 || cell == 90 || cell == 99; }

// Outer ring, except columns 1 and 8 (the squares beside a corner along rows 0 and 9).
bool ringCell(int cell) {
  const int row = cell / 10, col = cell % 10;
  if (col == 1 || col == 8) return false;
  return row == 0 || row == 9 || col == 0 || col == 9;
}

}  // namespace

int GameView::thinkMasterMove(const Position& position, int pauseMs, int) {
  pause(pauseMs);
  return masterChoice(position);
}

void Game::ComputerMove() {
  slots_ = {-1, -1, -1};
  // The Master's pause is part of its thinking, which the view runs.
  const bool master = level == kMasterLevel;
  if (!master) view_.pause(kComputerPauseMs);
  const bool hid = markersVisible;
  if (hid) {
    markersVisible = false;
    view_.showMarkers();
  }
  if (!moveList_.empty()) {
    const int target = master ? masterTarget() : ChooseTarget();
    if (target != kAbandoned) PlayMove(target);
  }
  if (hid) {
    markersVisible = true;
    view_.showMarkers();
  }
}

int Game::ChooseTarget() {
  slots_ = {-1, -1, -1};
  switch (level) {
    case 1: return noviceTarget();
    case 2: return easyTarget();
    case 3: return mediumTarget();
    case kMasterLevel: return masterChoice(Position::fromBoard(board_, blueToMove));
    default: return hardestTarget();
  }
}

int Game::masterTarget() {
  // A forced move needs no thought: it comes after the usual pause, which the search may still
  // use to fill the table for the next move.
  const int first = moveList_[0].target;
  const bool forced =
      std::all_of(moveList_.begin(), moveList_.end(), [&](const Entry& e) { return e.target == first; });
  return view_.thinkMasterMove(Position::fromBoard(board_, blueToMove), kComputerPauseMs,
                               forced ? kComputerPauseMs : kMasterMoveMs);
}

bool Game::personToMove() const { return !finished && !moveList_.empty() && (mode == Mode::TwoPlayers || blueToMove); }

bool Game::computerToMove() const {
  return !finished && !moveList_.empty() && mode == Mode::AgainstComputer && !blueToMove;
}

int Game::ReplyPeak(int candidate, bool ringRule) {
  view_.setCellVisible(candidate, false);
  board_[static_cast<std::size_t>(candidate)] = mover();
  ListMoves(blueToMove ? 2 : 1);
  int peak = 0;
  for (int i = 0; i < moveList_.size(); ++i) {
    Entry& e = moveList_[i];
    if (ringRule && ringCell(e.target)) e.count = 9;
    peak = std::max(peak, e.count);
  }
  lastReplyPeak = peak;
  put(candidate, Cell::Marker);
  view_.setCellVisible(candidate, true);
  return lastReplyPeak;
}

int Game::cornerRule() const {
  for (const Entry& e : moveList_)
    if (isCorner(e.target)) return e.target;
  return -1;
}

int Game::noviceTarget() {
  random_.reseed();
  const int n = moveList_.size();
  const double r = random_.uniform();
  // One entry plays it, two play the second; otherwise 1 .. n - 2, never either end. Adding the 1
  // after the floor keeps the sum exact: (n - 2) * r + 1 in floating point rounds up to n - 1 for
  // r just below 1.
  if (n < 3) return moveList_[n - 1].target;
  const int a = 1 + std::min(static_cast<int>(std::floor((n - 2) * r)), n - 3);
  return moveList_[a].target;
}

int Game::easyTarget() {
  if (int corner = cornerRule(); corner >= 0) return corner;
  int best = -1, bestTotal = -1;
  for (const Entry& k : moveList_) {
    int total = 0;
    for (const Entry& e : moveList_)
      if (e.target == k.target) total += e.count;
    if (total > bestTotal) {
      bestTotal = total;
      best = k.target;
    }
  }
  return best;
}

int Game::mediumTarget() {
  if (int corner = cornerRule(); corner >= 0) return corner;
  const MoveList saved = moveList_;
  int best = 10;
  for (const Entry& e : saved) {
    ReplyPeak(e.target, false);
    moveList_ = saved;
    if (lastReplyPeak < best) {
      slots_[0] = e.target;
      best = lastReplyPeak;
    }
  }
  return slots_[0];
}

int Game::hardestTarget() {
  std::vector<int> topList;  // positions in the list of the entries with the largest count
  int largest = -1;
  for (int i = 0; i < moveList_.size(); ++i) {
    const int count = moveList_[i].count;
    if (count > largest) {
      largest = count;
      topList.assign(1, i);
    } else if (count == largest) {
      topList.push_back(i);
    }
  }
  for (const Entry& e : moveList_)
    if (ringCell(e.target)) return e.target;

  const MoveList saved = moveList_;
  int best = 100;
  int improvements = 0;
  for (int pos : topList) {
    const int target = saved[pos].target;
    ReplyPeak(target, true);
    moveList_ = saved;
    if (lastReplyPeak < best) {
      // The k-th improvement takes slot (k - 1) mod 3: the first one always fills slot 0.
      slots_[static_cast<std::size_t>(improvements % 3)] = target;
      ++improvements;
      best = lastReplyPeak;
    }
  }
  for (;;) {
    const int slot = std::clamp(static_cast<int>(std::floor(3 * random_.uniform())), 0, 2);
    if (slots_[static_cast<std::size_t>(slot)] != -1) return slots_[static_cast<std::size_t>(slot)];
  }
}

}  // namespace discora
