// Keyboard table and sound slots on SDL.
#include "core/input_sound.h"

namespace featherdash {

namespace {

struct KeyMap {
  SDL_Scancode position;
  int code;
};
constexpr KeyMap kKeys[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, {SDL_SCANCODE_SPACE, DIK_SPACE}, {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_LEFT, DIK_LEFT},     {SDL_SCANCODE_RIGHT, DIK_RIGHT}, {SDL_SCANCODE_DOWN, DIK_DOWN},
};

}  // namespace

bool SdlKeyboard::read(KeyTable& keys) {
  keys.fill(0);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return false;
  for (const KeyMap& k : kKeys)
    if (k.position < count && state[k.position]) keys[static_cast<std::size_t>(k.code)] = 0x80;
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] |= latched_[i];
  latched_.fill(0);
  return true;
}

void SdlKeyboard::latch(SDL_Scancode position) {
  for (const KeyMap& k : kKeys)
    if (k.position == position) latched_[static_cast<std::size_t>(k.code)] = 0x80;
}

bool SdlKeyboard::down(int code) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return false;
  for (const KeyMap& k : kKeys)
    if (k.code == code) return (k.position < count && state[k.position]) || latched_[static_cast<std::size_t>(code)];
  return false;
}

int start_input(InputSound& io) {
  io.input_started = true;
  return 1;
}

int start_keyboard(InputSound& io, KeyboardDevice* keyboard) {
  if (!io.input_started || !keyboard) return 0;
  io.keyboard = keyboard;
  return 1;
}

// The game opens a joystick and the mouse but never reads them; neither is opened here.
int start_joystick(InputSound& io, int, int, int, int) {
  io.joystick_found = false;
  return 0;
}

int start_mouse(InputSound& io) { return io.input_started ? 1 : 0; }

int read_keyboard(InputSound& io) {
  if (!io.keyboard) {
    io.key_state.fill(0);
    return 0;
  }
  if (!io.keyboard->read(io.key_state)) return 0;
  return 1;
}

bool key_down(const InputSound& io, int code) {
  return code >= 0 && code < 256 && io.key_state[static_cast<std::size_t>(code)] != 0;
}

bool key_down_anywhere(const InputSound& io, int code) {
  return key_down(io, code) || (io.system_keys && io.system_keys->down(code));
}

int stop_keyboard(InputSound& io) {
  io.keyboard = nullptr;
  return 1;
}

int stop_joystick(InputSound& io) {
  io.joystick_found = false;
  return 1;
}

int stop_mouse(InputSound&) { return 1; }

int start_sound(InputSound& io) {
  if (!io.sound_started) {
    io.sound_started = true;
    io.slots = {};
    if (io.open_audio) {
      if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
      SDL_AudioSpec want{};
      want.freq = 22050;
      want.format = AUDIO_S16SYS;
      want.channels = 2;
      want.samples = 1024;
      // Opened paused: nothing is ever queued, so the device costs nothing while the game runs.
      io.sound_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (io.sound_device == 0) return 0;
      ++io.devices_opened;
    }
  }
  for (int i = 0; i < 64; ++i) {
    SoundSlot& s = io.slots[static_cast<std::size_t>(i)];
    s = SoundSlot{};
    s.state = 0;
    s.id = i;
  }
  return 1;
}

int stop_sound_slot(InputSound& io, int index) {
  if (index < 0 || index >= 64) return 0;
  SoundSlot& s = io.slots[static_cast<std::size_t>(index)];
  if (s.buffer) s.state = 0;
  return 1;
}

int stop_all_sounds(InputSound& io) {
  for (int i = 0; i < 64; ++i) stop_sound_slot(io, i);
  return 1;
}

int stop_sound(InputSound& io) {
  stop_all_sounds(io);
  for (SoundSlot& s : io.slots) s.buffer = 0;
  if (io.sound_device) {
    SDL_CloseAudioDevice(io.sound_device);
    io.sound_device = 0;
  }
  return 1;
}

}  // namespace featherdash
