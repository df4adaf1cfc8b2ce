// SDL2 queue-based sound player. The device opens lazily on the first sound and is paused by a
// small watcher thread once the queue has drained, so a program that is not making noise costs
// no CPU for its audio.
#include "sound.h"

#include "save_file.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::sound {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxWavBytes = 32u << 20;

class Player {
 public:
  ~Player() { close(); }

  void play(const std::string& key, std::span<const std::uint8_t> wavBytes, bool fromFile,
            const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    if (!openLocked()) return;
    const std::vector<std::uint8_t>* pcm = nullptr;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
      pcm = &it->second;
    } else {
      std::vector<std::uint8_t> loaded;
      if (fromFile) {
        auto bytes = readFile(file, kMaxWavBytes);
        if (!bytes) return;
        if (!convert(*bytes, loaded)) return;
      } else if (!convert(wavBytes, loaded)) {
        return;
      }
      pcm = &cache_.emplace(key, std::move(loaded)).first->second;
    }
    SDL_LockAudioDevice(device_);
    SDL_ClearQueuedAudio(device_);
    if (!pcm->empty()) SDL_QueueAudio(device_, pcm->data(), static_cast<Uint32>(pcm->size()));
    SDL_UnlockAudioDevice(device_);
    if (pcm->empty()) return;
    const double bytesPerSecond = static_cast<double>(spec_.freq) * spec_.channels *
                                  (SDL_AUDIO_BITSIZE(spec_.format) / 8);
    auto length = std::chrono::duration<double>(static_cast<double>(pcm->size()) / bytesPerSecond);
    deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(length) +
                std::chrono::milliseconds(100);
    paused_ = false;
    SDL_PauseAudioDevice(device_, 0);
    wake_.notify_all();
  }

  void stopAll() {
    std::lock_guard lock(mutex_);
    if (device_ == 0) return;
    SDL_ClearQueuedAudio(device_);
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
  }

  bool playing() {
    std::lock_guard lock(mutex_);
    return device_ != 0 && !paused_ && SDL_GetQueuedAudioSize(device_) > 0;
  }

  bool open() {
    std::lock_guard lock(mutex_);
    return device_ != 0;
  }

  bool paused() {
    std::lock_guard lock(mutex_);
    return device_ == 0 || paused_;
  }

  void close() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
      wake_.notify_all();
    }
    if (watcher_.joinable()) watcher_.join();
    std::lock_guard lock(mutex_);
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlUp_ = false;
    failed_ = false;
    quit_ = false;
    cache_.clear();
  }

 private:
  bool openLocked() {
    if (device_ != 0) return true;
    if (failed_) return false;
    // SDL must leave SIGINT and SIGTERM to the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed_ = true;
      return false;
    }
    sdlUp_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      sdlUp_ = false;
      failed_ = true;
      return false;
    }
    paused_ = true;
    watcher_ = std::thread([this] { watch(); });
    return true;
  }

  // Converts a WAV image to the device's format.
  bool convert(std::span<const std::uint8_t> wav, std::vector<std::uint8_t>& out) {
    if (wav.empty() || wav.size() > kMaxWavBytes) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!rw) return false;
    SDL_AudioSpec src{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &src, &buf, &len)) return false;
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, src.format, src.channels, src.freq, spec_.format,
                                  spec_.channels, spec_.freq);
    if (built < 0) {
      SDL_FreeWAV(buf);
      return false;
    }
    std::vector<std::uint8_t> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
    std::copy(buf, buf + len, work.begin());
    SDL_FreeWAV(buf);
    if (built > 0) {
      cvt.len = static_cast<int>(len);
      cvt.buf = work.data();
      if (SDL_ConvertAudio(&cvt) != 0) return false;
      work.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
      work.resize(len);
    }
    out = std::move(work);
    return true;
  }

  // Pauses the device once the last queued sound has had time to drain.
  void watch() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (paused_) {
        wake_.wait(lock);
        continue;
      }
      if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && !quit_ && !paused_ &&
          Clock::now() >= deadline_) {
        if (SDL_GetQueuedAudioSize(device_) == 0) {
          SDL_PauseAudioDevice(device_, 1);
          paused_ = true;
        } else {
          deadline_ = Clock::now() + std::chrono::milliseconds(50);
        }
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread watcher_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool sdlUp_ = false;
  bool failed_ = false;
  bool paused_ = true;
  bool quit_ = false;
  Clock::time_point deadline_{};
  std::map<std::string, std::vector<std::uint8_t>> cache_;
};

Player& player() {
  static Player p;
  return p;
}

}  // namespace

void playFile(const std::filesystem::path& file) {
  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(file, ec);
  player().play("file:" + (ec ? file.string() : canonical.string()), {}, true, file);
}

void playMemory(std::span<const std::uint8_t> wav) {
  char key[64];
  std::snprintf(key, sizeof key, "mem:%p:%zu", static_cast<const void*>(wav.data()), wav.size());
  player().play(key, wav, false, {});
}

void stop() { player().stopAll(); }
bool isPlaying() { return player().playing(); }
bool deviceOpen() { return player().open(); }
bool devicePaused() { return player().paused(); }
void shutdown() { player().close(); }

}  // namespace platform::sound
