// SDL window, presentation and the message loop of the road-crossing game.
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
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

bool GameWindow::updateColours(const PageColours& palette, const SDL_PixelFormat* format) {
  if (&palette == coloursPalette_ && palette.version == coloursVersion_ && format->format == coloursFormat_)
    return false;
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const PaletteEntry& e = palette.entries[i];
    colours_[i] = SDL_MapRGB(format, e.red, e.green, e.blue);
  }
  coloursPalette_ = &palette;
  coloursVersion_ = palette.version;
  coloursFormat_ = format->format;
  return true;
}

PictureArea pictureArea(int windowWidth, int windowHeight) {
  // Whole-number scaling only, centred, the rest black; a window smaller than the game shows its
  // top-left part at full size.
  const int scale = std::max(1, std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight));
  return {std::max(0, (windowWidth - kScreenWidth * scale) / 2),
          std::max(0, (windowHeight - kScreenHeight * scale) / 2), scale};
}

std::optional<x11::Size> SizeWatch::look(x11::Size sdl, x11::Size real) {
  if (sdl == real) {
    looks_ = 0;
    return std::nullopt;
  }
  if (real != seen_) {
    seen_ = real;
    looks_ = 0;
  }
  if (++looks_ < kSettleLooks) return std::nullopt;
  looks_ = 0;
  return real;
}

void GameWindow::keepFullscreen() {
  if (fullscreen_ && x11::wmFullscreen(window_) == false) x11::askFullscreen(window_);
}

void GameWindow::watchWindow() {
  --watchLeft_;
  const auto real = x11::realSize(window_);
  if (!real) {
    watchLeft_ = 0;
    return;
  }
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const auto size = sizeWatch_.look({width, height}, *real);
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    // SDL takes a fullscreen window's size from the screen. What can go astray is the window
    // manager's fullscreen state, or the window itself where no manager runs to fill the screen.
    if (w_.game.active && x11::wmFullscreen(window_) == false) {
      if (++notFullscreenLooks_ >= SizeWatch::kSettleLooks) {
        notFullscreenLooks_ = 0;
        keepFullscreen();
      }
    } else {
      notFullscreenLooks_ = 0;
    }
    SDL_Rect screen;
    if (size && w_.game.active && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
      x11::askFullscreen(window_);
      x11::place(window_, screen);
    }
    return;
  }
  if (size) {
    // SDL draws for the size it is given; its window surface follows.
    SDL_SetWindowSize(window_, size->width, size->height);
    lastScreen_ = nullptr;
  }
}

void GameWindow::togglePause() {
  featherdash::togglePause(w_);
  // Keys pressed while paused are not played out once the game goes on.
  if (!w_.game.paused && keyboard_) {
    KeyTable forgotten{};
    keyboard_->read(forgotten);
  }
}

void GameWindow::repaint() {
  lastScreen_ = nullptr;
  if (w_.display.primary) present(*w_.display.primary);
}

namespace {

// Pixels [x0, x1) of a page row into `scale` rows of the window, each pixel a scale x scale square.
void expandRun(const std::uint8_t* src, int x0, int x1, std::uint8_t* line, int pitch, int scale,
               const ColourTable& colours) {
  auto* out = reinterpret_cast<std::uint32_t*>(line);
  if (scale == 1) {
    for (int x = x0; x < x1; ++x) out[x] = colours[src[x]];
  } else if (scale == 2) {
    for (int x = x0; x < x1; ++x) out[2 * x] = out[2 * x + 1] = colours[src[x]];
  } else {
    for (int x = x0; x < x1; ++x)
      for (int k = 0; k < scale; ++k) out[x * scale + k] = colours[src[x]];
  }
  const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(x0) * scale * 4;
  const auto bytes = static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(scale) * 4;
  for (int k = 1; k < scale; ++k) std::memcpy(line + static_cast<std::ptrdiff_t>(k) * pitch + from, line + from, bytes);
}

}  // namespace

