// The rat table and the simulation tick: moving, ageing, mating, births, killer rats, and the
// population check that ends a level or the game.
#pragma once

#include <cstdint>

namespace scurry {

struct GameState;

inline constexpr int kRatSlots = 70;
inline constexpr int kAdultAge = 300;
inline constexpr int kTicksPerSecond = 26;  // one game second
inline constexpr int kLosingPopulation = 50;
inline constexpr int kClearFrames = 8;

enum RatSex : std::int32_t { kMale = 0, kFemale = 1, kKiller = 2 };

struct Rat {
  std::int32_t x;  // maze pixels
  std::int32_t y;
  std::int32_t dir;  // 0 west, 1 south, 2 east, 3 north
  std::int32_t age;
  std::int32_t sex;         // RatSex
  std::int32_t health;      // > 0: a live rat; otherwise a free slot
  std::int32_t litter;      // babies still to come
  std::int32_t birthTimer;  // ticks to the next birth while litter > 0
  std::int32_t pause;       // ticks to stand still
  bool sterile;             // caught by radiation: never mates again
};

// Step vectors by direction, and the way back.
inline constexpr int kStepX[4] = {-1, 0, 1, 0};
inline constexpr int kStepY[4] = {0, 1, 0, -1};
inline constexpr int opposite(int dir) { return (dir + 2) % 4; }

// Fills the rat table for the start of level index L (the maze must already be in place).
void placeRats(GameState& g, int levelIndex);

// One simulation tick, including the once-a-second work of the tools every 26 ticks.
void tick(GameState& g);

struct RatCount {
  int males = 0;
  int females = 0;
};
// Live males and females; killer rats are not counted.
RatCount countRats(const GameState& g);

enum class Population { GoesOn, Lost, Cleared, StocksRefilled };
// Run after every tick: 50 males and females lose the game, none for 8 frames clears the level,
// one sex left refills every tool stock.
Population checkPopulation(GameState& g);

// Parts of the tick, for tests and the benchmark.
void giveBirth(GameState& g, int mother);
void cellCentreStep(GameState& g, int rat);

}  // namespace scurry
