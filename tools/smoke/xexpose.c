/* xexpose WINDOW-ID: paints a window white and has the X server tell it to redraw itself, as when
   another window that covered it goes away; a program that does not redraw stays white. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: xexpose WINDOW-ID\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "xexpose: no display\n");
    return 1;
  }
  Window w = (Window)strtoul(argv[1], NULL, 0);
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a)) {
    fprintf(stderr, "xexpose: no window %s\n", argv[1]);
    return 1;
  }
  GC gc = XCreateGC(dpy, w, 0, NULL);
  XSetForeground(dpy, gc, WhitePixel(dpy, DefaultScreen(dpy)));
  XFillRectangle(dpy, w, gc, 0, 0, (unsigned)a.width, (unsigned)a.height);
  XFreeGC(dpy, gc);
  /* A window without a background keeps the white and gets an Expose for all of it. */
  XClearArea(dpy, w, 0, 0, 0, 0, True);
  XSync(dpy, False);
  XCloseDisplay(dpy);
  return 0;
}
