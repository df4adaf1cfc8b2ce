// featherdash's files by name, as they lie in its run folder: the one list that the generators
// write, the game opens, the build installs and the tests check. assets/assets.cmake reads the
// names from this file: every quoted name ending in .bmp, .txt or .wav below is a file the build
// makes.
#pragma once

#include <array>

namespace featherdash {

// The road under everything and the sprite sheet, whose palette is the screen's; both 8-bit.
inline constexpr const char* kRoadPicture = "road.bmp";
inline constexpr const char* kSpriteSheet = "featherdash-main.bmp";
// The three traffic layouts.
inline constexpr const char* kLaneFile = "data.txt";

inline constexpr const char* kHopSoundFile = "hop.wav";
inline constexpr const char* kSquashSoundFile = "squash.wav";
inline constexpr const char* kGoalSoundFile = "goal.wav";
inline constexpr const char* kExtraLifeSoundFile = "extra-life.wav";
inline constexpr const char* kCaughtSoundFile = "caught.wav";
inline constexpr const char* kTakenSoundFile = "taken.wav";
inline constexpr const char* kLevelDoneSoundFile = "level-done.wav";
inline constexpr const char* kGameOverSoundFile = "game-over.wav";
// In the order of the game's sound slots.
inline constexpr std::array kSoundFiles = {kHopSoundFile,    kSquashSoundFile, kGoalSoundFile,      kExtraLifeSoundFile,
                                           kCaughtSoundFile, kTakenSoundFile,  kLevelDoneSoundFile, kGameOverSoundFile};

}  // namespace featherdash
