// The whole state of a run: fixed tables only, created once, never resized while playing.
#pragma once

#include "core/events.h"
#include "core/level.h"
#include "core/random.h"
#include "core/rats.h"
#include "core/scores.h"
#include "core/sound_option.h"
#include "core/tools.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace scurry {

inline constexpr std::int16_t kNoRat = -1;

struct GameState {
  explicit GameState(GameEvents& ev) : events(&ev) {}

  GameEvents* events;
  Random random;

  LevelTable levels{};
  Maze maze{};
  MazeView view{};

  std::array<Rat, kRatSlots> rats{};
  std::array<MazeObject, kObjectSlots> objects{};
  std::array<ScorePopup, kPopupSlots> popups{};
  std::array<std::int32_t, kToolCount> stock{};
  std::int32_t held = kNoTool;

  std::int32_t score = 0;
  std::int32_t multiplier = 1;
  int levelIndex = 0;

  int tickCounter = 0;   // 0 ... 25 within the game second; kept across levels
  int seconds = 0;       // game seconds since the level began
  int clearCounter = 0;  // frames since the last male and female died

  bool titleShowing = true;              // no game in progress
  bool halted = true;                    // the simulation must not run (title, paused, level cleared, ended)
  std::int32_t soundOption = kSoundsOn;  // as stored; any value but kSoundsOn is silence

  HighScoreTable highScores = defaultTable();
  std::filesystem::path scoreFile = "scurry.dat";
  std::filesystem::path soundFile;

  // Scratch for the killer and mating passes: a rat slot per cell, or kNoRat.
  std::array<std::int16_t, kMazeBytes> occupancy{};

  bool soundOn() const { return soundsOn(soundOption); }
  void sound(std::string_view file) {
    if (soundOn()) events->playSound(file);
  }
  // The sounds of rats: only for what happens in the visible part of the maze.
  void soundIfVisible(std::string_view file, int x, int y) {
    if (soundOn() && view.isVisible(x, y)) events->playSound(file);
  }
};

}  // namespace scurry
