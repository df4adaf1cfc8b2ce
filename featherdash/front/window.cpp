// SDL window, presentation and the message loop of the road-crossing game.
#include "front/window.h"

#include <cstring>

namespace featherdash {

GameWindow::~GameWindow() {
  if (w_.display.presenter == this) w_.display.presenter = nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::create(bool fullscreen) {
  fullscreen_ = fullscreen;
  // Pixel art stays sharp: nearest filtering and whole-number scaling with black borders.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Focus loss is handled here, so that windowed play is not minimised as well.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, flags);
  if (!window_) {
    error_ = SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = SDL_GetError();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, 640, 480);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  if (!texture_) {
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

void GameWindow::update_lut(const SDL_Palette* palette) {
  if (palette == lut_palette_ && palette->version == lut_version_) return;
  palette_colours(palette, lut_);
  lut_palette_ = palette;
  lut_version_ = palette->version;
}

bool GameWindow::present(SDL_Surface* page) {
  if (!renderer_ || !texture_ || !page || !page->format->palette || page->w != 640 || page->h != 480) return false;
  update_lut(page->format->palette);
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &out, &pitch) != 0) return false;
  expand_page(page, lut_, out, pitch);
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (SDL_RenderClear(renderer_) != 0 || SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
  SDL_RenderPresent(renderer_);
  ++presented_;
  return true;
}

void GameWindow::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, 1280, 960);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

bool GameWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
      if (keyboard_) keyboard_->latch(e.key.keysym.scancode);
      if ((e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
          (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat)
        toggle_fullscreen();
      break;
    case SDL_WINDOWEVENT:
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
