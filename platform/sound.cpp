// SDL2 sound player. SDL and the sound libraries it brings along are loaded with the first sound,
// not at start, so a program starts as fast as one without sound. The device opens with the first
// sound, is paused by a small watcher thread once the sound has played, and is closed, with SDL's
// audio shut down, once it has been quiet for a while: a program that is not making noise costs
// no CPU for its audio. Sounds are kept as their files hold them and converted to the device's
// format each time they play, which takes far less memory than keeping them converted. The
// converted sound lives in pages of its own, which go back to the system once it has played, and
// the device reads it from there: playing leaves nothing behind in the heap.
#include "sound.h"

#include "save_file.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform::sound {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxWavBytes = 32u << 20;
// How long the device stays open after the last sound has ended, so a run of sounds (a move's
// drop and turns, a throw and its outcome) does not reopen it each time.
constexpr auto kCloseWhenQuietFor = std::chrono::seconds(2);

// The SDL functions the player uses, looked up in the library once it is loaded.
struct Sdl {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_LockAudioDevice) LockAudioDevice = nullptr;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
  decltype(&SDL_RWFromConstMem) RWFromConstMem = nullptr;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&SDL_FreeWAV) FreeWAV = nullptr;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
  decltype(&SDL_ConvertAudio) ConvertAudio = nullptr;
  decltype(&SDL_GetVersion) GetVersion = nullptr;
};

// Loads SDL on first use; null when it is not installed or lacks a function (then: silence).
// Never unloaded: it stays for the rest of the run.
const Sdl* sdl() {
  static const Sdl* loaded = []() -> const Sdl* {
    void* lib = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Sdl s;
    bool complete = true;
    auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
      complete = complete && fn != nullptr;
    };
    find(s.SetHint, "SDL_SetHint");
    find(s.InitSubSystem, "SDL_InitSubSystem");
    find(s.QuitSubSystem, "SDL_QuitSubSystem");
    find(s.OpenAudioDevice, "SDL_OpenAudioDevice");
    find(s.CloseAudioDevice, "SDL_CloseAudioDevice");
    find(s.PauseAudioDevice, "SDL_PauseAudioDevice");
    find(s.LockAudioDevice, "SDL_LockAudioDevice");
    find(s.UnlockAudioDevice, "SDL_UnlockAudioDevice");
    find(s.RWFromConstMem, "SDL_RWFromConstMem");
    find(s.LoadWAV_RW, "SDL_LoadWAV_RW");
    find(s.FreeWAV, "SDL_FreeWAV");
    find(s.BuildAudioCVT, "SDL_BuildAudioCVT");
    find(s.ConvertAudio, "SDL_ConvertAudio");
    find(s.GetVersion, "SDL_GetVersion");
    return complete ? &s : nullptr;
  }();
  return loaded;
}

// A sound as its WAV file holds it.
struct Samples {
  SDL_AudioFormat format = 0;
  Uint8 channels = 0;
  int freq = 0;
  std::vector<std::uint8_t> bytes;
};

// Bytes in pages of their own, taken from the system and given back whole when freed. Through the
// heap, the buffer of a long sound would raise malloc's threshold for mapping blocks of their own,
// and the blocks of later sounds would stay in the heap for good.
class Pages {
 public:
  Pages() = default;
  explicit Pages(std::size_t size) {
    if (size == 0) return;
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    data_ = static_cast<std::uint8_t*>(p);
    size_ = mapped_ = size;
  }
  Pages(Pages&& other) noexcept { *this = std::move(other); }
  Pages& operator=(Pages&& other) noexcept {
    if (this != &other) {
      release();
      std::swap(data_, other.data_);
      std::swap(size_, other.size_);
      std::swap(mapped_, other.mapped_);
    }
    return *this;
  }
  ~Pages() { release(); }

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Keeps the first `size` bytes and gives the whole pages after them back.
  void shrink(std::size_t size) {
    if (size >= size_) return;
    size_ = size;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t keep = (size + page - 1) / page * page;
    if (keep < mapped_) {
      ::munmap(data_ + keep, mapped_ - keep);
      mapped_ = keep;
    }
    if (mapped_ == 0) data_ = nullptr;
  }

