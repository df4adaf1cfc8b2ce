// The game's window: fills the desktop, presents each flipped page through a streaming texture
// scaled by whole numbers, pauses while another program has the focus, and runs the frame loop.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"

namespace featherdash {

inline constexpr const char* kWindowTitle = "featherdash";
inline constexpr const char* kFatalCaption = "Fatal error";
inline constexpr const char* kNoWindowClass = "Unable to register window class";
inline constexpr const char* kNoWindow = "Unable to create window";

class GameWindow : public Presenter {
 public:
  explicit GameWindow(World& world) : w_(world) {}
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Creates the window hidden, with its renderer and texture; false with a message in error().
  bool create(bool fullscreen);
  void show();
  bool present(SDL_Surface* page) override;

  // One event of the window; returns false when it asks the program to end.
  bool handle(const SDL_Event& e);
  // Alt+Enter: filling the screen, or a window of twice the game's size.
  void toggle_fullscreen();
  bool fullscreen() const { return fullscreen_; }
  // The message loop: frames back to back while the game owns the screen, sleeping on events
  // otherwise. Returns the exit code.
  int run();

  // Key presses are latched here so that a tap shorter than a frame still counts.
  void set_keyboard(SdlKeyboard* keyboard) { keyboard_ = keyboard; }

  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }
  int presented() const { return presented_; }

 private:
  void update_lut(const SDL_Palette* palette);

  World& w_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool fullscreen_ = true;
  std::string error_;
  ColourTable lut_{};
  std::uint32_t lut_version_ = 0;
  const SDL_Palette* lut_palette_ = nullptr;
  int presented_ = 0;
  SdlKeyboard* keyboard_ = nullptr;
};

}  // namespace featherdash
