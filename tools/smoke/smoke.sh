#!/usr/bin/env bash
# Smoke test: starts a program for real under Xvfb from a scratch copy of its run folder and
# follows a small script of steps.
#
#   smoke.sh RUN_DIR PROGRAM SCRIPT SHOT_DIR [XCLOSE]
#
# Script lines (blank lines and '#' comments are skipped):
#   sh COMMAND          run a shell command in the scratch run folder (before `start`: set-up)
#   window-manager      run matchbox-window-manager (for programs that need one)
#   env NAME=VALUE      set a variable for the program (before `start`), e.g. SDL_AUDIODRIVER=disk;
#                       the value may name other variables, such as $PATH and $SMOKE_DIR (the
#                       scratch run folder)
#   start               start the program (implied by the first step that needs it)
#   wait-window TITLE   wait up to 20 s for a visible window titled exactly TITLE; later steps use it
#   key KEY...          focus the window, then press keys (xdotool names: Return, Escape, alt+n)
#   type TEXT           focus the window, then type TEXT
#   click X Y [BUTTON]  click at X,Y inside the window
#   sleep SECONDS
#   shot NAME           screenshot of the whole screen to SHOT_DIR/PROGRAM-NAME.png
#   centred NAME W H    a shot, then fail unless it shows one W x H picture scaled by a whole
#                       number and centred on black, with nothing else left on the screen, within 5 s
#   unfocus             give the focus to the desktop (the root window), as a click beside the window
#   expose              paint the window white and have it redrawn, as when a covering window goes
#   close               ask the window to close, as a window manager's close button does
#   expect-exit CODE    wait up to 20 s for the program to end with CODE
#   expect-running      fail if the program has ended
#   expect-windows T, U the program's visible windows are titled exactly T, U, ... (in any order)
#   expect-fixed-size   the window's size hints give equal minimum and maximum sizes
#   expect-cursor WxH X,Y  the pointer's cursor, as the X server holds it, is W x H with its hot
#                       spot at X,Y (read by the xcursor helper beside XCLOSE)
# Exit 0 on success, 1 on failure, 77 when Xvfb or xdotool is missing (the test is skipped).
# XCLOSE is the helper built in the build's tools/ folder, beside xexpose and shotcheck.
set -u
run_dir=$1 program=$2 script=$3 shot_dir=$4 xclose=${5:-}
source "$(dirname -- "$0")/../../scripts/collection.sh"
tools=$(dirname -- "${xclose:-.}")

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "smoke: Xvfb/xdotool missing, skipped"; exit 77; }
[ -x "$run_dir/$program" ] || { echo "smoke: $run_dir/$program is not built"; exit 1; }

scratch=$(mktemp -d)
export SMOKE_DIR=$scratch
cp -a "$run_dir/." "$scratch/"
mkdir -p "$shot_dir"
export XDG_RUNTIME_DIR="$scratch/.runtime" XDG_CONFIG_HOME="$scratch/.config" HOME="$scratch"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

xvfb_pid="" wm_pid="" app_pid="" wid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "${SMOKE_KEEP:-}" ] || rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "smoke[$program]: FAIL: $*"; [ -s "$scratch/.app.log" ] && sed 's/^/  app: /' "$scratch/.app.log" | head -40; exit 1; }

# -noreset: by default the server starts over whenever its last client leaves, and resets a
# connection made meanwhile. Here the last client is often an xdotool call that has just ended,
# and a program connecting at that moment failed to start ("x11 not available").
exec 3>"$scratch/.display"
Xvfb -displayfd 3 -screen 0 "$COLLECTION_SCREEN" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/.display" ] && break; sleep 0.1; done
[ -s "$scratch/.display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$scratch/.display")"