 private:
  void release() {
    if (data_) ::munmap(data_, mapped_);
    data_ = nullptr;
    size_ = mapped_ = 0;
  }
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
};

class Player {
 public:
  ~Player() { close(); }

  void play(const std::string& key, std::span<const std::uint8_t> wavBytes, bool fromFile,
            const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    if (!openLocked()) return;
    const Samples* sound = nullptr;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
      sound = &it->second;
    } else {
      Samples loaded;
      if (fromFile) {
        auto bytes = readFile(file, kMaxWavBytes);
        if (!bytes || !decode(*bytes, loaded)) return;
      } else if (!decode(wavBytes, loaded)) {
        return;
      }
      sound = &cache_.emplace(key, std::move(loaded)).first->second;
    }
    Pages pcm;
    if (!toDevice(*sound, pcm)) return;
    const std::size_t bytes = pcm.size();
    sdl_->LockAudioDevice(device_);
    std::swap(sound_, pcm);  // what played before goes with pcm, once the device is unlocked
    played_ = 0;
    left_ = bytes;
    sdl_->UnlockAudioDevice(device_);
    pcm = Pages();
    if (bytes == 0) return;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(spec_.format) / 8;
    const double bytesPerSecond = static_cast<double>(spec_.freq) * spec_.channels * bytesPerSample;
    auto length = std::chrono::duration<double>(static_cast<double>(bytes) / bytesPerSecond);
    deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(length) + std::chrono::milliseconds(100);
    paused_ = false;
    sdl_->PauseAudioDevice(device_, 0);
    wake_.notify_all();
  }

  void stopAll() {
    std::lock_guard lock(mutex_);
    if (device_ == 0) return;
    pauseLocked();
  }

  bool playing() {
    std::lock_guard lock(mutex_);
    return device_ != 0 && !paused_ && left_ > 0;
  }

  bool open() {
    std::lock_guard lock(mutex_);
    return device_ != 0;
  }

  bool paused() {
    std::lock_guard lock(mutex_);
    return device_ == 0 || paused_;
  }

  std::size_t kept() {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [key, sound] : cache_) n += sound.bytes.capacity();
    return n;
  }

  void close() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
      wake_.notify_all();
    }
    if (watcher_.joinable()) watcher_.join();
    std::lock_guard lock(mutex_);
    closeDeviceLocked();
    failed_ = false;
    quit_ = false;
    cache_.clear();
  }

 private:
  bool openLocked() {
    if (device_ != 0) return true;
    if (failed_) return false;
    sdl_ = sdl();
    if (!sdl_) {
      failed_ = true;
      return false;
    }
    // SDL must leave SIGINT and SIGTERM to the program.
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed_ = true;
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Player::feed;
    want.userdata = this;
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &spec_,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
      sdl_->QuitSubSystem(SDL_INIT_AUDIO);
      failed_ = true;
      return false;
    }
    paused_ = true;
    quietSince_ = Clock::now();
    if (!watcher_.joinable()) watcher_ = std::thread([this] { watch(); });
    wake_.notify_all();  // the watcher closes it again if no sound comes
    return true;
  }

  void pauseLocked() {
    sdl_->PauseAudioDevice(device_, 1);
    // The audio thread may already be on its way into the callback: the sound goes under the lock.
    Pages done;
    sdl_->LockAudioDevice(device_);
    std::swap(sound_, done);
    played_ = 0;
    left_ = 0;
    sdl_->UnlockAudioDevice(device_);
    paused_ = true;
    quietSince_ = Clock::now();
    wake_.notify_all();
  }

  void closeDeviceLocked() {
    if (device_ == 0) return;
    sdl_->CloseAudioDevice(device_);  // its audio thread has ended
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    sound_ = Pages();
    played_ = 0;
    left_ = 0;
    device_ = 0;
    paused_ = true;
  }

  // Reads a WAV image as it is.
  bool decode(std::span<const std::uint8_t> wav, Samples& out) {
    if (wav.empty() || wav.size() > kMaxWavBytes) return false;
    SDL_RWops* rw = sdl_->RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!rw) return false;
    SDL_AudioSpec src{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!sdl_->LoadWAV_RW(rw, 1, &src, &buf, &len)) return false;
    out.format = src.format;
    out.channels = src.channels;
    out.freq = src.freq;
    out.bytes.assign(buf, buf + len);
    sdl_->FreeWAV(buf);
    return true;
  }

  // Converts a sound to the device's format.
  bool toDevice(const Samples& sound, Pages& out) {
    SDL_AudioCVT cvt;
    const int built =
        sdl_->BuildAudioCVT(&cvt, sound.format, sound.channels, sound.freq, spec_.format, spec_.channels, spec_.freq);
    if (built < 0) return false;
    const std::size_t len = sound.bytes.size();
    if (len == 0) {
      out = Pages();
      return true;
    }
    Pages pcm(built == 0 ? len : len * static_cast<std::size_t>(cvt.len_mult));
    if (pcm.empty()) return false;
    std::memcpy(pcm.data(), sound.bytes.data(), len);
    if (built != 0) {
      cvt.len = static_cast<int>(len);
      cvt.buf = pcm.data();
      if (sdl_->ConvertAudio(&cvt) != 0) return false;
      pcm.shrink(static_cast<std::size_t>(cvt.len_cvt));
    }
    out = std::move(pcm);
    return true;
  }

  // The device asks for its next `len` bytes, on SDL's audio thread with the device locked: the
  // rest of the sound, then silence.
  static void SDLCALL feed(void* self, Uint8* stream, int len) {
    auto& p = *static_cast<Player*>(self);
    const auto wanted = static_cast<std::size_t>(len);
    const std::size_t n = std::min(wanted, p.sound_.size() - p.played_);
    if (n > 0) std::memcpy(stream, p.sound_.data() + p.played_, n);
    std::memset(stream + n, p.spec_.silence, wanted - n);
    p.played_ += n;
    p.left_ = p.sound_.size() - p.played_;
  }

  // Pauses the device once the sound has had time to play out, and closes it once it
  // has been quiet for a while. Sleeps on the condition otherwise: no wake-ups while idle.
  void watch() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (device_ == 0) {
        wake_.wait(lock);
      } else if (paused_) {
        const auto closeAt = quietSince_ + kCloseWhenQuietFor;
        if (wake_.wait_until(lock, closeAt) == std::cv_status::timeout && !quit_ && device_ != 0 && paused_ &&
            Clock::now() >= quietSince_ + kCloseWhenQuietFor)
          closeDeviceLocked();
      } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && !quit_ && device_ != 0 && !paused_ &&
                 Clock::now() >= deadline_) {
        if (left_ == 0)
          pauseLocked();
        else
          deadline_ = Clock::now() + std::chrono::milliseconds(50);
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread watcher_;
  const Sdl* sdl_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  // The sound the device plays and how far it has got, under the device's lock.
  Pages sound_;
  std::size_t played_ = 0;
  std::atomic<std::size_t> left_ = 0;
  bool failed_ = false;
  bool paused_ = true;
  bool quit_ = false;
  Clock::time_point deadline_{};
  Clock::time_point quietSince_{};
  std::map<std::string, Samples> cache_;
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
std::size_t keptBytes() { return player().kept(); }
void shutdown() { player().close(); }

std::string libraryVersion() {
  const Sdl* s = sdl();
  if (!s) return {};
  SDL_version v{};
  s->GetVersion(&v);
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace platform::sound
