// Asynchronous WAV playback through SDL2 audio, in the manner of the old system calls: one sound
// at a time, a new one replacing whatever still plays, and silence whenever anything is wrong
// (missing or bad file, no audio device). Calls never block the caller for the length of a sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace platform::sound {

// Plays a WAV file. Files are read and converted once, then kept for the next time.
void playFile(const std::filesystem::path& file);

// Plays a WAV image held in memory (a program's own resource). The bytes must outlive the call
// only; the converted sound is kept, keyed by the address of the bytes.
void playMemory(std::span<const std::uint8_t> wav);

// Stops whatever plays.
void stop();

// True while a sound is queued or playing.
bool isPlaying();

// True once a device has been opened (tests: the device stays closed until the first sound).
bool deviceOpen();

// True while the device is paused (nothing to play).
bool devicePaused();

// Closes the device and shuts SDL audio down; the next sound opens it again.
void shutdown();

}  // namespace platform::sound
