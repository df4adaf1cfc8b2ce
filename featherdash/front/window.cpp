// SDL window, presentation and the message loop of the road-crossing game.
#include "front/window.h"

#include <algorithm>
#include <cstring>

namespace featherdash {

GameWindow::~GameWindow() {
  if (w_.display.presenter == this) w_.display.presenter = nullptr;
  if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::create(bool fullscreen) {
  fullscreen_ = fullscreen;
  // The page is scaled here and written straight into the window's own pixels (shared memory on
  // X11): a GL texture path through a software GL costs several times the CPU for the same picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Focus loss is handled here, so that windowed play is not minimised as well.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // On a scaled Wayland output the window's pixels are the screen's own, so nothing blurs the
  // picture after its whole-number scaling (X11 takes no notice of the flag).
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowedWidth,
                             kWindowedHeight, flags);
  if (!window_) {
    error_ = SDL_GetError();
    return false;
  }
  if (!SDL_GetWindowSurface(window_)) {
    error_ = SDL_GetError();
    return false;
  }
  w_.display.presenter = this;
  return true;
}

void GameWindow::show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

void GameWindow::update_colours(const SDL_Palette* palette, const SDL_PixelFormat* format) {
  if (palette == colours_palette_ && palette->version == colours_version_ && format->format == colours_format_) return;
  for (int i = 0; i < 256; ++i) {
    const SDL_Color c = i < palette->ncolors ? palette->colors[i] : SDL_Color{0, 0, 0, 255};
    colours_[static_cast<std::size_t>(i)] = SDL_MapRGB(format, c.r, c.g, c.b);
  }
  colours_palette_ = palette;
  colours_version_ = palette->version;
  colours_format_ = format->format;
}

PictureArea picture_area(int window_width, int window_height) {
  // Whole-number scaling only, centred, the rest black; a window smaller than the game shows its
  // top-left part at full size.
  const int scale = std::max(1, std::min(window_width / 640, window_height / 480));
  return {std::max(0, (window_width - 640 * scale) / 2), std::max(0, (window_height - 480 * scale) / 2), scale};
}

bool GameWindow::present(SDL_Surface* page) {
  if (!window_ || !page || !page->format->palette || page->w != 640 || page->h != 480) return false;
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen || screen->format->BytesPerPixel != 4) return false;
  update_colours(page->format->palette, screen->format);
  const bool new_screen = screen != last_screen_ || screen->w != last_width_ || screen->h != last_height_;
  if (new_screen) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    last_screen_ = screen;
    last_width_ = screen->w;
    last_height_ = screen->h;
  }
  area_ = picture_area(screen->w, screen->h);
  const int scale = area_.scale;
  const int rows = std::min(480, (screen->h - area_.y) / scale), columns = std::min(640, (screen->w - area_.x) / scale);
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
  auto* base = static_cast<std::uint8_t*>(screen->pixels);
  const auto* in = static_cast<const std::uint8_t*>(page->pixels);
  const std::size_t row_bytes = static_cast<std::size_t>(columns * scale) * 4;
  for (int y = 0; y < rows; ++y) {
    std::uint8_t* line = base + static_cast<std::ptrdiff_t>(area_.y + y * scale) * screen->pitch + area_.x * 4;
    auto* out = reinterpret_cast<std::uint32_t*>(line);
    const std::uint8_t* src = in + static_cast<std::ptrdiff_t>(y) * page->pitch;
    if (scale == 1) {
      for (int x = 0; x < columns; ++x) out[x] = colours_[src[x]];
    } else if (scale == 2) {
      for (int x = 0; x < columns; ++x) out[2 * x] = out[2 * x + 1] = colours_[src[x]];
    } else {
      for (int x = 0; x < columns; ++x)
        for (int k = 0; k < scale; ++k) out[x * scale + k] = colours_[src[x]];
    }
    for (int k = 1; k < scale; ++k) std::memcpy(line + static_cast<std::ptrdiff_t>(k) * screen->pitch, line, row_bytes);
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  int shown;
  if (new_screen) {
    shown = SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect picture{area_.x, area_.y, columns * scale, rows * scale};
    shown = SDL_UpdateWindowSurfaceRects(window_, &picture, 1);
  }
  if (shown != 0) {
    last_screen_ = nullptr;  // draw everything again next time
    return false;
  }
  ++presented_;
  return true;
}

void GameWindow::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, kWindowedWidth, kWindowedHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

bool GameWindow::handle(const SDL_Event& e) {
  if (gamepads_) gamepads_->handle(e);
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
      if (keyboard_) keyboard_->latch(e.key.keysym.scancode);
      if ((e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
          (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat)
        toggle_fullscreen();
      break;
    case SDL_WINDOWEVENT:
      // The desktop may have drawn over any part of the window, borders included.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        last_screen_ = nullptr;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        if (w_.game.active) {
          switch_away(w_);
          // Give the desktop back: a screen-filling window steps aside.
          if (fullscreen_) SDL_MinimizeWindow(window_);
        }
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        if (!w_.game.active) {
          switch_back(w_);
          if (fullscreen_) SDL_RestoreWindow(window_);
        }
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        return false;
      }
      break;
    default: break;
  }
  return true;
}

int GameWindow::run() {
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (!handle(e)) return 0;
    if (w_.game.active) {
      run_frame(w_);
      if (w_.quit_posted) return w_.quit_code;
    } else if (SDL_WaitEvent(&e)) {
      if (!handle(e)) return 0;
    }
  }
}

}  // namespace featherdash
