// discora's pictures and sounds by name: the one list the generator draws and writes, the build
// makes and installs, and the windows load. discora/CMakeLists.txt reads the sound file names from
// the kSound constants below.
#pragma once

namespace discora::art {

// Pictures, compiled into the program; each has a double-size twin, NAME@2x.
inline constexpr const char* kBoard = "board";  // the wooden frame with its green squares
inline constexpr const char* kPanel = "panel";  // behind the turn indicator and the counters
inline constexpr const char* kEmpty = "empty";
inline constexpr const char* kBlue = "blue";
inline constexpr const char* kRed = "red";
inline constexpr const char* kMarker = "marker";
inline constexpr const char* kHiddenMarker = "hidden_marker";  // a marker the options hide: an empty square
inline constexpr const char* kShareBar = "share_bar";
inline constexpr const char* kArrowLeft = "arrow_left";
inline constexpr const char* kArrowRight = "arrow_right";
inline constexpr const char* kSplash = "splash";
inline constexpr const char* kAboutLogo = "about_logo";
inline constexpr const char* kWinBlue = "win_blue";
inline constexpr const char* kWinRed = "win_red";
inline constexpr const char* kIcon = "icon";

// Sounds, files in a folder beside the program.
inline constexpr const char* kSoundFolder = "fx";
inline constexpr const char* kSoundDrop = "drop.wav";
inline constexpr const char* kSoundTurnBlue = "turn1.wav";
inline constexpr const char* kSoundTurnRed = "turn2.wav";

}  // namespace discora::art
