/* A Weston module for the Wayland smoke tests: gives a headless Weston the keyboard and pointer
   it lacks, and lets the test script drive them and look at the windows.

     weston --backend=headless-backend.so --modules=/full/path/weston_seat.so
     with WESTON_SEAT_CONTROL naming a FIFO the script writes commands to, one a line:

     REPLY windows                 one line per visible window: pid x y width height flags title
                                   (flags: k keyboard focus, f fullscreen, m maximised, - none)
     REPLY key TITLE COMBO         focus the window titled TITLE, then press and release COMBO
                                   (alt+Return, shift+a, Escape, F1, ...)
     REPLY click TITLE X Y BUTTON  move the pointer to X,Y of the window and click (1 left,
                                   2 middle, 3 right)
     REPLY pointer TITLE X Y       move the pointer there without clicking
     REPLY activate TITLE          give the window the keyboard, showing it again if it was
                                   minimised, as picking it in a task bar does
     REPLY unfocus                 take the keyboard away from every window
     REPLY close TITLE             ask the window to close, as a title bar's close button does

   TITLE is written with %20 for each space. The answer, "ok ..." or "error ...", is written to the
   file REPLY (first as REPLY.tmp, then renamed, so the script never reads half of it).

   A headless Weston offers no wl_seat at all; SDL 2.26 dereferences the missing seat at start, and
   a Qt program without one gets no keys. With this module both behave as on a desktop. */
#define _GNU_SOURCE  // NOLINT(bugprone-reserved-identifier): glibc's own feature-test macro
#include <libweston/libweston.h>

#include <errno.h>
#include <fcntl.h>
#include <libweston-desktop/libweston-desktop.h>
#include <linux/input-event-codes.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Exported by libweston 10 for its backends; their header is not installed. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor, const char* name);
int weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key, enum wl_keyboard_key_state state,
                enum weston_key_state_update update_state);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x, double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat* seat);

/* The entry point weston's --modules calls. */
WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);

/* A window seen shown, remembered with the layer it was shown in, so that `activate` can bring it
   back from the minimised state the way a task bar does. */
struct seen_window {
  struct weston_view* view;
  struct weston_layer* layer;
  struct wl_listener destroy;
  char title[256];
};

enum { kSeenWindows = 16 };

/* Keys and a button held down until the release timer: a person's key or click is held for a
   moment, and a program that opens a menu on the press asks for its grab with the press's serial,
   which a release already sent would have made stale. */
struct held_input {
  bool active;
  uint32_t keys[8];
  size_t key_count;
  int32_t button; /* 0: none */
  char reply[4096];
};

struct smoke_seat {
  struct weston_compositor* compositor;
  struct seen_window seen[kSeenWindows];
  struct weston_seat seat;
  struct wl_event_source* source;
  struct wl_event_source* release_timer;
  struct held_input held;
  struct wl_listener destroy;
  int fd;
  char line[4096];
  size_t used;
};

struct key_name {
  const char* name;
  uint32_t code;
};

static const struct key_name kKeys[] = {
    {"Return", KEY_ENTER},
    {"KP_Enter", KEY_KPENTER},
    {"Escape", KEY_ESC},
    {"Tab", KEY_TAB},
    {"BackSpace", KEY_BACKSPACE},
    {"Delete", KEY_DELETE},
    {"space", KEY_SPACE},
    {"Up", KEY_UP},
    {"Down", KEY_DOWN},
    {"Left", KEY_LEFT},
    {"Right", KEY_RIGHT},
    {"Home", KEY_HOME},
    {"End", KEY_END},
    {"Prior", KEY_PAGEUP},
    {"Next", KEY_PAGEDOWN},
    {"alt", KEY_LEFTALT},
    {"ctrl", KEY_LEFTCTRL},
    {"shift", KEY_LEFTSHIFT},
    {"super", KEY_LEFTMETA},
    {"minus", KEY_MINUS},
    {"equal", KEY_EQUAL},
    {"period", KEY_DOT},
    {"comma", KEY_COMMA},
    {"slash", KEY_SLASH},
    {"apostrophe", KEY_APOSTROPHE},
    {"F1", KEY_F1},
    {"F2", KEY_F2},
    {"F3", KEY_F3},
    {"F4", KEY_F4},
    {"F5", KEY_F5},
    {"F6", KEY_F6},
    {"F7", KEY_F7},
    {"F8", KEY_F8},
    {"F9", KEY_F9},
    {"F10", KEY_F10},
    {"F11", KEY_F11},
    {"F12", KEY_F12},
};

/* The letters in the order of their key codes on a US keyboard, row by row. */
static const char kLetterRows[][11] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
static const uint32_t kLetterRowStart[] = {KEY_Q, KEY_A, KEY_Z};

