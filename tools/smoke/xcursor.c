/* xcursor: prints the size and hot spot of the pointer's current cursor as the X server holds it,
   "WIDTHxHEIGHT HOTX,HOTY", so a smoke test can check what a program really set. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <stdio.h>

int main(void) {
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "xcursor: no display\n");
    return 1;
  }
  int event, error;
  if (!XFixesQueryExtension(dpy, &event, &error)) {
    fprintf(stderr, "xcursor: the X server has no XFIXES extension\n");
    XCloseDisplay(dpy);
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(dpy);
  if (!image) {
    fprintf(stderr, "xcursor: no cursor image\n");
    XCloseDisplay(dpy);
    return 1;
  }
  printf("%ux%u %u,%u\n", image->width, image->height, image->xhot, image->yhot);
  XFree(image);
  XCloseDisplay(dpy);
  return 0;
}
