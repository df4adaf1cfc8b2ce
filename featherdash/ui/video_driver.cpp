// The video driver choice and the question to the Wayland compositor.
#include "ui/video_driver.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace featherdash {

namespace {

// Empty items are dropped, so "wayland,,x11" gives two names, and a list of commas only counts as
// unset.
std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

std::string joinList(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

// An exact, case-sensitive match.
bool names(const std::vector<std::string>& items, const char* driver) {
  for (const auto& item : items)
    if (item == driver) return true;
  return false;
}

constexpr const char* kNoSeat =
    "the Wayland compositor offers no keyboard or pointer (no wl_seat), which SDL's Wayland driver cannot run without";

}  // namespace

// Empty drivers leaves SDL its own order. A handed-over socket is never probed, since probing
// would spend the one connection it allows.
VideoChoice chooseVideoDriver(const DisplayEnvironment& env, const std::function<WaylandDesktop()>& probe) {
  VideoChoice choice;
  std::vector<std::string> requested = splitList(env.requested);
  if (!requested.empty()) {
    // The user's list stands, but a Wayland without a seat is struck from it rather than crashed on.
    if (!names(requested, "wayland") || env.waylandSocket) {
      choice.drivers = env.requested;
      return choice;
    }
    // A compositor that cannot be reached is left to SDL; only one that answers without wl_seat
    // changes the user's list.
    const WaylandDesktop desktop = probe();
    if (!desktop.reachable || desktop.seat) {
      choice.drivers = env.requested;
      return choice;
    }
    std::vector<std::string> rest;
    for (const auto& item : requested)
      if (item != "wayland") rest.push_back(item);
    // With "wayland" alone the result is a refusal; with "wayland,x11" the drivers become "x11",
    // with a note.
    if (rest.empty()) {
      choice.refusal = std::string(kNoSeat) + ", and SDL_VIDEODRIVER asks for Wayland only";
      return choice;
    }
    choice.drivers = joinList(rest);
    choice.note = std::string(kNoSeat) + "; trying " + choice.drivers + " instead";
    return choice;
  }

  // SDL's own order tries X11 first, and Wayland when X11 fails; a handed-over socket is left to SDL.
  if (env.waylandSocket || (!env.waylandNamed && env.x11Named)) return choice;
  const WaylandDesktop desktop = probe();
  if (!desktop.reachable) return choice;
  if (desktop.seat && desktop.shell) {
    choice.drivers = "wayland";
    // X11 is kept as a fallback only when an X display is named.
    choice.x11Fallback = env.x11Named;
    return choice;
  }
  // A seat being present here means the window shell is the part that is missing.
  const std::string why = desktop.seat ? "the Wayland compositor offers no xdg_wm_base window shell" : kNoSeat;
  if (env.x11Named) {
    choice.drivers = "x11";
    choice.note = why + "; using X11 instead";
  } else {
    choice.refusal = why + ", and there is no X display (DISPLAY) to use instead";
  }
  return choice;
}

DisplayEnvironment displayEnvironment() {
  // True only when the variable is set and not empty.
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  DisplayEnvironment env;
  // An empty SDL_VIDEODRIVER splits into no names and acts like an unset one.
  if (const char* requested = std::getenv("SDL_VIDEODRIVER")) env.requested = requested;
  env.waylandNamed = set("WAYLAND_DISPLAY");
  env.waylandSocket = set("WAYLAND_SOCKET");
  env.x11Named = set("DISPLAY");
  return env;
}

namespace {

// Only the interface names count; ids and versions are ignored.
void onGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  auto* desktop = static_cast<WaylandDesktop*>(data);
  if (std::strcmp(interface, "wl_seat") == 0) desktop->seat = true;
  if (std::strcmp(interface, "xdg_wm_base") == 0) desktop->shell = true;
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

}  // namespace

// reachable stays false when there is no connection, no registry, or a failed round trip;
// chooseVideoDriver then leaves the choice to SDL.
WaylandDesktop probeWayland() {
  WaylandDesktop desktop;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return desktop;
  if (wl_registry* registry = wl_display_get_registry(display)) {
    wl_registry_add_listener(registry, &kRegistryListener, &desktop);
    // One round trip brings every global the compositor has at this moment.
    desktop.reachable = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
  }
  wl_display_disconnect(display);
  return desktop;
}

}  // namespace featherdash
