// The game's window: fills the desktop, presents each flipped page scaled by whole numbers with
// black borders at the size the window really has, pauses while another program has the focus or
// the player pressed P, turns sound off and on with M, and runs the frame loop.
#pragma once

#include "core/game.h"
#include "ui/sdl_devices.h"
#include "ui/x11_window.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
PictureArea pictureArea(int windowWidth, int windowHeight);

// Follows the window's real size where SDL's idea of it can go stale: a window manager that keeps
// the window's size (matchbox, tiling managers) refuses the size SDL asked for without a word, and
// SDL goes on drawing for the size it asked for. A difference counts once it has held for
// kSettleLooks looks in a row, so a window manager still carrying out a request is not overruled.
class SizeWatch {
 public:
  static constexpr int kSettleLooks = 4;
  // SDL's size and the real one; the size to give SDL when it is to be corrected now.
  std::optional<x11::Size> look(x11::Size sdl, x11::Size real);

 private:
  x11::Size seen_;
  int looks_ = 0;
};

// The screen's 32-bit colour of each of the page's 256 palette entries.
using ColourTable = std::array<std::uint32_t, 256>;

class GameWindow : public Presenter {
 public:
  explicit GameWindow(World& world) : w_(world) {}
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Creates the window hidden, with its pixels; false with a message in error().
  bool create(bool fullscreen);
  void show();
  bool present(const Page& page) override;

  // One event of the window; returns false when it asks the program to end.
  bool handle(const SDL_Event& e);
  // Alt+Enter: filling the screen, or a window of twice the game's size.
  void toggleFullscreen();
  // Shows the last page again (the window was uncovered or resized while no frames run).
  void repaint();
  // P: the game stops with the paused line shown, or goes on.
  void togglePause();
  // True while the game runs frames; otherwise the loop sleeps on events.
  bool framesRunning() const { return w_.game.active && !w_.game.paused; }
  bool fullscreen() const { return fullscreen_; }
  // The message loop: frames back to back while the game owns the screen, sleeping on events
  // otherwise. Returns the exit code.
  int run();
  // What is due while no frames run, at SDL tick count `now`: stepping aside after the focus went.
  void tick(Uint32 now);
  bool minimisePending() const { return minimiseAt_ != 0; }
  bool minimised() const { return minimised_; }

  // Key presses are latched here so that a tap shorter than a frame still counts.
  void setKeyboard(SdlKeyboard* keyboard) { keyboard_ = keyboard; }
  void setGamepads(SdlGamepads* gamepads) { gamepads_ = gamepads; }

  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }
  int presented() const { return presented_; }
  PictureArea area() const { return area_; }
  // True when the next present repaints the whole window, borders included.
  bool repaintPending() const { return lastScreen_ == nullptr; }

 private:
  // How long after a size or state change the window is watched: about two seconds of frames.
  static constexpr int kWatchLooks = 60;
  // How long the focus must stay away before a screen-filling window steps aside.
  static constexpr Uint32 kMinimiseDelay = 300;

  // True when the colours changed (a new palette or window format).
  bool updateColours(const PageColours& palette, const SDL_PixelFormat* format);
  void watchWindow();
  void keepFullscreen();

  World& w_;
  SDL_Window* window_ = nullptr;
  bool fullscreen_ = true;
  std::string error_;
  ColourTable colours_{};
  std::uint32_t coloursVersion_ = 0, coloursFormat_ = 0;
  const PageColours* coloursPalette_ = nullptr;
  SDL_Surface* lastScreen_ = nullptr;
  std::vector<std::uint8_t> shown_;  // the page as last written to the window
  int lastWidth_ = 0, lastHeight_ = 0;
  PictureArea area_;
  int presented_ = 0;
  SdlKeyboard* keyboard_ = nullptr;
  SdlGamepads* gamepads_ = nullptr;
  int watchLeft_ = 0;
  int notFullscreenLooks_ = 0;
  Uint32 minimiseAt_ = 0;  // 0: not due
  bool minimised_ = false;
  SizeWatch sizeWatch_;
};

}  // namespace featherdash
