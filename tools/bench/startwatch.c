/* startwatch: starts a program and reports how long it took, from the moment it was started, until
   the first window of that process was mapped on the X display. Used by the start-up measurements
   in tools/bench/; a timing tool for people, never a test.

     startwatch [-t SECONDS] [-o FILE] -- PROGRAM [ARGUMENT...]

   Writes "MILLISECONDS PID WINDOW" (to FILE, else to stdout) once the window is mapped, then stays
   as the program's parent until the program ends, and exits with its exit code. Windows are told
   apart by their _NET_WM_PID, which Qt and SDL both set before they map a window; with a
   reparenting window manager the frame is mapped and the program's window is found inside it. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

static int ignoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;  // a window may be gone by the time it is looked at
}

static long windowPid(Display* dpy, Atom pidAtom, Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = (long)*(unsigned long*)data;
    XFree(data);
  }
  return pid;
}

/* The window itself or, for a window manager's frame, a window inside it. */
static Window ownedWindow(Display* dpy, Atom pidAtom, Window w, long pid, int depth) {
  if (windowPid(dpy, pidAtom, w) == pid) return w;
  if (depth == 0) return 0;
  Window root, parent, *children = NULL;
  unsigned int n = 0;
  Window found = 0;
  if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i) found = ownedWindow(dpy, pidAtom, children[i], pid, depth - 1);
    if (children) XFree(children);
  }
  return found;
}

int main(int argc, char** argv) {
  double timeout = 30;
  const char* outFile = NULL;
  int i = 1;
  for (; i < argc; ++i) {
    if (strcmp(argv[i], "-t") == 0 && i + 1 < argc) timeout = atof(argv[++i]);
    else if (strcmp(argv[i], "-o") == 0 && i + 1 < argc) outFile = argv[++i];
    else if (strcmp(argv[i], "--") == 0) { ++i; break; }
    else break;
  }
  if (i >= argc) {
    fprintf(stderr, "usage: startwatch [-t SECONDS] [-o FILE] -- PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "startwatch: no display\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
  /* Watching starts before the program does, so no map can be missed. */
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);

  const double start = nowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    perror("startwatch: fork");
    return 2;
  }
  if (pid == 0) {
    close(ConnectionNumber(dpy));
    execvp(argv[i], argv + i);
    fprintf(stderr, "startwatch: cannot start %s: %s\n", argv[i], strerror(errno));
    _exit(127);
  }

  int status = 0;
  int found = 0;
  const int fd = ConnectionNumber(dpy);
  while (!found) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type != MapNotify) continue;
      const Window w = ownedWindow(dpy, pidAtom, ev.xmap.window, pid, 2);
      if (!w) continue;
      const double elapsed = nowMs() - start;
      FILE* out = outFile ? fopen(outFile, "w") : stdout;
      if (!out) {
        perror("startwatch: output file");
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        return 2;
      }
      fprintf(out, "%.1f %ld 0x%lx\n", elapsed, (long)pid, (unsigned long)w);
      if (out == stdout) fflush(out);
      else fclose(out);
      found = 1;
      break;
    }
    if (found) break;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      fprintf(stderr, "startwatch: %s ended before it showed a window\n", argv[i]);
      return 1;
    }
    if (nowMs() - start > timeout * 1000) {
      fprintf(stderr, "startwatch: no window from %s within %.0f s\n", argv[i], timeout);
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
      return 1;
    }
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    struct timeval tv = {0, 20000};
    select(fd + 1, &set, NULL, NULL, &tv);
  }
  XCloseDisplay(dpy);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
