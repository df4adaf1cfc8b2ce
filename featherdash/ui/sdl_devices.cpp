// The keyboard, game controllers, clock, audio device and audio conversion on SDL.
#include "ui/sdl_devices.h"

#include <algorithm>
#include <cstring>

namespace featherdash {

// SDL_GetTicks is a 32-bit millisecond count since SDL started, so it wraps around after about 49
// days.
std::uint32_t SdlClock::ticks() { return SDL_GetTicks(); }
void SdlClock::sleep(std::uint32_t ms) { SDL_Delay(ms); }

namespace {

// Pairs a physical key position with the game's key code; both directions are looked up by a
// linear search over kKeys.
struct KeyMap {
  SDL_Scancode position;
  int code;
};
// Only these six keys reach the game from the keyboard: read, latch and down ignore every other
// scancode.
constexpr KeyMap kKeys[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, {SDL_SCANCODE_SPACE, DIK_SPACE}, {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_LEFT, DIK_LEFT},     {SDL_SCANCODE_RIGHT, DIK_RIGHT}, {SDL_SCANCODE_DOWN, DIK_DOWN},
};

}  // namespace

// Builds the table from scratch on each call: the live state of the six keys, then every latched
// press since the last read, then the controllers. The latch is then cleared, so a tap counts in
// one read only. Returns false only when SDL has no keyboard state, and the table is zeroed by
// then.
bool SdlKeyboard::read(KeyTable& keys) {
  keys.fill(0);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return false;
  // The check against count keeps the lookup inside SDL's state array; a held key is marked 0x80.
  for (const KeyMap& k : kKeys)
    if (k.position < count && state[k.position]) keys[static_cast<std::size_t>(k.code)] = 0x80;
  // ORing in the latch makes a key that was pressed and released between two reads count as down
  // in this read.
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] |= latched_[i];
  latched_.fill(0);
  // merge clears the controllers' own latch as well, so a controller tap is also counted once.
  if (gamepads_) gamepads_->merge(keys);
  return true;
}

// Called for every key-down event, repeats included; a position that is not in kKeys is dropped.
void SdlKeyboard::latch(SDL_Scancode position) {
  for (const KeyMap& k : kKeys)
    if (k.position == position) latched_[static_cast<std::size_t>(k.code)] = 0x80;
}

// Asks about one key without clearing either latch, so a tap still counts at the next read.
// Controllers are asked first, and a code that is not in kKeys is false on the keyboard side.
bool SdlKeyboard::down(int code) {
  if (gamepads_ && gamepads_->down(code)) return true;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return false;
  for (const KeyMap& k : kKeys)
    if (k.code == code) return (k.position < count && state[k.position]) || latched_[static_cast<std::size_t>(code)];
  return false;
}

SdlGamepads::~SdlGamepads() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

// Skips device indexes that are not game controllers, and any whose joystick instance is already
// open. This way openAttached, followed by the added event for the same device, does not open it
// twice.
void SdlGamepads::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  // A controller that fails to open is left out without any message.
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

void SdlGamepads::openAttached() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

namespace {

// Both A and Start give SPACE; -1 marks a button the game does not use.
int buttonCode(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return DIK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return DIK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return DIK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return DIK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: return DIK_SPACE;
    case SDL_CONTROLLER_BUTTON_BACK: return DIK_ESCAPE;
    default: return -1;
  }
}

// Holds exactly the buttons that buttonCode maps, so the lookup in state never gets -1.
constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                 SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                                 SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_START,
                                                 SDL_CONTROLLER_BUTTON_BACK};

}  // namespace

// In SDL an added event carries a device index, and a removed event carries a joystick instance
// id; this is why open maps the index to an instance id first.
void SdlGamepads::handle(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    open(e.cdevice.which);
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
        SDL_GameControllerClose(*it);
        pads_.erase(it);
        // The loop has to stop here, because erase invalidates the iterator.
        break;
      }
  } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    const int code = buttonCode(e.cbutton.button);
    // The press is latched from the event itself, so a press released before the next frame still
    // counts.
    if (code >= 0) latched_[static_cast<std::size_t>(code)] = 0x80;
  }
}

