// Start-up, levels, and the end of a level or a game.
#include "core/game_flow.h"

#include "core/sound_option.h"
#include "platform/save_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace scurry {

namespace {

// Indexed by start button 0 ... 3, and each start level pairs with the multiplier at the same
// index, so button 2 begins level index 20 with multiplier 4.
constexpr int kStartLevel[4] = {0, 10, 20, 30};
constexpr int kStartMultiplier[4] = {1, 2, 4, 8};

// The game's own line, then what was lost and where.
void reportSaveError(GameState& g, const std::string& what) {
  // Every failed table save ends up in this one dialog, captioned "High Scores" with a single OK
  // button; the caller's text names the file and what was lost.
  g.events->messageDialog("File Save Error...\n" + what, "High Scores", MsgIcon::Error, MsgButtons::Ok);
}

// Clears the held tool and the cursor together so the two never disagree.
void dropTool(GameState& g) {
  g.held = kNoTool;
  g.events->setToolCursor(kNoTool);
}

}  // namespace

bool startUp(GameState& g, std::uint32_t seed, const StartUpFiles& files) {
  g.random.seed(seed);
  g.view = MazeView{};
  g.levelIndex = 0;
  g.score = 0;
  // A failed level load returns before the score file, sound option or title flags are set, so the
  // state is not fit to play.
  if (!loadLevels(files.levels, g.levels)) {
    g.events->messageDialog("Can't find valid file", "LEVEL.LVL", MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  g.scoreFile = files.scores;
  auto table = readTable(g.scoreFile);
  // A missing or short file and a table that reads whole but breaks the order or range rules both
  // take the branch below.
  if (table && tableIsValid(*table)) {
    g.highScores = *table;
  } else {
    // The default replaces a damaged table only once its bytes are safe beside it: scores in a
    // table with one pair out of order are still the player's.
    const platform::DamagedCopy kept = platform::keepDamagedCopy(g.scoreFile);
    const std::string copy = platform::damagedCopyPath(g.scoreFile).filename().string();
    std::string text = "Invalid high score table";
    if (kept == platform::DamagedCopy::Kept) text += "\nThe damaged table was kept as " + copy + ".";
    if (kept == platform::DamagedCopy::Failed)
      text += "\nThe damaged table could not be kept as " + copy + ", so it was left as it is.";
    g.events->messageDialog(text, "Error !", MsgIcon::Warning, MsgButtons::Ok);
    g.highScores = defaultTable();
    // On Failed the damaged file is still the only copy of its bytes, so the default stays in
    // memory and the file is not overwritten.
    if (kept != platform::DamagedCopy::Failed && !saveTable(g.scoreFile, g.highScores))
      reportSaveError(g, "The fresh table could not be written to " + g.scoreFile.filename().string() + ".");
  }
  g.titleShowing = true;
  g.halted = true;
  g.held = kNoTool;
  g.soundFile = files.soundOption;
  // With no sound file the sounds start on, and shutDown then writes nothing.
  g.soundOption = g.soundFile.empty() ? kSoundsOn : readSoundOption(g.soundFile);
  return true;
}

bool shutDown(GameState& g) {
  // Without a sound file there is nothing to write, and that counts as success.
  if (g.soundFile.empty()) return true;
  return writeSoundOption(g.soundFile, g.soundOption);
}

bool startGame(GameState& g, int button) {
  // A button outside 0 ... 3, or a call during a game, is refused before any state changes.
  if (!g.titleShowing || button < 0 || button > 3) return false;
  g.levelIndex = kStartLevel[button];
  g.multiplier = kStartMultiplier[button];
  // beginLevel reads the level index set just above; the score and seconds are cleared after it
  // returns.
  beginLevel(g);
  g.titleShowing = false;
  g.halted = false;
  g.score = 0;
  g.seconds = 0;
  return true;
}

void beginLevel(GameState& g) {
  g.maze = levelMaze(g.levels, g.levelIndex);
  g.view.centre();
  dropTool(g);
  g.clearCounter = 0;
  placeRats(g, g.levelIndex);
  clearTools(g);
  g.events->levelBegun(g.levelIndex);
}

Population afterTick(GameState& g) {
  const Population p = checkPopulation(g);
  // Only the first matching outcome is handled. A cleared level runs the whole display, waits
  // included, and the next level has already begun when this returns.
  if (p == Population::Lost)
    gameLost(g);
  else if (p == Population::Cleared)
    levelCleared(g);
  return p;
}

Population runFrame(GameState& g) {
  tick(g);
  return afterTick(g);
}

void levelCleared(GameState& g) {
  GameEvents& ev = *g.events;
  ev.setToolCursor(kNoTool);
  g.halted = true;
  ev.showMessagePanel();
  g.sound(kSoundWellDone);
  ev.showMessageLine(0, "Well Done!");
  char line[64];
  std::snprintf(line, sizeof line, "That took %d seconds", g.seconds);
  ev.showMessageLine(1, line);
  const int f = levelBonus(g.levelIndex, g.seconds);
  // A bonus of zero or less shows no count-up and adds nothing.
  if (f <= 0) {
    ev.showMessageLine(2, "No bonus...");
  } else {
    // The line shows one step less than is added: 0, 10, ... while 10 more go in each time.
    for (int k = 0; k < f; k += 10) {
      // With a bonus of 25 the loop runs for k = 0, 10 and 20, so it makes three calls of
      // addScore(g, 10), with a 40 ms wait before every step but the first.
      if (k > 0) ev.wait(40);
      std::snprintf(line, sizeof line, "%d bonus points", k * g.multiplier);
      ev.showMessageLine(2, line);
      addScore(g, 10);
      ev.showScore(g.score);
    }
  }
  // The final pause comes after the count-up and before the next level is built.
  ev.wait(2000);
  g.levelIndex = std::min(g.levelIndex + 1, kLevelCount - 1);  // level 40 repeats
  beginLevel(g);
  // The simulation resumes only after beginLevel has placed the new rats.
  g.halted = false;
  g.seconds = 0;
}

void gameLost(GameState& g) {
  // Halting first stops any further tick while the dialogs below are open.
  g.halted = true;
  dropTool(g);
  g.sound(kSoundWeWin);
  g.events->showLoseDialog();
  // The score is entered with the index of the level on which the game was lost.
  enterScore(g, g.score, g.levelIndex);
  g.titleShowing = true;
  g.events->gameOver();
}

bool abortGame(GameState& g) {
  // On the title screen there is no game to abort, so no dialog is shown.
  if (g.titleShowing) return false;
  if (g.events->messageDialog("Are you sure you want to abort?", kWindowTitle, MsgIcon::Question, MsgButtons::YesNo) !=
      MsgAnswer::Yes)
    return false;
  g.halted = true;
  dropTool(g);
  enterScore(g, g.score, g.levelIndex);
  g.titleShowing = true;
  g.events->gameOver();
  return true;
}

void enterScore(GameState& g, std::int32_t score, int levelIndex) {
  // A fresh copy from the file wins (another run may have saved since), but only a whole one.
  if (auto fromFile = readTable(g.scoreFile)) g.highScores = *fromFile;
  const auto position = scorePosition(g.highScores, score, levelIndex);
  // No position means the score does not beat the last entry, so there is no sound, no name dialog
  // and no save.
  if (!position) return;
  insertScore(g.highScores, *position, score, levelIndex);
  g.sound(kSoundVictory);
  // setName cuts the typed name to kMaxNameChars.
  g.highScores[static_cast<std::size_t>(*position)].setName(g.events->askName());
  if (!saveTable(g.scoreFile, g.highScores))
    reportSaveError(
        g, "The table could not be written to " + g.scoreFile.filename().string() + ", so your score was not kept.");
}

bool pauseCommand(GameState& g) {
  // Pausing on the title screen changes nothing and reports the current halted state.
  if (g.titleShowing) return g.halted;
  g.halted = !g.halted;
  return g.halted;
}

// Only the stored option changes; shutDown writes it to the file.
void soundCommand(GameState& g) { g.soundOption = switchedSoundOption(g.soundOption); }

}  // namespace scurry
