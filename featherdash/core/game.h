// The road-crossing game: its records, start-up and shutdown, the frame step with every rule, and
// the handling of the player switching away and back. Runs without a window: the window layer
// supplies the presenter, the clock and the keyboard.
#pragma once

#include "core/display.h"
#include "core/geometry.h"
#include "core/input_sound.h"
#include "core/lanes.h"
#include "core/sprites.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace featherdash {

enum GameMode : std::int32_t {
  MODE_DYING = 0,
  MODE_PLAYING = 1,
  MODE_CAUGHT = 2,
  MODE_TAKEN = 4,
  MODE_HOME = 8,
  MODE_NEW_LEVEL = 16,
  MODE_GAME_OVER = 32,
};

// The player's animation sequences: a hop in each direction, flattened by a car, let go by the
// chaser, lifted by the hunter and the last picture of being carried off.
enum PlayerSequence : int {
  SEQ_UP = 0,
  SEQ_DOWN = 1,
  SEQ_RIGHT = 2,
  SEQ_LEFT = 3,
  SEQ_HIT = 4,
  SEQ_RELEASED = 5,
  SEQ_TAKEN = 6,
  SEQ_TAKEN_END = 7,
};
inline constexpr int kPlayerSequenceCount = 8;

// The chaser's: wandering the middle strip, and holding the player it caught.
enum ChaserSequence : int { SEQ_CHASER_WANDER = 0, SEQ_CHASER_HOLD = 1 };

enum Hit : int { HIT_NONE = 0, HIT_CAR = 1, HIT_CHASER = 2, HIT_GOAL = 4, HIT_MARKER = 8 };

struct RoadGame {
  GameMode mode = MODE_NEW_LEVEL;
  std::int32_t lives = 3;
  std::int32_t level = -1;
  std::int32_t score = 0;
  std::int32_t crossings = 0;
  std::int32_t mode_timer = 0;
  bool active = true;
  bool paused = false;  // the player's P: no frames run until P again
  std::int32_t chaser_on = 0, hunter_on = 0;
  std::int32_t turn_count = 0, turn_interval = 0;
};

// One generator of non-negative 15-bit numbers for every random choice of the game.
class Random15 {
 public:
  void seed(std::uint32_t s) { state_ = s; }
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_ = 1;
};

inline constexpr int kFrameMilliseconds = 30;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr const char* kGameOverText = "G A M E   O V E R";
inline constexpr const char* kRestartText = "Press SPACE to restart or ESC to exit";
inline constexpr const char* kPausedText = "P A U S E D";
// The paused line, centred on the screen.
inline constexpr int kPausedX = 287, kPausedY = 236;

// What start-up found: the game cannot be played without both pictures; without the lane file it
// plays on with empty lanes.
struct StartReport {
  bool picturesOk = false;
  std::string pictureProblem;  // names the file that is missing or unusable
  bool lanesComplete = false;
  std::string laneWarning;
  std::string soundWarning;  // names the sounds that could not be loaded; the game plays on without them
};

struct World {
  RoadGame game;
  DisplayState display;
  PictureFile picture;
  PixelBlock background;
  BOB player, chaser, hunter, hunter_marker;
  std::array<BOB, kGoalCount> goal_slots;
  std::array<std::uint8_t, kGoalCount> goalOpen{};
  LayoutTable layouts{};
  std::array<Lane, kLaneCount> lanes;
  InputSound io;
  Random15 random;
  std::filesystem::path dataDir;       // where the pictures, sounds and the lane file are opened; empty: here
  std::filesystem::path settingsFile;  // where the sound choice is kept; empty: not kept
  bool quitPosted = false;
  int quitCode = 0;

  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();
};

// The world is large (a hundred and thirty sprites); keep it off the stack.
std::unique_ptr<World> makeWorld();

StartReport start_game(World& w, KeyboardDevice* keyboard = nullptr, SystemKeys* systemKeys = nullptr);
// start_game in two halves, so that the window can show as soon as its first picture can be made:
// the display, the sprites and the pictures, which may fail; then the sounds, the keyboard, the
// lane file, the clip list and the seed, which the first frame needs and the window does not.
StartReport startPictures(World& w);
void startPlay(World& w, StartReport& report, KeyboardDevice* keyboard, SystemKeys* systemKeys);
void run_frame(World& w);
void stop_game(World& w);
void restore_after_switch(World& w);
int load_graphics(World& w, std::string* problem = nullptr);
void start_level(World& w);
int check_collisions(World& w);
void draw_status(World& w);

// The window lost or regained the focus: the game stops or resumes owning the screen.
void switchAway(World& w);
void switchBack(World& w);

// P: the picture shown stays, with the paused line over it, and no frame runs until P again.
void pauseGame(World& w);
void resumeGame(World& w);
void togglePause(World& w);

// M: sound off or on, kept in the settings file. False when the choice could not be saved (the
// choice still holds for this game).
bool toggleSound(World& w);

}  // namespace featherdash