static bool key_code(const char* name, uint32_t* code) {
  for (size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i)
    if (strcmp(kKeys[i].name, name) == 0) {
      *code = kKeys[i].code;
      return true;
    }
  if (name[0] == '\0' || name[1] != '\0') return false;
  const char c = name[0];
  if (c >= '1' && c <= '9') {
    *code = KEY_1 + (uint32_t)(c - '1');
    return true;
  }
  if (c == '0') {
    *code = KEY_0;
    return true;
  }
  for (size_t row = 0; row < 3; ++row) {
    const char* at = strchr(kLetterRows[row], c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (at) {
      *code = kLetterRowStart[row] + (uint32_t)(at - kLetterRows[row]);
      return true;
    }
  }
  return false;
}

static void now(struct timespec* t) { weston_compositor_get_time(t); }

static void press(struct smoke_seat* s, uint32_t code, bool down) {
  struct timespec t;
  now(&t);
  notify_key(&s->seat, &t, code, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
             STATE_UPDATE_AUTOMATIC);
}

/* Decodes %20 (and any %XX) in place. */
static void unescape(char* text) {
  char* out = text;
  for (const char* in = text; *in; ++in) {
    unsigned value;
    if (in[0] == '%' && in[1] && in[2] && sscanf(in + 1, "%2x", &value) == 1) {
      *out++ = (char)value;
      in += 2;
    } else {
      *out++ = *in;
    }
  }
  *out = '\0';
}

/* The desktop surface shown by a view, if the view is a window's own (not a decoration's). */
static struct weston_desktop_surface* window_of(struct weston_view* view) {
  if (!weston_view_is_mapped(view) || !weston_surface_is_desktop_surface(view->surface)) return NULL;
  return weston_surface_get_desktop_surface(view->surface);
}

static void forget(struct wl_listener* listener, void* data) {
  struct seen_window* w = wl_container_of(listener, w, destroy);
  (void)data;
  wl_list_remove(&w->destroy.link);
  w->view = NULL;
}

static void remember(struct smoke_seat* s, struct weston_view* view, const char* title) {
  struct seen_window* slot = NULL;
  for (size_t i = 0; i < kSeenWindows; ++i) {
    struct seen_window* w = &s->seen[i];
    if (w->view == view || (!slot && !w->view)) slot = w;
    if (w->view == view) break;
  }
  if (!slot) return;
  if (slot->view != view) {
    slot->view = view;
    slot->destroy.notify = forget;
    wl_signal_add(&view->destroy_signal, &slot->destroy);
  }
  slot->layer = view->layer_link.layer;
  snprintf(slot->title, sizeof slot->title, "%s", title);
}

static struct weston_view* find_window(struct smoke_seat* s, const char* title) {
  struct weston_view* view;
  wl_list_for_each(view, &s->compositor->view_list, link) {
    struct weston_desktop_surface* ds = window_of(view);
    const char* t = ds ? weston_desktop_surface_get_title(ds) : NULL;
    if (t && strcmp(t, title) == 0) {
      remember(s, view, t);
      return view;
    }
  }
  return NULL;
}

/* Shows a window that was shown before and is hidden now (minimised), in its old layer. */
static struct weston_view* restore_window(struct smoke_seat* s, const char* title) {
  for (size_t i = 0; i < kSeenWindows; ++i) {
    struct seen_window* w = &s->seen[i];
    if (!w->view || !w->layer || strcmp(w->title, title) != 0) continue;
    if (w->view->layer_link.layer != w->layer) {
      weston_layer_entry_remove(&w->view->layer_link);
      weston_layer_entry_insert(&w->layer->view_list, &w->view->layer_link);
      weston_view_geometry_dirty(w->view);
      weston_surface_damage(w->view->surface);
    }
    return w->view;
  }
  return NULL;
}

static void list_windows(struct smoke_seat* s, FILE* out) {
  struct weston_keyboard* keyboard = weston_seat_get_keyboard(&s->seat);
  struct weston_surface* focus = keyboard ? keyboard->focus : NULL;
  struct weston_view* view;
  fprintf(out, "ok\n");
  wl_list_for_each(view, &s->compositor->view_list, link) {
    struct weston_desktop_surface* ds = window_of(view);
    if (!ds) continue;
    /* One line per window, even where it has a view on more than one output. */
    bool seen = false;
    struct weston_view* earlier;
    wl_list_for_each(earlier, &s->compositor->view_list, link) {
      if (earlier == view) break;
      if (earlier->surface == view->surface) seen = true;
    }
    if (seen) continue;
    const struct weston_geometry g = weston_desktop_surface_get_geometry(ds);
    const char* title = weston_desktop_surface_get_title(ds);
    if (title) remember(s, view, title);
    char flags[4] = {0};
    size_t n = 0;
    if (focus == view->surface) flags[n++] = 'k';
    if (weston_desktop_surface_get_fullscreen(ds)) flags[n++] = 'f';
    if (weston_desktop_surface_get_maximized(ds)) flags[n++] = 'm';
    if (n == 0) flags[n++] = '-';
    fprintf(out, "%d %d %d %d %d %s %s\n", (int)weston_desktop_surface_get_pid(ds),
            (int)(view->geometry.x + (float)g.x), (int)(view->geometry.y + (float)g.y), g.width, g.height, flags,
            title ? title : "");
  }
}

static bool focus_window(struct smoke_seat* s, struct weston_view* view) {
  struct weston_keyboard* keyboard = weston_seat_get_keyboard(&s->seat);
  if (!keyboard) return false;
  if (keyboard->focus != view->surface) weston_seat_set_keyboard_focus(&s->seat, view->surface);
  return true;
}

/* Presses the keys of COMBO (names joined by +) in order; release_held lets them go in reverse. */
static const char* press_combo(struct smoke_seat* s, char* combo) {
  uint32_t codes[8];
  size_t count = 0;
  for (char* part = strtok(combo, "+"); part; part = strtok(NULL, "+")) {
    if (count == 8 || !key_code(part, &codes[count])) return "unknown key";
    /* An upper-case letter is typed with shift held. */
    if (part[0] >= 'A' && part[0] <= 'Z' && part[1] == '\0') {
      if (count == 7) return "too many keys";
      codes[count + 1] = codes[count];
      codes[count] = KEY_LEFTSHIFT;
      ++count;
    }
    ++count;
  }
  if (count == 0) return "no key";
  for (size_t i = 0; i < count; ++i) press(s, codes[i], true);
  memcpy(s->held.keys, codes, count * sizeof codes[0]);
  s->held.key_count = count;
  return NULL;
}

static void write_reply(const char* reply, const char* text) {
  char tmp[4200];
  snprintf(tmp, sizeof tmp, "%s.tmp", reply);
  FILE* out = fopen(tmp, "w");
  if (!out) {
    weston_log("weston_seat: cannot write %s: %s\n", tmp, strerror(errno));
    return;
  }
  fputs(text, out);
  fclose(out);
  if (rename(tmp, reply) != 0) weston_log("weston_seat: cannot rename %s: %s\n", tmp, strerror(errno));
}

static void release_held(struct smoke_seat* s) {
  if (!s->held.active) return;
  for (size_t i = s->held.key_count; i-- > 0;) press(s, s->held.keys[i], false);
  if (s->held.button) {
    struct timespec t;
    now(&t);
    notify_button(&s->seat, &t, s->held.button, WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(&s->seat);
  }
  s->held.active = false;
  s->held.key_count = 0;
  s->held.button = 0;
  write_reply(s->held.reply, "ok\n");
}

static int on_release_timer(void* data) {
  release_held(data);
  return 0;
}

/* Holds what was pressed for a moment; the command is answered once it is released. */
static void hold(struct smoke_seat* s, const char* reply) {
  s->held.active = true;
  snprintf(s->held.reply, sizeof s->held.reply, "%s", reply);
  wl_event_source_timer_update(s->release_timer, 40);
}

static void pointer_to(struct smoke_seat* s, struct weston_view* view, double x, double y) {
  struct weston_desktop_surface* ds = window_of(view);
  const struct weston_geometry g = weston_desktop_surface_get_geometry(ds);
  float gx, gy;
  /* Window coordinates count from the window's own top-left corner, shadows excluded. */
  weston_view_to_global_float(view, (float)(g.x + x), (float)(g.y + y), &gx, &gy);
  struct timespec t;
  now(&t);
  notify_motion_absolute(&s->seat, &t, gx, gy);
  notify_pointer_frame(&s->seat);
}

static void run_command(struct smoke_seat* s, char* line) {
  char* save = NULL;
  char* reply = strtok_r(line, " ", &save);
  char* verb = strtok_r(NULL, " ", &save);
  if (!reply || !verb) return;
  release_held(s);

  if (strcmp(verb, "windows") == 0) {
    char* text = NULL;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return;
    list_windows(s, out);
    fclose(out);
    write_reply(reply, text);
    free(text);
    return;
  }

  const char* error = NULL;
  if (strcmp(verb, "unfocus") == 0) {
    /* The keyboard alone: Weston 10's activation signal does not expect a focus of none. */
    struct weston_keyboard* keyboard = weston_seat_get_keyboard(&s->seat);
    if (keyboard) weston_keyboard_set_focus(keyboard, NULL);
  } else {
    char* title = strtok_r(NULL, " ", &save);
    struct weston_view* view = NULL;
    if (!title) {
      error = "no window title";
    } else {
      unescape(title);
      view = find_window(s, title);
      if (!view && strcmp(verb, "activate") == 0) view = restore_window(s, title);
      if (!view) error = "no such window";
    }
    if (error) {
    } else if (strcmp(verb, "key") == 0) {
      char* combo = strtok_r(NULL, " ", &save);
      if (!combo)
        error = "no key";
      else if (!focus_window(s, view))
        error = "no keyboard";
      else if (!(error = press_combo(s, combo))) {
        hold(s, reply);
        return;
      }
    } else if (strcmp(verb, "click") == 0 || strcmp(verb, "pointer") == 0) {
      char* x = strtok_r(NULL, " ", &save);
      char* y = strtok_r(NULL, " ", &save);
      char* b = strtok_r(NULL, " ", &save);
      if (!x || !y) {
        error = "no position";
      } else {
        pointer_to(s, view, atof(x), atof(y));
        if (strcmp(verb, "click") == 0) {
          const int number = b ? atoi(b) : 1;
          s->held.button = number == 3 ? BTN_RIGHT : number == 2 ? BTN_MIDDLE : BTN_LEFT;
          struct timespec t;
          now(&t);
          notify_button(&s->seat, &t, s->held.button, WL_POINTER_BUTTON_STATE_PRESSED);
          notify_pointer_frame(&s->seat);
          hold(s, reply);
          return;
        }
      }
    } else if (strcmp(verb, "activate") == 0) {
      if (!focus_window(s, view)) error = "no keyboard";
    } else if (strcmp(verb, "close") == 0) {
      weston_desktop_surface_close(window_of(view));
    } else {
      error = "unknown command";
    }
  }
  if (!error) {
    write_reply(reply, "ok\n");
  } else {
    char text[256];
    snprintf(text, sizeof text, "error %s\n", error);
    write_reply(reply, text);
  }
}

static int on_readable(int fd, uint32_t mask, void* data) {
  struct smoke_seat* s = data;
  (void)mask;
  for (;;) {
    const ssize_t got = read(fd, s->line + s->used, sizeof s->line - 1 - s->used);
    if (got <= 0) break;
    s->used += (size_t)got;
    char* end;
    while ((end = memchr(s->line, '\n', s->used)) != NULL) {
      *end = '\0';
      run_command(s, s->line);
      const size_t rest = s->used - (size_t)(end + 1 - s->line);
      memmove(s->line, end + 1, rest);
      s->used = rest;
    }
    /* A line longer than the buffer is dropped rather than left to block every later one. */
    if (s->used == sizeof s->line - 1) s->used = 0;
  }
  return 0;
}

static void on_destroy(struct wl_listener* listener, void* data) {
  struct smoke_seat* s = wl_container_of(listener, s, destroy);
  (void)data;
  wl_list_remove(&s->destroy.link);
  if (s->source) wl_event_source_remove(s->source);
  wl_event_source_remove(s->release_timer);
  if (s->fd >= 0) close(s->fd);
  for (size_t i = 0; i < kSeenWindows; ++i)
    if (s->seen[i].view) wl_list_remove(&s->seen[i].destroy.link);
  weston_seat_release(&s->seat);
  free(s);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  (void)argc;
  (void)argv;
  struct smoke_seat* s = calloc(1, sizeof *s);
  if (!s) return -1;
  s->compositor = compositor;
  s->fd = -1;
  s->release_timer = wl_event_loop_add_timer(wl_display_get_event_loop(compositor->wl_display), on_release_timer, s);
  if (!s->release_timer) {
    free(s);
    return -1;
  }
  weston_seat_init(&s->seat, compositor, "smoke");
  weston_seat_init_pointer(&s->seat);
  weston_seat_init_keyboard(&s->seat, NULL);

  const char* control = getenv("WESTON_SEAT_CONTROL");
  if (control && *control) {
    /* Opened for writing too, so the FIFO never reads as ended between two writers. */
    s->fd = open(control, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (s->fd < 0) {
      weston_log("weston_seat: cannot open %s: %s\n", control, strerror(errno));
    } else {
      s->source = wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), s->fd, WL_EVENT_READABLE,
                                       on_readable, s);
    }
  }
  s->destroy.notify = on_destroy;
  wl_signal_add(&compositor->destroy_signal, &s->destroy);
  weston_log("weston_seat: seat \"smoke\" with keyboard and pointer%s%s\n", s->source ? ", commands from " : "",
             s->source ? control : "");
  return 0;
}
