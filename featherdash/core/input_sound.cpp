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
  if (gamepads_) gamepads_->merge(keys);
  return true;
}

void SdlKeyboard::latch(SDL_Scancode position) {
  for (const KeyMap& k : kKeys)
    if (k.position == position) latched_[static_cast<std::size_t>(k.code)] = 0x80;
}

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

void SdlGamepads::open(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  for (SDL_GameController* pad : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(device_index)) pads_.push_back(pad);
}

void SdlGamepads::open_attached() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

namespace {

int button_code(int button) {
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

constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK};

}  // namespace

void SdlGamepads::handle(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    open(e.cdevice.which);
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
        SDL_GameControllerClose(*it);
        pads_.erase(it);
        break;
      }
  } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    const int code = button_code(e.cbutton.button);
    if (code >= 0) latched_[static_cast<std::size_t>(code)] = 0x80;
  }
}

void SdlGamepads::state(KeyTable& keys) const {
  for (SDL_GameController* pad : pads_) {
    for (SDL_GameControllerButton b : kButtons)
      if (SDL_GameControllerGetButton(pad, b)) keys[static_cast<std::size_t>(button_code(b))] = 0x80;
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

bool SdlGamepads::down(int code) const {
  if (code < 0 || code >= 256) return false;
  KeyTable keys{};
  state(keys);
  return keys[static_cast<std::size_t>(code)] || latched_[static_cast<std::size_t>(code)];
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
