// The player's eight tools: stocks and supply, picking and placing, the objects in the maze and
// their effects on rats, and the score with its floating values and the level bonus.
#pragma once

#include <cstdint>

namespace scurry {

struct GameState;

inline constexpr int kToolCount = 8;
inline constexpr int kMaxStock = 4;
inline constexpr int kObjectSlots = 80;
inline constexpr int kPopupSlots = 10;
// 999 marks both; saved state and the rules rely on the value.
inline constexpr std::int32_t kFreeSlot = 999;  // an object or popup slot holding nothing
inline constexpr std::int32_t kNoTool = 999;    // the player holds no tool

enum Tool : int {
  kBomb = 0,
  kGas = 1,
  kNuclear = 2,
  kPoison = 3,
  kMaleTool = 4,
  kFemaleTool = 5,
  kBlock = 6,
  kRatTool = 7
};

// Supply rate per tool: the larger, the rarer.
inline constexpr int kSupplyRate[kToolCount] = {3, 25, 50, 30, 60, 30, 4, 60};
// Counter of a newly placed object by kind.
inline constexpr int kPlacedCounter[7] = {4, 16, 4, 0, 1, 1, 4};
// Score popup values, indexed by popup kind.
inline constexpr int kPopupValues[6] = {5, 10, 20, 40, 80, 160};
inline constexpr int kPopupTicks = 80;

struct MazeObject {
  std::int32_t x;  // top-left pixel of the object's cell
  std::int32_t y;
  std::int32_t kind;  // tool 0 ... 6, or kFreeSlot
  std::int32_t counter;
  // Gas made by spreading in this once-a-second pass: it waits one pass before it spreads itself.
  bool skipNextSpread;
};

struct ScorePopup {
  std::int32_t x;
  std::int32_t y;
  std::int32_t kind;  // 0 ... 5, or kFreeSlot
  std::int32_t timer;
};

// Empties objects, popups and stocks and drops the held tool (a level begins).
void clearTools(GameState& g);

// A click on panel row i: puts a held tool back, then takes tool i if it has stock.
void pickTool(GameState& g, int row);
// A click on maze cell (c, r) with a tool held: places it on a tunnel cell if a slot is free.
void placeTool(GameState& g, int c, int r);
// Every stock to its maximum (only one sex of rat left).
void refillStocks(GameState& g);

// Hooks of the rat tick. touchEffects: objects in the cell of rat slot `rat` act on it; true if
// it died.
bool touchEffects(GameState& g, int rat);
// A block in cell (c, r) closes the way and takes a bump.
bool blockTest(GameState& g, int c, int r);

// A stock below its maximum grows each game second with chance 1 / supplyDivisor.
inline int supplyDivisor(int tool, int levelIndex) { return kSupplyRate[tool] * (levelIndex + 70) / 300 + 1; }

// Once a game second: tool supply, then the objects' timers.
void onceASecond(GameState& g);
void blast(GameState& g, int c, int r);
void radiationPulse(GameState& g, int x, int y, int counter);
void gasSpreadAttempt(GameState& g, int x, int y, int counter);

void addScorePopup(GameState& g, int value, int x, int y);
void popupTimers(GameState& g);
void addScore(GameState& g, int base);  // base × multiplier

// Bonus base of a cleared level: 10 L − 5 s + 500 (no bonus when ≤ 0).
inline int levelBonus(int levelIndex, int seconds) { return 10 * levelIndex - 5 * seconds + 500; }

}  // namespace scurry
