// Writes featherdash's sounds at build time as 22050 Hz 16-bit mono WAV files.
//   featherdash_gen_sounds RUN_DIR
#include "assetkit/assetkit.h"
#include "sounds.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: featherdash_gen_sounds RUN_DIR\n");
    return 2;
  }
  const std::filesystem::path run = argv[1];
  std::error_code ec;
  // The error_code overload keeps a failed directory creation from throwing; that error is
  // ignored, so a problem shows up only if a write below fails.
  std::filesystem::create_directories(run, ec);
  for (const featherdash::art::Sound& sound : featherdash::art::synthesiseSounds()) {
    std::string error;
    const auto wav = assetkit::encodeWav(featherdash::art::kSoundRate, 16, 1, sound.samples);
    // Stops at the first sound that fails to write, returning 1 with any earlier files already on
    // disk.
    if (!assetkit::writeBytes(run / sound.file, wav, error)) {
      std::fprintf(stderr, "featherdash_gen_sounds: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
