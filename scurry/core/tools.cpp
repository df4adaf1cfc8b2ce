// Tools, objects, their timers and effects, and the score.
#include "core/tools.h"

#include <algorithm>

#include "core/game_state.h"

namespace scurry {

namespace {

int freeObjectSlot(const GameState& g) {
  for (int i = 0; i < kObjectSlots; ++i)
    if (g.objects[i].kind == kFree) return i;
  return -1;
}

void releaseTool(GameState& g) {
  g.held = kFree;
  g.events->setToolCursor(kFree);
}

// Rat slot i lies in cell (c, r).
bool ratIn(const Rat& rat, int c, int r) {
  return Maze::cellOf(rat.x) == c && Maze::cellOf(rat.y) == r;
}

bool objectIn(const MazeObject& o, int c, int r) {
  return Maze::cellOf(o.x) == c && Maze::cellOf(o.y) == r;
}

}  // namespace

void clearTools(GameState& g) {
  for (auto& o : g.objects) o = MazeObject{0, 0, kFree, 0, 0};
  for (auto& p : g.popups) p = ScorePopup{0, 0, kFree, 0};
  g.stock.fill(0);
  g.held = kFree;
}

void addScore(GameState& g, int base) { g.score += base * g.multiplier; }

void pickTool(GameState& g, int row) {
  if (g.held != kFree) {
    auto& s = g.stock[static_cast<std::size_t>(g.held)];
    s = std::min(s + 1, kMaxStock);
    releaseTool(g);
  }
  if (row >= 0 && row < kToolCount && g.stock[static_cast<std::size_t>(row)] > 0) {
    g.held = row;
    const int left = --g.stock[static_cast<std::size_t>(row)];
    g.events->blankToolIcon(row, left);
    g.events->setToolCursor(row);
  }
}

void placeTool(GameState& g, int c, int r) {
  if (g.held == kFree || !g.maze.isTunnel(c, r)) return;
  if (g.held == ratTool) {
    for (Rat& rat : g.rats) {
      if (rat.health > 0) continue;
      rat = Rat{20 * c + 10, 20 * r + 10, 3, kAdultAge, killer, 5, 0, 0, 60, 0};
      releaseTool(g);
      g.sound(kSoundPutDown);
      return;
    }
    return;  // the rat table is full: the tool stays in hand
  }
  const int slot = freeObjectSlot(g);
  if (slot < 0) return;
  const int kind = g.held;
  g.sound(kind == gas ? kSoundGas : kSoundPutDown);
  g.objects[slot] = MazeObject{20 * c, 20 * r, kind, kPlacedCounter[kind], 0};
  releaseTool(g);
}

void refillStocks(GameState& g) { g.stock.fill(kMaxStock); }

bool touchEffects(GameState& g, int j) {
  Rat& rat = g.rats[j];
  for (MazeObject& o : g.objects) {
    if (o.kind == kFree || o.x + 10 != rat.x || o.y + 10 != rat.y) continue;
    switch (o.kind) {
      case poison:
        g.sound(kSoundPoison);
        rat.health = 0;
        if (rat.sex != killer) {
          addScore(g, 10);
          addScorePopup(g, 10, rat.x, rat.y);
        }
        o.kind = kFree;
        return true;
      case gas:
        rat.health -= 8;
        if (rat.health < 1) {
          g.sound(kSoundChoke);
          if (rat.sex != killer) {
            addScore(g, 10);
            addScorePopup(g, 10, rat.x, rat.y);
          }
          return true;
        }
        break;
      case maleTool:
        g.sound(kSoundNewSex);
        rat.sex = male;
        rat.litter = 0;
        if (--o.counter <= 0) o.kind = kFree;
        break;
      case femaleTool:
        g.sound(kSoundNewSex);
        rat.sex = female;
        if (--o.counter <= 0) o.kind = kFree;
        break;
      default:
        break;
    }
  }
  return false;
}

bool blockTest(GameState& g, int c, int r) {
  for (MazeObject& o : g.objects) {
    if (o.kind != block || !objectIn(o, c, r)) continue;
    if (--o.counter <= 0) o.kind = kFree;
    return true;
  }
  return false;
}

void blast(GameState& g, int c, int r) {
  int v = 0;  // the chain value runs on across all four arms
  constexpr int arms[4] = {0, 2, 3, 1};  // west, east, north, south
  for (int dir : arms) {
    int cc = c;
    int rr = r;
    while (!g.maze.isWall(cc, rr)) {
      if (g.maze.isTunnel(cc, rr) || g.maze.isTunnel(cc - 1, rr) || g.maze.isTunnel(cc + 1, rr) ||
          g.maze.isTunnel(cc, rr - 1) || g.maze.isTunnel(cc, rr + 1))
        g.events->drawExplosion(cc, rr);
      for (Rat& rat : g.rats) {
        if (rat.health <= 0 || !ratIn(rat, cc, rr)) continue;
        rat.health = 0;
        if (rat.sex == killer) continue;
        v = v == 0 ? 10 : std::min(v * 2, 160);
        addScore(g, v);
        addScorePopup(g, v, rat.x, rat.y);
      }
      for (MazeObject& o : g.objects)
        if (o.kind != kFree && objectIn(o, cc, rr)) o.kind = kFree;
      cc += kStepX[dir];
      rr += kStepY[dir];
    }
  }
}

void radiationPulse(GameState& g, int x, int y, int counter) {
  const int b = 8 * counter + 30;
  g.events->drawRadiation(x + 10, y + 10, b);
  for (Rat& rat : g.rats) {
    const int dx = x + 10 - rat.x;
    const int dy = y + 10 - rat.y;
    // A square, not the circle that is drawn.
    if (dx < b && -dx < b && dy < b && -dy < b) {
      rat.sterile = 1;
      rat.litter = 0;
    }
  }
}

void gasSpreadAttempt(GameState& g, int x, int y, int counter) {
  int tx = x;
  int ty = y;
  if (g.random.below(2) != 0) tx = x + (2 * g.random.below(2) - 1) * 20;
  else ty = y + (2 * g.random.below(2) - 1) * 20;
  if (g.maze.isWallAt(tx, ty)) return;
  for (const MazeObject& o : g.objects)
    if (o.kind != kFree && o.x == tx && o.y == ty) return;
  const int slot = freeObjectSlot(g);
  if (slot < 0) return;
  g.objects[slot] = MazeObject{tx, ty, gas, counter / 2 + 2, 1};
}

void onceASecond(GameState& g) {
  const int level = g.levelIndex;
  for (int t = 0; t < kToolCount; ++t) {
    auto& s = g.stock[static_cast<std::size_t>(t)];
    if (s >= kMaxStock) continue;
    if (g.random.below(supplyDivisor(t, level)) == 0) ++s;
  }
  for (int i = 0; i < kObjectSlots; ++i) {
    MazeObject& o = g.objects[i];
    switch (o.kind) {
      case bomb:
        if (--o.counter <= 0) {
          o.kind = kFree;
          blast(g, o.x / 20, o.y / 20);
          g.sound(kSoundBomb);
        }
        break;
      case nuclear:
        if (--o.counter <= 0) o.kind = kFree;
        radiationPulse(g, o.x, o.y, o.counter);
        g.sound(kSoundNuclear);
        break;
      case gas:
        if (--o.counter <= 0) {
          o.kind = kFree;
        } else if (o.fresh == 1) {
          o.fresh = 0;
        } else {
          for (int a = 0; a < 3; ++a) gasSpreadAttempt(g, o.x, o.y, o.counter);
        }
        break;
      default:
        break;
    }
  }
}

void addScorePopup(GameState& g, int value, int x, int y) {
  int kind = -1;
  for (int k = 0; k < 6; ++k)
    if (kPopupValues[k] == value) kind = k;
  if (kind < 0) return;
  for (ScorePopup& p : g.popups) {
    if (p.kind != kFree) continue;
    p = ScorePopup{x, y, kind, kPopupTicks};
    return;
  }
}

void popupTimers(GameState& g) {
  for (ScorePopup& p : g.popups) {
    if (p.kind == kFree) continue;
    if (--p.timer <= 0) p.kind = kFree;
  }
}

}  // namespace scurry
