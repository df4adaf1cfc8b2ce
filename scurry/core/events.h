// Everything the game core asks of its window: sounds by file name, the pictures of this frame,
// the cursor and panel, dialogs, the message panel and the waits of the level-cleared display.
// The core never draws, plays, sleeps or reads the clock itself; tests record these calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scurry {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

// Wave files, asked for by name.
inline constexpr std::string_view kSoundBirth = "BIRTH.WAV";
inline constexpr std::string_view kSoundSex = "SEX.WAV";
inline constexpr std::string_view kSoundDeath = "DEATH.WAV";
inline constexpr std::string_view kSoundPoison = "POISON.WAV";
inline constexpr std::string_view kSoundChoke = "CHOKE.WAV";
inline constexpr std::string_view kSoundNewSex = "NEWSEX.WAV";
inline constexpr std::string_view kSoundBomb = "BOMB.WAV";
inline constexpr std::string_view kSoundNuclear = "NUCLEAR.WAV";
inline constexpr std::string_view kSoundGas = "GAS.WAV";
inline constexpr std::string_view kSoundPutDown = "PUTDOWN.WAV";
inline constexpr std::string_view kSoundWellDone = "WELLDONE.WAV";
inline constexpr std::string_view kSoundWeWin = "WEWIN.WAV";
inline constexpr std::string_view kSoundVictory = "VICTORY.WAV";
// All of them: the build makes each one (assets/assets.cmake reads the names above).
inline constexpr std::string_view kSounds[] = {kSoundBirth,    kSoundSex,   kSoundDeath,   kSoundPoison, kSoundChoke,
                                               kSoundNewSex,   kSoundBomb,  kSoundNuclear, kSoundGas,    kSoundPutDown,
                                               kSoundWellDone, kSoundWeWin, kSoundVictory};

class GameEvents {
 public:
  virtual ~GameEvents() = default;

  // Plays a wave file of the run folder asynchronously. Only called while sound is on.
  virtual void playSound(std::string_view file) = 0;

  // Pictures of the frame being composed (shown for this frame only, under objects and rats).
  virtual void drawExplosion(int c, int r) = 0;                // BMP_EXPLOSION at (20c, 20r)
  virtual void drawRadiation(int cx, int cy, int radius) = 0;  // filled circle, maze pixels

  // The cursor of the held tool 0 ... 7, or the arrow for kNoTool.
  virtual void setToolCursor(int tool) = 0;
  // Blanks icon place `place` (0 ... 3) of panel row `tool`.
  virtual void blankToolIcon(int tool, int place) = 0;

  // A modal message dialog with this text, caption, icon and buttons; returns the button pressed.
  virtual MsgAnswer messageDialog(std::string_view text, std::string_view caption, MsgIcon icon,
                                  MsgButtons buttons) = 0;
  // The name dialog (DLG_NAME): returns the text of its edit field when "OK" is pressed.
  virtual std::string askName() = 0;
  // The lost-game dialog (DLG_LOSE), until its "OK" is pressed.
  virtual void showLoseDialog() = 0;

  // The message panel drawn in the maze view, and one of its three lines (0, 1, 2).
  virtual void showMessagePanel() = 0;
  virtual void showMessageLine(int line, std::string_view text) = 0;
  // The score box must show this score now (the level-cleared count-up).
  virtual void showScore(std::int32_t score) = 0;
  // Blocks for `ms` milliseconds (the count-up steps and the final pause).
  virtual void wait(int ms) = 0;

  // A level has begun: load its theme, build background and map base, blank the panel.
  virtual void levelBegun(int levelIndex) = 0;
  // A game has ended (lost or aborted): back to the title screen.
  virtual void gameOver() = 0;
};

}  // namespace scurry
