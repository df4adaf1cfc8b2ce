// Rat placement, the tick and the population check.
#include "core/rats.h"

#include "core/game_state.h"

namespace scurry {

namespace {

// Gives -1 for pixels off the grid, so callers skip those rats instead of indexing outside
// occupancy.
int cellIndex(int x, int y) {
  const int c = Maze::cellOf(x);
  const int r = Maze::cellOf(y);
  if (c < 0 || r < 0 || c >= kMazeSize || r >= kMazeSize) return -1;
  return r * kMazeSize + c;
}

void killerPass(GameState& g) {
  g.occupancy.fill(kNoRat);
  for (int k = 0; k < kRatSlots; ++k) {
    const Rat& r = g.rats[k];
    // Only live, adult, unpaused killers go in the table; of two killers in one cell, the later
    // slot overwrites the earlier.
    if (r.sex == kKiller && r.age >= kAdultAge && r.pause == 0 && r.health > 0) {
      const int at = cellIndex(r.x, r.y);
      if (at >= 0) g.occupancy[at] = static_cast<std::int16_t>(k);
    }
  }
  for (int slot = 0; slot < kRatSlots; ++slot) {
    Rat& victim = g.rats[slot];
    // Killers are never victims, and dead slots are skipped.
    if (victim.health <= 0 || victim.sex == kKiller) continue;
    const int at = cellIndex(victim.x, victim.y);
    if (at < 0 || g.occupancy[at] == kNoRat) continue;
    Rat& k = g.rats[g.occupancy[at]];
    g.soundIfVisible(kSoundDeath, victim.x, victim.y);
    victim.health = 0;
    k.health -= 1;  // the killer may die here; its victims in this pass are already decided
    // Each victim calls addScore(g, 10) and adds a popup of 5 at the victim's position.
    addScore(g, 10);
    addScorePopup(g, 5, victim.x, victim.y);
  }
}

void matingPass(GameState& g) {
  g.occupancy.fill(kNoRat);
  for (int m = 0; m < kRatSlots; ++m) {
    const Rat& r = g.rats[m];
    // Sterile males are left out of the table, so no female mates in their cell.
    if (r.sex == kMale && r.age >= kAdultAge && r.pause == 0 && r.health > 0 && !r.sterile) {
      const int at = cellIndex(r.x, r.y);
      if (at >= 0) g.occupancy[at] = static_cast<std::int16_t>(m);
    }
  }
  for (int slot = 0; slot < kRatSlots; ++slot) {
    Rat& f = g.rats[slot];
    // A female with a litter still to come cannot mate again until every baby of it is born.
    if (f.sex != kFemale || f.health <= 0 || f.age < kAdultAge || f.litter != 0 || f.sterile) continue;
    const int at = cellIndex(f.x, f.y);
    if (at < 0 || g.occupancy[at] == kNoRat) continue;
    g.soundIfVisible(kSoundSex, f.x, f.y);
    f.pause = 100;
    // A litter of 2 ... 4 babies, the first due in 130 ... 159 ticks.
    f.litter = g.random.below(3) + 2;
    f.birthTimer = g.random.below(30) + 130;
    // The male stands still but stays in the table, so a second female here mates with him too.
    g.rats[g.occupancy[at]].pause = 50;
  }
}

}  // namespace

void placeRats(GameState& g, int levelIndex) {
  // Every slot is reset, so no rat of the previous level carries over.
  for (Rat& r : g.rats) r = Rat{};
  // Level index 0 places 8 rats and index 39 places 27; the loop also stops at kRatSlots.
  const int count = levelIndex / 2 + 8;
  for (int i = 0; i < count && i < kRatSlots; ++i) {
    Rat& r = g.rats[i];
    r.x = 0;
    r.y = 0;
    // Terminates: a loaded maze always has an open cell inside its wall border.
    while (g.maze.isWallAt(r.x, r.y)) {
      // A random inner cell's centre: a draw of 4 gives (4 + 1) * 20 + 10 = 110.
      r.x = (g.random.below(30) + 1) * kCellPixels + kCellPixels / 2;
      r.y = (g.random.below(30) + 1) * kCellPixels + kCellPixels / 2;
    }
    // From level index 20 on, 15 * 20 = 300 makes every rat adult; at index 0 ages are 0 ... 99.
    r.age = g.random.below(100) + 15 * levelIndex;
    if (r.age > kAdultAge) r.age = kAdultAge;
    r.dir = 0;
    // Even slots are males and odd slots are females.
    r.sex = i % 2;
    r.litter = 0;
    r.pause = g.random.below(10) + 40;
    r.health = 20;
    r.sterile = false;
  }
}

RatCount countRats(const GameState& g) {
  RatCount n;
  for (const Rat& r : g.rats) {
    if (r.health <= 0) continue;
    if (r.sex == kMale)
      ++n.males;
    else if (r.sex == kFemale)
      ++n.females;
  }
  return n;
}

void giveBirth(GameState& g, int mother) {
  // Counted before the baby exists. A baby is female only when females are fewer than males, so a
  // tie gives a male.
  const RatCount n = countRats(g);
  int slot = -1;
  for (int i = 0; i < kRatSlots; ++i) {
    if (g.rats[i].health <= 0) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return;  // a full table drops the baby
  const Rat& m = g.rats[mother];
  Rat& b = g.rats[slot];
  // On the mother's line, a multiple of 4 pixels from a cell centre, so steps of 2 meet centres.
  b.x = ((m.x - 10) / 4) * 4 + 10;
  b.y = ((m.y - 10) / 4) * 4 + 10;
  g.soundIfVisible(kSoundBirth, b.x, b.y);
  b.health = 20;
  b.sterile = false;
  b.pause = 20;
  b.sex = n.females < n.males ? kFemale : kMale;
  b.age = 0;
  b.litter = 0;
  b.birthTimer = 0;
  b.dir = opposite(m.dir);
}

void cellCentreStep(GameState& g, int rat) {
  Rat& r = g.rats[rat];
  // Only exactly on a cell centre (pixel 10 of 20) is anything decided; between centres a rat
  // keeps its direction.
  if (r.x % kCellPixels != kCellPixels / 2 || r.y % kCellPixels != kCellPixels / 2) return;
  // When touchEffects returns true, no new direction is chosen this tick.
  if (touchEffects(g, rat)) return;
  const int c = r.x / kCellPixels;
  const int row = r.y / kCellPixels;
  const int back = opposite(r.dir);
  int open[3];
  int n = 0;
  for (int d = 0; d < 4; ++d) {
    // Leaving out the way back means a rat turns round only at a dead end, so at most three ways
    // remain.
    if (d == back) continue;
    const int nc = c + kStepX[d];
    const int nr = row + kStepY[d];
    if (!blockTest(g, nc, nr) && !g.maze.isWall(nc, nr)) open[n++] = d;
  }
  // The generator is drawn from only when there are two or more choices, so the random sequence,
  // and with it a replay, depends on junctions alone.
  if (n == 0)
    r.dir = back;
  else if (n == 1)
    r.dir = open[0];
  else
    r.dir = open[g.random.below(n)];
}

void tick(GameState& g) {
  for (int rat = 0; rat < kRatSlots; ++rat) {
    if (g.rats[rat].health <= 0) continue;
    {
      Rat& r = g.rats[rat];
      // Births come before movement. A baby placed in a higher slot is moved later in this same
      // loop; one placed in a lower slot waits for the next tick.
      if (r.litter > 0) {
        if (--r.birthTimer <= 0) {
          --r.litter;
          r.birthTimer = 20;
          giveBirth(g, rat);
        }
      }
    }
    cellCentreStep(g, rat);
    Rat& r = g.rats[rat];
    if (r.health <= 0) continue;  // killed by what lay in its cell
    if (r.pause > 0) {
      --r.pause;
      continue;
    }
    // The birth timer keeps counting while she stands, so the mother stands still for the last 10
    // ticks before each birth.
    if (r.litter > 0 && r.birthTimer == 10) r.pause = 10;
    int speed = 1;
    // Young rats and killers move 2 pixels a tick and keep ageing; adult males and females move 1.
    if (r.age < kAdultAge || r.sex == kKiller) {
      ++r.age;
      speed = 2;
    }
    r.x += speed * kStepX[r.dir];
    r.y += speed * kStepY[r.dir];
  }
  // Both passes run after every rat has moved; a female killed in the killer pass is skipped when
  // the mating pass looks for females.
  killerPass(g);
  matingPass(g);
  popupTimers(g);
  // tickCounter is not reset when a level begins, so the first game second of a level can be
  // shorter than 26 ticks.
  if (++g.tickCounter >= kTicksPerSecond) {
    g.tickCounter = 0;
    ++g.seconds;
    onceASecond(g);
  }
}

Population checkPopulation(GameState& g) {
  const RatCount n = countRats(g);
  // Fifty live males and females lose the game, and this is tested before the empty case.
  if (n.males + n.females >= kLosingPopulation) return Population::Lost;
  if (n.males == 0 && n.females == 0) {
    // clearCounter is reset only by beginLevel, and it must reach 8 frames with no males or
    // females before the level counts as cleared.
    if (++g.clearCounter >= kClearFrames) return Population::Cleared;
    return Population::GoesOn;
  }
  if (n.males == 0 || n.females == 0) {
    // The stocks are refilled on every frame in which only one sex is left alive.
    refillStocks(g);
    return Population::StocksRefilled;
  }
  return Population::GoesOn;
}

}  // namespace scurry
