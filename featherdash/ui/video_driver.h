// Which SDL video driver the game opens its window with. On a Wayland desktop it is SDL's own
// Wayland driver, so the game is a native client there, not an X11 one through XWayland. SDL 2.26
// dies with SIGSEGV at SDL_Init when the compositor offers no seat (no keyboard or pointer
// global), so the compositor is asked first: without a seat the game takes X11 if there is an X
// display, and otherwise ends with a message instead of crashing.
#pragma once

#include <functional>
#include <string>

namespace featherdash {

// What the environment says about the displays.
struct DisplayEnvironment {
  std::string requested;       // SDL_VIDEODRIVER as the user set it ("" when not set)
  bool waylandNamed = false;   // WAYLAND_DISPLAY is set
  bool waylandSocket = false;  // WAYLAND_SOCKET is set (a connection handed over; it can be used once)
  bool x11Named = false;       // DISPLAY is set
};

// What the Wayland compositor offers, as far as SDL's Wayland driver needs it.
struct WaylandDesktop {
  bool reachable = false;  // a compositor answered
  bool seat = false;       // wl_seat
  bool shell = false;      // xdg_wm_base, the window shell SDL uses
};

struct VideoChoice {
  // The driver list to ask SDL for ("" leaves SDL's own order); "wayland" may fall back to "x11".
  std::string drivers;
  bool x11Fallback = false;
  // Set when no driver can give a window without crashing: why, for the player.
  std::string refusal;
  // Set when the game takes X11 although a Wayland desktop is there: why.
  std::string note;
};

// The choice for an environment; `probe` asks the compositor and is called only when needed.
VideoChoice chooseVideoDriver(const DisplayEnvironment& env, const std::function<WaylandDesktop()>& probe);

DisplayEnvironment displayEnvironment();
// Connects to the compositor named by WAYLAND_DISPLAY (or the default one) and lists its globals.
WaylandDesktop probeWayland();

}  // namespace featherdash