started=0
start() {
  [ $started = 1 ] && return
  (cd "$scratch" && exec "./$program") >"$scratch/.app.log" 2>&1 &
  app_pid=$!
  started=1
}
focus() { [ -n "$wid" ] || fail "no window yet (wait-window first)"; xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"; }

while IFS= read -r line || [ -n "$line" ]; do
  line="${line#"${line%%[![:space:]]*}"}"
  [ -z "$line" ] || [ "${line:0:1}" = "#" ] && continue
  verb=${line%% *}
  arg=""; [ "$verb" != "$line" ] && arg=${line#* }
  case $verb in
    sh) (cd "$scratch" && bash -c "$arg") || fail "set-up failed: $arg" ;;
    window-manager)
      # A window mapped before the manager is ready stays unmanaged: wait until it says it runs.
      # Now and then matchbox never comes up on a fresh server; it is started again then, and a
      # test that was to run under a window manager never goes on without one.
      wm_up=no
      for _ in 1 2 3; do
        matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
        wm_pid=$!
        for _ in $(seq 50); do
          if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then wm_up=yes; break; fi
          sleep 0.1
        done
        [ $wm_up = yes ] && break
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
      done
      [ $wm_up = yes ] || fail "the window manager did not start" ;;
    env)
      [ $started = 0 ] || fail "env after the program started: $arg"
      eval "export $arg" || fail "bad variable: $arg" ;;
    start) start ;;
    wait-window)
      start
      wid=""
      for _ in $(seq 200); do
        wid=$(xdotool search --onlyvisible --name "^${arg}\$" 2>/dev/null | head -n1)
        [ -n "$wid" ] && break
        kill -0 "$app_pid" 2>/dev/null || fail "program ended before window '$arg' appeared"
        sleep 0.1
      done
      [ -n "$wid" ] || fail "no window titled '$arg' within 20 s"
      sleep 0.3 ;;
    key) start; focus; xdotool key --delay 60 $arg ;;
    type) start; focus; xdotool type --delay 40 "$arg" ;;
    click)
      start; focus
      set -- $arg
      xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}" ;;
    sleep) sleep "$arg" ;;
    shot) /usr/bin/import -window root "$shot_dir/$program-$arg.png" 2>/dev/null || fail "screenshot failed" ;;
    centred)
      # A busy machine may be slow to show the picture: up to 5 s are given.
      set -- $arg
      tries=0
      until /usr/bin/import -window root "$shot_dir/$program-$1.png" 2>/dev/null &&
            /usr/bin/convert "$shot_dir/$program-$1.png" ppm:- | "$tools/shotcheck" "$2" "$3" >"$scratch/.shotcheck"; do
        tries=$((tries + 1))
        if [ $tries -ge 10 ]; then
          cat "$scratch/.shotcheck"
          [ -n "$wid" ] && xwininfo -id "$wid" | grep -E 'Absolute|Width|Height|Map State' && xprop -id "$wid" _NET_WM_STATE
          fail "shot $1 is not one picture centred on black"
        fi
        sleep 0.5
      done ;;
    unfocus)
      xdotool windowfocus --sync "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')" ||
        fail "could not focus the desktop" ;;
    expose)
      [ -n "$wid" ] || fail "no window yet (wait-window first)"
      "$tools/xexpose" "$wid" || fail "expose failed" ;;
    close)
      [ -n "$xclose" ] || fail "no xclose helper given"
      "$xclose" "$wid" || fail "close request failed" ;;
    expect-running) kill -0 "$app_pid" 2>/dev/null || fail "program has ended" ;;
    expect-windows)
      want=$(sed 's/, */\n/g' <<<"$arg" | sort)
      got=$(for w in $(xdotool search --onlyvisible --pid "$app_pid" --name '' 2>/dev/null); do
              xdotool getwindowname "$w" 2>/dev/null; echo; done | sed '/^$/d' | sort)
      [ "$got" = "$want" ] || fail "windows shown: $(paste -sd'|' <<<"$got"), expected: $(paste -sd'|' <<<"$want")" ;;
    expect-fixed-size)
      [ -n "$wid" ] || fail "no window yet (wait-window first)"
      hints=$(xprop -id "$wid" WM_NORMAL_HINTS 2>&1)
      min=$(sed -n 's/.*program specified minimum size: //p' <<<"$hints")
      max=$(sed -n 's/.*program specified maximum size: //p' <<<"$hints")
      [ -n "$min" ] && [ "$min" = "$max" ] || fail "size hints are not fixed: $hints" ;;
    expect-cursor)
      [ -x "$tools/xcursor" ] || fail "no xcursor helper in $tools"
      got=$("$tools/xcursor") || fail "cannot read the cursor"
      [ "$got" = "$arg" ] || fail "cursor is $got, expected $arg" ;;
    expect-exit)
      start
      for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
      if kill -0 "$app_pid" 2>/dev/null; then fail "program still running after 20 s"; fi
      wait "$app_pid"; code=$?
      app_pid=""
      [ "$code" = "$arg" ] || fail "exit code $code, expected $arg" ;;
    *) fail "unknown step '$verb'" ;;
  esac
done <"$script"

[ -z "$app_pid" ] || fail "script ended with the program still running (end with expect-exit)"
echo "smoke[$program]: ok"
