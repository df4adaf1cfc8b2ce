// The course of a run: start-up with its file checks, starting a game, beginning a level, the
// level-cleared display, the lost game, abort, pause and the sound switch. The window calls these
// and only draws and waits where the game asks it to through GameEvents.
#pragma once

#include "core/game_state.h"

#include <cstdint>
#include <filesystem>

namespace scurry {

inline constexpr const char* kWindowTitle = "Scurry!";

struct StartUpFiles {
  std::filesystem::path levels = "level.lvl";
  std::filesystem::path scores = "scurry.dat";
  std::filesystem::path soundOption;  // SCURRY.INI in the profile folder
};

// Seeds the generator, loads the levels (false after "Can't find valid file": the program must
// end with exit code 1), loads the score table (a damaged one is reported, reset and saved),
// reads the sound option and leaves the title screen showing.
bool startUp(GameState& g, std::uint32_t seed, const StartUpFiles& files);
// Writes the sound option back (at exit); false when that failed.
bool shutDown(GameState& g);

// Start button 0 ... 3 (commands 210 ... 213): level index 0, 10, 20, 30 with multiplier 1, 2,
// 4, 8. Acted on only on the title screen; false otherwise.
bool startGame(GameState& g, int button);
void beginLevel(GameState& g);

// One frame's simulation followed by the population check and what it leads to (the
// level-cleared display, or the lost game with its dialogs). The window composes the frame
// between tick() and afterTick() if it wants to; runFrame does both.
Population afterTick(GameState& g);
Population runFrame(GameState& g);

void levelCleared(GameState& g);
void gameLost(GameState& g);
// Asks "Are you sure you want to abort?"; on Yes ends the game and enters the score. True if so.
bool abortGame(GameState& g);
// Offers a finished game's score to the table: name dialog, save, "File Save Error..." and what was lost.
void enterScore(GameState& g, std::int32_t score, int levelIndex);

// Pause command (301, P): only during a game. Returns the new halted state.
bool pauseCommand(GameState& g);
// Sound command (300, Q).
void soundCommand(GameState& g);

}  // namespace scurry
