// Asynchronous WAV playback through SDL2 audio, in the manner of the old system calls: one sound
// at a time, a new one replacing whatever still plays, and silence whenever anything is wrong
// (missing or bad file, no audio device, no SDL library). Calls never block the caller for the
// length of a sound. SDL is loaded with the first sound; the device is opened for it and closed
// again once nothing has played for a couple of seconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform::sound {

// Plays a WAV file. Files are read once and kept for the next time, as the file holds them.
void playFile(const std::filesystem::path& file);

// Plays a WAV image held in memory (a program's own resource). The bytes must outlive the call
// only; the sound is kept, keyed by the address of the bytes.
void playMemory(std::span<const std::uint8_t> wav);

// Stops whatever plays.
void stop();

// True while a sound is queued or playing.
bool isPlaying();

// True once a device has been opened (tests: the device stays closed until the first sound).
bool deviceOpen();

// True while the device is paused or closed (nothing to play).
bool devicePaused();

// Bytes of sound kept for the next time (tests: sounds are kept as small as their files hold them).
std::size_t keptBytes();

// The version of the SDL library that plays the sounds ("2.26.5"), loading it if need be; empty
// when it cannot be loaded.
std::string libraryVersion();

// Closes the device and shuts SDL audio down; the next sound opens it again.
void shutdown();

}  // namespace platform::sound
