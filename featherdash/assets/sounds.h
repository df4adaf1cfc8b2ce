// featherdash's eight sounds, synthesised at build time: short, each with its own character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace featherdash::art {

inline constexpr int kSoundRate = 22050;  // mono, 16-bit

struct Sound {
  std::string file;                   // as the game opens it: one of kSoundFiles (file_names.h)
  std::vector<std::int32_t> samples;  // -32768 .. 32767
};

std::vector<Sound> synthesiseSounds();

}  // namespace featherdash::art
