// What the X server and the window manager really made of the game's window. SDL keeps its own
// idea of a window's size and fullscreen state, and a window manager that refuses a request or
// drops a state (matchbox, tiling managers) leaves that idea wrong without telling it.
#pragma once

#include <SDL.h>

#include <optional>

namespace featherdash::x11 {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// The window's size on the X server; nothing when it is not an X11 window.
std::optional<Size> realSize(SDL_Window* window);

// Whether the window manager holds the window fullscreen (_NET_WM_STATE_FULLSCREEN); nothing
// when it is not an X11 window.
std::optional<bool> wmFullscreen(SDL_Window* window);

// Asks the window manager to hold the window fullscreen again; false when it is not an X11 window.
bool askFullscreen(SDL_Window* window);

// Moves and sizes the window on the X server: where no window manager runs, nobody else carries
// out a fullscreen request. False when it is not an X11 window.
bool place(SDL_Window* window, const SDL_Rect& where);

}  // namespace featherdash::x11
