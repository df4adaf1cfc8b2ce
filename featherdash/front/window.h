// The game's window: fills the desktop, presents each flipped page scaled by whole numbers with
// black borders, pauses while another program has the focus, and runs the frame loop.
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

// Alt+Enter's window: twice the game's size.
inline constexpr int kWindowedWidth = 1280, kWindowedHeight = 960;

// Where the 640 x 480 picture lands in a window: its top-left corner and whole-number scale.
struct PictureArea {
  int x = 0, y = 0, scale = 1;
};
PictureArea picture_area(int window_width, int window_height);

class GameWindow : public Presenter {
 public:
  explicit GameWindow(World& world) : w_(world) {}
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Creates the window hidden, with its pixels; false with a message in error().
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
  void set_gamepads(SdlGamepads* gamepads) { gamepads_ = gamepads; }

  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }
  int presented() const { return presented_; }
  PictureArea area() const { return area_; }
  // True when the next present repaints the whole window, borders included.
  bool repaint_pending() const { return last_screen_ == nullptr; }

 private:
  void update_colours(const SDL_Palette* palette, const SDL_PixelFormat* format);

  World& w_;
  SDL_Window* window_ = nullptr;
  bool fullscreen_ = true;
  std::string error_;
  ColourTable colours_{};
  std::uint32_t colours_version_ = 0, colours_format_ = 0;
  const SDL_Palette* colours_palette_ = nullptr;
  SDL_Surface* last_screen_ = nullptr;
  int last_width_ = 0, last_height_ = 0;
  PictureArea area_;
  int presented_ = 0;
  SdlKeyboard* keyboard_ = nullptr;
  SdlGamepads* gamepads_ = nullptr;
};

}  // namespace featherdash
