// Tools, objects, their timers and effects, and the score.
#include "core/tools.h"

#include "core/game_state.h"

#include <algorithm>

namespace scurry {

namespace {

// Scans from slot 0, so the lowest free slot is reused first; -1 when all kObjectSlots hold
// objects, and callers then drop the placement or spread.
int freeObjectSlot(const GameState& g) {
  for (int i = 0; i < kObjectSlots; ++i)
    if (g.objects[i].kind == kFreeSlot) return i;
  return -1;
}

// The events sink gets kNoTool too, so the cursor stops showing the tool.
void releaseTool(GameState& g) {
  g.held = kNoTool;
  g.events->setToolCursor(kNoTool);
}

// The rat lies in cell (c, r).
bool ratIn(const Rat& rat, int c, int r) { return Maze::cellOf(rat.x) == c && Maze::cellOf(rat.y) == r; }

bool objectIn(const MazeObject& o, int c, int r) { return Maze::cellOf(o.x) == c && Maze::cellOf(o.y) == r; }

}  // namespace

void clearTools(GameState& g) {
  for (auto& o : g.objects) o = MazeObject{0, 0, kFreeSlot, 0, false};
  for (auto& p : g.popups) p = ScorePopup{0, 0, kFreeSlot, 0};
  g.stock.fill(0);
  g.held = kNoTool;
}

void addScore(GameState& g, int base) { g.score += base * g.multiplier; }

void pickTool(GameState& g, int row) {
  // The held tool left its stock when picked, so it goes back first; the min with kMaxStock keeps
  // supply during holding from pushing it past 4.
  if (g.held != kNoTool) {
    auto& s = g.stock[static_cast<std::size_t>(g.held)];
    s = std::min(s + 1, kMaxStock);
    releaseTool(g);
  }
  // Clicking the held tool's own row puts it back and takes it again, leaving the stock unchanged.
  if (row >= 0 && row < kToolCount && g.stock[static_cast<std::size_t>(row)] > 0) {
    g.held = row;
    const int left = --g.stock[static_cast<std::size_t>(row)];
    g.events->blankToolIcon(row, left);
    g.events->setToolCursor(row);
  }
}

void placeTool(GameState& g, int c, int r) {
  if (g.held == kNoTool || !g.maze.isTunnel(c, r)) return;
  // The rat tool never uses an object slot: it revives the first rat slot with health 0 as a
  // killer, centred in the cell.
  if (g.held == kRatTool) {
    for (Rat& rat : g.rats) {
      if (rat.health > 0) continue;
      rat = Rat{kCellPixels * c + kCellPixels / 2,
                kCellPixels * r + kCellPixels / 2,
                3,
                kAdultAge,
                kKiller,
                5,
                0,
                0,
                60,
                false};
      releaseTool(g);
      g.sound(kSoundPutDown);
      return;
    }
    return;  // the rat table is full: the tool stays in hand
  }
  // Other tools need a free object slot; without one the tool stays in hand. kind is 0 ... 6 here
  // because the rat tool returned above, so kPlacedCounter is indexed in range.
  const int slot = freeObjectSlot(g);
  if (slot < 0) return;
  const int kind = g.held;
  g.sound(kind == kGas ? kSoundGas : kSoundPutDown);
  g.objects[slot] = MazeObject{kCellPixels * c, kCellPixels * r, kind, kPlacedCounter[kind], false};
  releaseTool(g);
}

void refillStocks(GameState& g) { g.stock.fill(kMaxStock); }

// An object acts only when the rat stands exactly 10 pixels right and down from its corner.
// Objects act in slot order, and a kill returns at once, so later objects in the cell skip this
// rat. Killer rats score nothing.
bool touchEffects(GameState& g, int rat) {
  Rat& r = g.rats[rat];
  for (MazeObject& o : g.objects) {
    if (o.kind == kFreeSlot || o.x + 10 != r.x || o.y + 10 != r.y) continue;
    switch (o.kind) {
      case kPoison:
        g.sound(kSoundPoison);
        r.health = 0;
        if (r.sex != kKiller) {
          addScore(g, 10);
          addScorePopup(g, 10, r.x, r.y);
        }
        o.kind = kFreeSlot;
        return true;
      case kGas:
        // Gas stays in place and takes 8 health on each touch.
        r.health -= 8;
        if (r.health < 1) {
          g.sound(kSoundChoke);
          if (r.sex != kKiller) {
            addScore(g, 10);
            addScorePopup(g, 10, r.x, r.y);
          }
          return true;
        }
        break;
      case kMaleTool:
        g.sound(kSoundNewSex);
        r.sex = kMale;
        r.litter = 0;
        if (--o.counter <= 0) o.kind = kFreeSlot;
        break;
      case kFemaleTool:
        g.sound(kSoundNewSex);
        r.sex = kFemale;
        if (--o.counter <= 0) o.kind = kFreeSlot;
        break;
      default: break;
    }
  }
  return false;
}

// Returns true even on the bump that frees the block; a block placed with counter 4 is gone after
// its fourth bump.
bool blockTest(GameState& g, int c, int r) {
  for (MazeObject& o : g.objects) {
    if (o.kind != kBlock || !objectIn(o, c, r)) continue;
    if (--o.counter <= 0) o.kind = kFreeSlot;
    return true;
  }
  return false;
}

void blast(GameState& g, int c, int r) {
  // Each non-killer rat doubles it: 10, 20, 40, 80, 160, then 160 again, all values kPopupValues
  // holds. The centre cell is visited by all four arms, but its rats and objects go on the first.
  int v = 0;                              // the chain value runs on across all four arms
  constexpr int kArms[4] = {0, 2, 3, 1};  // west, east, north, south
  for (int dir : kArms) {
    int cc = c;
    int rr = r;
    while (!g.maze.isWall(cc, rr)) {
      if (g.maze.isTunnel(cc, rr) || g.maze.isTunnel(cc - 1, rr) || g.maze.isTunnel(cc + 1, rr) ||
          g.maze.isTunnel(cc, rr - 1) || g.maze.isTunnel(cc, rr + 1))
        g.events->drawExplosion(cc, rr);
      for (Rat& rat : g.rats) {
        if (rat.health <= 0 || !ratIn(rat, cc, rr)) continue;
        rat.health = 0;
        if (rat.sex == kKiller) continue;
        v = v == 0 ? 10 : std::min(v * 2, 160);
        addScore(g, v);
        addScorePopup(g, v, rat.x, rat.y);
      }
      for (MazeObject& o : g.objects)
        if (o.kind != kFreeSlot && objectIn(o, cc, rr)) o.kind = kFreeSlot;
      cc += kStepX[dir];
      rr += kStepY[dir];
    }
  }
}

void radiationPulse(GameState& g, int x, int y, int counter) {
  // Half-width from the counter after its decrement: counter 3 gives 54, and the pass that frees
  // the device still pulses with 30.
  const int b = 8 * counter + 30;
  g.events->drawRadiation(x + 10, y + 10, b);
  for (Rat& rat : g.rats) {
    const int dx = x + 10 - rat.x;
    const int dy = y + 10 - rat.y;
    // A square, not the circle that is drawn.
    if (dx < b && -dx < b && dy < b && -dy < b) {
      rat.sterile = true;
      rat.litter = 0;
    }
  }
}

void gasSpreadAttempt(GameState& g, int x, int y, int counter) {
  int tx = x;
  int ty = y;
  // The first draw picks the axis, the second the sign, so each of the four neighbouring cells is
  // equally likely.
  if (g.random.below(2) != 0)
    tx = x + (2 * g.random.below(2) - 1) * kCellPixels;
  else
    ty = y + (2 * g.random.below(2) - 1) * kCellPixels;
  if (g.maze.isWallAt(tx, ty)) return;
  for (const MazeObject& o : g.objects)
    if (o.kind != kFreeSlot && o.x == tx && o.y == ty) return;
  const int slot = freeObjectSlot(g);
  if (slot < 0) return;
  // The new gas lasts half the parent's remaining counter plus 2, e.g. 9 gives 6.
  g.objects[slot] = MazeObject{tx, ty, kGas, counter / 2 + 2, true};
}

void onceASecond(GameState& g) {
  const int level = g.levelIndex;
  for (int t = 0; t < kToolCount; ++t) {
    auto& s = g.stock[static_cast<std::size_t>(t)];
    if (s >= kMaxStock) continue;
    // The divisor grows with the level, e.g. gas at level 30: 25 × 100 / 300 + 1 = 9.
    if (g.random.below(supplyDivisor(t, level)) == 0) ++s;
  }
  for (int i = 0; i < kObjectSlots; ++i) {
    MazeObject& o = g.objects[i];
    switch (o.kind) {
      case kBomb:
        if (--o.counter <= 0) {
          // Freed before the blast runs, and the blast frees any other object in its arms; later
          // slots in this loop then read kFreeSlot and are skipped.
          o.kind = kFreeSlot;
          blast(g, o.x / kCellPixels, o.y / kCellPixels);
          g.sound(kSoundBomb);
        }
        break;
      case kNuclear:
        if (--o.counter <= 0) o.kind = kFreeSlot;
        radiationPulse(g, o.x, o.y, o.counter);
        g.sound(kSoundNuclear);
        break;
      case kGas:
        if (--o.counter <= 0) {
          o.kind = kFreeSlot;
        } else if (o.skipNextSpread) {
          o.skipNextSpread = false;
        } else {
          // Three tries each second, each using the counter after this second's decrement.
          for (int a = 0; a < 3; ++a) gasSpreadAttempt(g, o.x, o.y, o.counter);
        }
        break;
      default: break;
    }
  }
}

void addScorePopup(GameState& g, int value, int x, int y) {
  int kind = -1;
  for (int k = 0; k < 6; ++k)
    if (kPopupValues[k] == value) kind = k;
  if (kind < 0) return;
  // When all kPopupSlots are busy the popup is dropped.
  for (ScorePopup& p : g.popups) {
    if (p.kind != kFreeSlot) continue;
    p = ScorePopup{x, y, kind, kPopupTicks};
    return;
  }
}

void popupTimers(GameState& g) {
  for (ScorePopup& p : g.popups) {
    if (p.kind == kFreeSlot) continue;
    // One call is one tick, so a popup shows for kPopupTicks calls.
    if (--p.timer <= 0) p.kind = kFreeSlot;
  }
}

}  // namespace scurry
