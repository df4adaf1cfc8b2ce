/* startwatch: starts a program and reports how long it took, from the moment it was started, until
   the first window of that process was mapped on the X display, and until something was first
   drawn into that window (the server's DAMAGE extension reports it). Used by the start-up
   measurements in tools/bench/; a timing tool for people, never a test.

     startwatch [-t SECONDS] [-o FILE] [-a] -- PROGRAM [ARGUMENT...]

   Writes "MAPPED_MS PID WINDOW DRAWN_MS CPU_MS" (to FILE, else to stdout) once the window is mapped
   and drawn (DRAWN_MS is -1 when nothing was drawn within 3 seconds of the map; CPU_MS is the CPU
   time all the program's threads had used when the map was seen, which a busy machine disturbs
   far less than the times on the clock), then stays as the program's parent until the program
   ends, and exits with its exit code. Windows are told
   apart by their _NET_WM_PID, which Qt and SDL both set before they map a window; with a
   reparenting window manager the frame is mapped and the program's window is found inside it.
   With -a the first window mapped by any process counts: for a PROGRAM that starts the measured
   one under a profiler (perf record -- ..., valgrind ...), on a display of its own. */
#define _POSIX_C_SOURCE 200809L  // NOLINT(bugprone-reserved-identifier): POSIX's own feature-test macro
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/extensions/damageproto.h>

#include <dirent.h>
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
  if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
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

/* CPU time used so far by all threads of a process, in milliseconds; -1 when unknown. */
static double cpuMs(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%ld/task", (long)pid);
  DIR* tasks = opendir(path);
  if (!tasks) return -1;
  double ns = 0;
  struct dirent* e;
  while ((e = readdir(tasks)) != NULL) {
    if (e->d_name[0] == '.') continue;
    char file[300];
    snprintf(file, sizeof file, "/proc/%ld/task/%s/schedstat", (long)pid, e->d_name);
    FILE* f = fopen(file, "r");
    if (!f) continue;
    unsigned long long run = 0;
    if (fscanf(f, "%llu", &run) == 1) ns += (double)run;
    fclose(f);
  }
  closedir(tasks);
  return ns / 1e6;
}

/* The DAMAGE extension spoken directly (its client library is not needed for two requests). */
static int damageEventBase = -1;
static int damageOpcode = -1;

static Bool damageWireToEvent(Display* dpy, XEvent* out, xEvent* wire) {
  const xDamageNotifyEvent* d = (const xDamageNotifyEvent*)wire;
  out->xany.type = d->type & 0x7F;
  out->xany.serial = _XSetLastRequestRead(dpy, (xGenericReply*)wire);
  out->xany.send_event = (d->type & 0x80) != 0;
  out->xany.display = dpy;
  out->xany.window = d->drawable;
  return True;
}

static int damageInit(Display* dpy) {
  int opcode, event, error;
  if (!XQueryExtension(dpy, "DAMAGE", &opcode, &event, &error)) return 0;
  damageOpcode = opcode;
  damageEventBase = event;
  XESetWireToEvent(dpy, event + XDamageNotify, damageWireToEvent);
  xDamageQueryVersionReq* req;
  xDamageQueryVersionReply rep;
  LockDisplay(dpy);
  GetReq(DamageQueryVersion, req);
  req->reqType = (CARD8)opcode;
  req->damageReqType = X_DamageQueryVersion;
  req->majorVersion = 1;
  req->minorVersion = 1;
  const int ok = _XReply(dpy, (xReply*)&rep, 0, xTrue);
  UnlockDisplay(dpy);
  SyncHandle();
  return ok;
}

static void damageWatch(Display* dpy, Window w) {
  xDamageCreateReq* req;
  LockDisplay(dpy);
  GetReq(DamageCreate, req);
  req->reqType = (CARD8)damageOpcode;
  req->damageReqType = X_DamageCreate;
  req->damage = (CARD32)XAllocID(dpy);
  req->drawable = (CARD32)w;
  req->level = XDamageReportNonEmpty;
  UnlockDisplay(dpy);
  SyncHandle();
}

/* First drawing seen in each new top-level window, by window. */
#define kWatched 256
static Window watched[kWatched];
static double drawnAt[kWatched];
static int watchedCount = 0;

static void noteDrawn(Window w, double at) {
  for (int k = 0; k < watchedCount; ++k)
    if (watched[k] == w) {
      if (drawnAt[k] < 0) drawnAt[k] = at;
      return;
    }
}

static double firstDrawn(Display* dpy, Window w) {
  for (int k = 0; k < watchedCount; ++k) {
    if (drawnAt[k] < 0) continue;
    if (watched[k] == w) return drawnAt[k];
    /* with a window manager, the program's window inside the frame that was mapped */
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (XQueryTree(dpy, watched[k], &root, &parent, &children, &n)) {
      if (children) XFree(children);
      if (parent == w) return drawnAt[k];
    }
  }
  return -1;
}

int main(int argc, char** argv) {
  double timeout = 30;
  const char* outFile = NULL;
  int anyWindow = 0;
  int i = 1;
  for (; i < argc; ++i) {
    if (strcmp(argv[i], "-t") == 0 && i + 1 < argc)
      timeout = atof(argv[++i]);
    else if (strcmp(argv[i], "-o") == 0 && i + 1 < argc)
      outFile = argv[++i];
    else if (strcmp(argv[i], "-a") == 0)
      anyWindow = 1;
    else if (strcmp(argv[i], "--") == 0) {
      ++i;
      break;
    } else
      break;
  }
  if (i >= argc) {
    fprintf(stderr, "usage: startwatch [-t SECONDS] [-o FILE] [-a] -- PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "startwatch: no display\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
  const int canSeeDrawing = damageInit(dpy);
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
  Window mappedWindow = 0;
  double mappedAt = -1, drawn = -1, cpuAtMap = -1;
  const int fd = ConnectionNumber(dpy);
  for (;;) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      const double at = nowMs() - start;
      if (ev.type == CreateNotify && canSeeDrawing && watchedCount < kWatched) {
        /* Watched from its creation: a program may draw the moment its window is mapped. */
        watched[watchedCount] = ev.xcreatewindow.window;
        drawnAt[watchedCount++] = -1;
        damageWatch(dpy, ev.xcreatewindow.window);
      } else if (canSeeDrawing && ev.type == damageEventBase + XDamageNotify) {
        noteDrawn(ev.xany.window, at);
      } else if (ev.type == MapNotify && !mappedWindow) {
        const Window w = anyWindow ? ev.xmap.window : ownedWindow(dpy, pidAtom, ev.xmap.window, pid, 2);
        if (w) {
          mappedWindow = w;
          mappedAt = at;
          cpuAtMap = cpuMs(pid);
        }
      }
    }
    if (mappedWindow) {
      drawn = canSeeDrawing ? firstDrawn(dpy, mappedWindow) : -1;
      if (drawn >= 0 || nowMs() - start > mappedAt + 3000) break;
    }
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
    struct timeval tv = {0, 5000};
    select(fd + 1, &set, NULL, NULL, &tv);
  }
  FILE* out = outFile ? fopen(outFile, "w") : stdout;
  if (!out) {
    perror("startwatch: output file");
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    return 2;
  }
  fprintf(out, "%.1f %ld 0x%lx %.1f %.1f\n", mappedAt, (long)pid, (unsigned long)mappedWindow, drawn, cpuAtMap);
  if (out == stdout)
    fflush(out);
  else
    fclose(out);
  XCloseDisplay(dpy);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
