// The game window as the X server sees it, read and asked for through Xlib on SDL's own connection.
#include "ui/x11_window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace featherdash::x11 {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The Xlib display connection and window id that SDL already uses for the game's window; nothing
// in this file opens or closes that display.
struct Handle {
  Display* display = nullptr;
  Window window = 0;
};

// Gives nothing for a null window, when SDL cannot report the window-manager info, or when the
// window runs under a subsystem other than X11.
std::optional<Handle> handle(SDL_Window* window) {
  if (!window) return std::nullopt;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks the version filled in here before it writes anything into `info`.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return std::nullopt;
  return Handle{info.info.x11.display, info.info.x11.window};
}

}  // namespace

std::optional<Size> realSize(SDL_Window* window) {
  const auto h = handle(window);
  if (!h) return std::nullopt;
  XWindowAttributes attributes;
  // XGetWindowAttributes returns zero on failure. The width and height it reports are the window's
  // inside, without any window manager frame.
  if (!XGetWindowAttributes(h->display, h->window, &attributes)) return std::nullopt;
  return Size{attributes.width, attributes.height};
}

std::optional<bool> wmFullscreen(SDL_Window* window) {
  const auto h = handle(window);
  if (!h) return std::nullopt;
  const Atom state = XInternAtom(h->display, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(h->display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  // The length is counted in 32-bit items, so only the first 64 atoms of the state list are read.
  // The property is left in place.
  if (XGetWindowProperty(h->display, h->window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &left, &data) !=
      Success)
    return std::nullopt;
  bool found = false;
  // When the property is absent, `type` comes back as None and nothing is found. An X11 window
  // with no state therefore reads as not fullscreen, not as unknown. Xlib hands format-32 items
  // over as longs, the same size as Atom.
  if (data && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullscreen;
  }
  // What XGetWindowProperty returns must be freed with XFree.
  if (data) XFree(data);
  return found;
}

bool askFullscreen(SDL_Window* window) {
  const auto h = handle(window);
  if (!h) return false;
  // How window managers following EWMH take a change to a mapped window's state: a client
  // message to the root window.
  XWindowAttributes attributes;
  // Only the root window is needed from the attributes, as the target of the message.
  if (!XGetWindowAttributes(h->display, h->window, &attributes)) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = h->window;
  e.xclient.message_type = XInternAtom(h->display, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // _NET_WM_STATE_ADD
  e.xclient.data.l[1] = static_cast<long>(XInternAtom(h->display, "_NET_WM_STATE_FULLSCREEN", False));
  e.xclient.data.l[2] = 0;
  e.xclient.data.l[3] = 1;  // from a normal application
  // EWMH asks for both masks, so that a window manager selecting SubstructureRedirect on the root
  // receives the message.
  XSendEvent(h->display, attributes.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
  // No reply is awaited, so the request is flushed now. True means the message was sent, not that
  // the window manager took it; wmFullscreen() tells that afterwards.
  XFlush(h->display);
  return true;
}

bool place(SDL_Window* window, const SDL_Rect& where) {
  const auto h = handle(window);
  // Sizes are rejected before the cast to unsigned, where a width of -1 would become a huge one.
  if (!h || where.w <= 0 || where.h <= 0) return false;
  XMoveResizeWindow(h->display, h->window, where.x, where.y, static_cast<unsigned>(where.w),
                    static_cast<unsigned>(where.h));
  XFlush(h->display);
  return true;
}

#else

// Without the X11 driver every call answers as for a window that is not an X11 window.
std::optional<Size> realSize(SDL_Window*) { return std::nullopt; }
bool place(SDL_Window*, const SDL_Rect&) { return false; }
std::optional<bool> wmFullscreen(SDL_Window*) { return std::nullopt; }
bool askFullscreen(SDL_Window*) { return false; }

#endif

}  // namespace featherdash::x11