// Only sets entries and never clears them, so it adds to the caller's table, and any one of
// several controllers can press a key. Axes run from -32768 to 32767: x = -15000 is past -12000
// and presses LEFT, while x = -8000 does nothing.
void SdlGamepads::state(KeyTable& keys) const {
  for (SDL_GameController* pad : pads_) {
    for (SDL_GameControllerButton b : kButtons)
      if (SDL_GameControllerGetButton(pad, b)) keys[static_cast<std::size_t>(buttonCode(b))] = 0x80;
    const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    if (x < -kDeadZone) keys[DIK_LEFT] = 0x80;
    if (x > kDeadZone) keys[DIK_RIGHT] = 0x80;
    if (y < -kDeadZone) keys[DIK_UP] = 0x80;
    if (y > kDeadZone) keys[DIK_DOWN] = 0x80;
  }
}

void SdlGamepads::merge(KeyTable& keys) {
  state(keys);
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] |= latched_[i];
  latched_.fill(0);
}

// Codes outside 0..255 are false. A fresh table shows only the controllers' state, and the latch
// stays set.
bool SdlGamepads::down(int code) const {
  if (code < 0 || code >= 256) return false;
  KeyTable keys{};
  state(keys);
  return keys[static_cast<std::size_t>(code)] || latched_[static_cast<std::size_t>(code)];
}

namespace {

// Runs on SDL's audio thread. length is in bytes and becomes 16-bit mono samples: 1024 bytes give
// 512 samples.
void mixInto(void* user, Uint8* stream, int length) {
  mixSlots(*static_cast<InputSound*>(user), reinterpret_cast<std::int16_t*>(stream),
           static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

}  // namespace

SdlSoundDevice::~SdlSoundDevice() { shutDown(); }

bool SdlSoundDevice::open(InputSound& io) {
  // A second open while a device is open succeeds without reopening it, and SDL audio is started
  // only once, across close too.
  if (id_) return true;
  if (!audioUp_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioUp_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 23 ms: a hop is heard with its step
  want.callback = mixInto;
  // SDL keeps this pointer, so io has to outlive the open device.
  want.userdata = &io;
  // SDL converts to whatever the device wants; the slots stay in one format. It opens paused.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  return id_ != 0;
}

// SDL audio stays up, so the next open needs no new start; shutDown also stops that.
void SdlSoundDevice::close() {
  if (!id_) return;
  SDL_CloseAudioDevice(id_);
  id_ = 0;
}

void SdlSoundDevice::shutDown() {
  close();
  // Only quits what open itself started.
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
}

void SdlSoundDevice::pause(bool paused) {
  if (id_) SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

// lock and unlock keep the callback out while the slots change; without a device both do nothing,
// so the calls stay balanced.
void SdlSoundDevice::lock() {
  if (id_) SDL_LockAudioDevice(id_);
}

void SdlSoundDevice::unlock() {
  if (id_) SDL_UnlockAudioDevice(id_);
}

// Returns signed 16-bit mono at kMixRate. An empty result means the conversion could not be built,
// would pass the size cap, or failed.
std::vector<std::int16_t> SdlSampleConverter::toMixForm(const WaveSound& sound) {
  SDL_AudioFormat format = AUDIO_S16LSB;
  switch (sound.type) {
    case SampleType::U8: format = AUDIO_U8; break;
    case SampleType::S16: format = AUDIO_S16LSB; break;
    case SampleType::S32: format = AUDIO_S32LSB; break;
    case SampleType::F32: format = AUDIO_F32LSB; break;
  }
  const std::size_t used = sound.bytes.size();
  SDL_AudioCVT cvt;
  // The conversion's buffer stays within 256 MB, whatever the sound claims.
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(sound.channels), sound.rate, AUDIO_S16SYS, 1, kMixRate) < 0 ||
      cvt.len_mult <= 0 || used > (std::size_t{256} << 20) / static_cast<std::size_t>(cvt.len_mult))
    return {};
  // SDL converts in place in this buffer; it has at least one byte, so data() is valid for an
  // empty sound.
  std::vector<std::uint8_t> work(std::max<std::size_t>(1, used * static_cast<std::size_t>(cvt.len_mult)));
  std::copy(sound.bytes.begin(), sound.bytes.end(), work.begin());
  std::size_t converted = used;
  // When no conversion is needed, the bytes are already in the mixer's form and are used as they
  // are.
  if (cvt.needed) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(used);
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    converted = static_cast<std::size_t>(cvt.len_cvt);
  }
  // Cut to whole samples and to kMaxSoundSeconds of audio, so an odd byte count loses its last
  // byte.
  std::vector<std::int16_t> samples(
      std::min<std::size_t>(converted / sizeof(std::int16_t), static_cast<std::size_t>(kMaxSoundSeconds) * kMixRate));
  if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

}  // namespace featherdash