bool GameWindow::present(const Page& page) {
  if (!window_ || !page.colours || page.width != kScreenWidth || page.height != kScreenHeight) return false;
  if (watchLeft_ > 0) watchWindow();
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen || screen->format->BytesPerPixel != 4) return false;
  const bool newColours = updateColours(*page.colours, screen->format);
  const bool newScreen = screen != lastScreen_ || screen->w != lastWidth_ || screen->h != lastHeight_;
  if (newScreen) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    lastScreen_ = screen;
    lastWidth_ = screen->w;
    lastHeight_ = screen->h;
  }
  area_ = pictureArea(screen->w, screen->h);
  const int scale = area_.scale;
  const int rows = std::min(kScreenHeight, (screen->h - area_.y) / scale),
            columns = std::min(kScreenWidth, (screen->w - area_.x) / scale);
  // Only what differs from the page shown last is written: the road stands still under the
  // traffic, and scaling whole pages cost more than the rest of a frame together.
  constexpr auto kPagePixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
  const bool whole = newScreen || newColours || shown_.size() != kPagePixels;
  if (whole) shown_.assign(kPagePixels, 0);
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
  auto* base = static_cast<std::uint8_t*>(screen->pixels);

  int top = rows, bottom = -1, left = columns, right = 0;
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* src = page.row(y);
    std::uint8_t* old = shown_.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    if (!whole && std::memcmp(src, old, static_cast<std::size_t>(columns)) == 0) continue;
    std::uint8_t* line = base + static_cast<std::ptrdiff_t>(area_.y + y * scale) * screen->pitch + area_.x * 4;
    auto same = [&](int x) {
      return std::memcmp(src + x, old + x, static_cast<std::size_t>(std::min(8, columns - x))) == 0;
    };
    for (int x = 0; x < columns;) {
      if (!whole && same(x)) {
        x += 8;
        continue;
      }
      const int start = x;
      while (x < columns && (whole || !same(x))) x += 8;
      const int end = std::min(x, columns);
      expandRun(src, start, end, line, screen->pitch, scale, colours_);
      left = std::min(left, start);
      right = std::max(right, end);
    }
    std::memcpy(old, src, static_cast<std::size_t>(columns));
    top = std::min(top, y);
    bottom = y;
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  int shown = 0;
  if (newScreen) {
    shown = SDL_UpdateWindowSurface(window_);
  } else if (bottom >= 0) {
    const SDL_Rect changed{area_.x + left * scale, area_.y + top * scale, (right - left) * scale,
                           (bottom - top + 1) * scale};
    shown = SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  }
  if (shown != 0) {
    lastScreen_ = nullptr;  // draw everything again next time
    return false;
  }
  ++presented_;
  return true;
}

void GameWindow::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, kWindowedWidth, kWindowedHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  lastScreen_ = nullptr;
  watchLeft_ = kWatchLooks;
  if (!framesRunning()) repaint();
}

bool GameWindow::handle(const SDL_Event& e) {
  if (gamepads_) gamepads_->handle(e);
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
      if (keyboard_) keyboard_->latch(e.key.keysym.scancode);
      if (e.key.repeat) break;
      if ((e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
          (e.key.keysym.mod & KMOD_ALT)) {
        toggleFullscreen();
      } else if (e.key.keysym.sym == SDLK_p && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        togglePause();
      } else if (e.key.keysym.sym == SDLK_m && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        if (!toggleSound(w_))
          std::fprintf(stderr, "featherdash: the sound choice could not be saved in %s\n", w_.settingsFile.c_str());
      } else if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE && w_.game.paused) {
        return false;  // ESC ends the game in any mode, paused too
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK && w_.game.paused) return false;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The desktop may have drawn over any part of the window, borders included; without
          // frames running nothing else would draw it again.
          lastScreen_ = nullptr;
          watchLeft_ = kWatchLooks;
          if (!framesRunning()) repaint();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (w_.game.active) {
            switchAway(w_);
            // Give the desktop back: a screen-filling window steps aside, once the focus has
            // stayed away a moment. Window managers take it and give it back while they set a
            // window up, and stepping aside then would hide the game for good.
            if (fullscreen_) minimiseAt_ = std::max<Uint32>(1, SDL_GetTicks() + kMinimiseDelay);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          minimiseAt_ = 0;
          if (!w_.game.active) {
            switchBack(w_);
            if (minimised_) SDL_RestoreWindow(window_);
            minimised_ = false;
            // A window manager may drop the fullscreen state of a window it hid.
            keepFullscreen();
            watchLeft_ = kWatchLooks;
          }
          break;
        case SDL_WINDOWEVENT_CLOSE: return false;
        default: break;
      }
      break;
    default: break;
  }
  return true;
}

void GameWindow::tick(Uint32 now) {
  if (minimiseAt_ != 0 && !w_.game.active && SDL_TICKS_PASSED(now, minimiseAt_)) {
    minimiseAt_ = 0;
    minimised_ = true;
    SDL_MinimizeWindow(window_);
  }
}

int GameWindow::run() {
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (!handle(e)) return 0;
    if (framesRunning()) {
      run_frame(w_);
      if (w_.quitPosted) return w_.quitCode;
      continue;
    }
    // No frames: sleep until an event, or until something is due.
    const Uint32 now = SDL_GetTicks();
    tick(now);
    int timeout = -1;
    // While the window settles, its real size is looked at now and then.
    if (watchLeft_ > 0) timeout = kFrameMilliseconds;
    if (minimiseAt_ != 0) {
      const int until = SDL_TICKS_PASSED(now, minimiseAt_) ? 0 : static_cast<int>(minimiseAt_ - now);
      timeout = timeout < 0 ? until : std::min(timeout, until);
    }
    if (timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout)) {
      if (!handle(e)) return 0;
    } else if (watchLeft_ > 0) {
      repaint();
    }
  }
}

}  // namespace featherdash
