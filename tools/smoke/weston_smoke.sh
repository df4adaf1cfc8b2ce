#!/usr/bin/env bash
# Wayland smoke test: starts a program for real as a native client of a headless Weston, with no
# X display, from a scratch copy of its run folder, and follows a small script of steps.
#
#   weston_smoke.sh RUN_DIR PROGRAM SCRIPT SHOT_DIR SEAT_MODULE
#
# SEAT_MODULE is the Weston module built from tools/smoke/weston_seat.c: it gives the compositor
# the keyboard and pointer a headless Weston lacks, and carries the script's keys and clicks.
#
# Set-up steps, before the first step that needs the compositor:
#   size WxH            the output's size in window units (default 1280x1024)
#   scale N             the output's scale (default 1): N times its size in pixels, and in
#                       screenshots
#   no-seat             start Weston without the module: no keyboard, no pointer, no wl_seat
#   xvfb                also start an X server and give the program its DISPLAY, as a desktop with
#                       XWayland does
#   wayland-debug       log the program's Wayland requests (WAYLAND_DEBUG) for expect-transient
#   no-leak-check       in a sanitizing build, no leak check when the program ends (for libraries
#                       whose leaks cannot be told apart from the program's)
# Steps:
#   sh COMMAND          run a shell command in the scratch run folder ($DISPLAY is the X server's)
#   start               start the program (implied by the first step that needs it)
#   wait-window TITLE   wait up to 20 s for a window titled exactly TITLE, of the program or of a
#                       program it started; later steps act on it
#   key KEY...          press keys in that window (alt+Return, Escape, a, F1, ...)
#   type TEXT           type TEXT there
#   click X Y [BUTTON]  click at X,Y of the window (its surface, client-side title bar included)
#   pointer X Y         move the pointer there
#   unfocus             take the keyboard away from every window, as switching to another does
#   activate TITLE      give that window the keyboard, showing it again if it was minimised, as
#                       picking it in a task bar does; later steps act on it
#   close               ask the window to close, as its close button does
#   sleep SECONDS
#   windows             print the compositor's list of windows (pid x y width height flags title)
#   shot NAME           screenshot of the whole output to SHOT_DIR/PROGRAM-wayland-NAME.png
#   expect-drawn        the window's part of a fresh screenshot is not one flat colour
#   expect-focused      the window has the keyboard
#   expect-fullscreen   the window is in the fullscreen state at the output's size
#   expect-maximized    the window is in the maximised state
#   expect-at X Y       the window's top-left corner is at X,Y of the output
#   expect-windowed     the window is not fullscreen and is W x H: `expect-windowed 1280x960`
#   expect-hidden       no window of that title is shown (minimised or closed)
#   expect-transient CHILD / PARENT   the window CHILD was given PARENT as its transient parent
#   expect-crisp [X Y W H]  the window (or that part of it) is drawn in blocks of scale x scale
#                       screen pixels, nothing blurred up from a lower density
#   expect-cursor X Y   the program's last cursor (wayland-debug) has its hot spot at X,Y, in
#                       window units
#   expect-log REGEX    the program's output (standard output and error) matches REGEX
#   expect-exit CODE    wait up to 20 s for the program to end with CODE
#   expect-running      fail if the program has ended
# Exit 0 on success, 1 on failure, 77 when Weston or its screenshooter is missing (skipped).
set -u
run_dir=$1 program=$2 script=$3 shot_dir=$4 seat_module=$5
source "$(dirname -- "$0")/../../scripts/collection.sh"

command -v weston >/dev/null && command -v weston-screenshooter >/dev/null ||
  { echo "wayland smoke: weston missing, skipped"; exit 77; }
[ -x "$run_dir/$program" ] || { echo "wayland smoke: $run_dir/$program is not built"; exit 1; }
[ -f "$seat_module" ] || { echo "wayland smoke: no seat module $seat_module"; exit 1; }
seat_module=$(readlink -f -- "$seat_module")  # Weston looks for a relative name among its own
im_convert=convert
[ -x /usr/bin/convert ] && im_convert=/usr/bin/convert

scratch=$(mktemp -d)
cp -a "$run_dir/." "$scratch/"
mkdir -p "$shot_dir"
export XDG_RUNTIME_DIR="$scratch/.runtime" XDG_CONFIG_HOME="$scratch/.config" HOME="$scratch"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
# What a Wayland desktop gives a program: no X display unless asked for, and the toolkits left to
# choose their own platform.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SDL_VIDEODRIVER WAYLAND_DEBUG

scale=1 output_size=1280x1024 seat=yes with_xvfb=no debug=no
weston_pid="" xvfb_pid="" app_pid="" title="" started=0 compositor=0
control="$scratch/.seat-control"
socket="wayland-smoke-$$"

cleanup() {
  [ -n "$app_pid" ] && kill -- -"$app_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  exec 4>&- 2>/dev/null
  wait 2>/dev/null
  [ -n "${SMOKE_KEEP:-}" ] || rm -rf "$scratch"
}
trap cleanup EXIT
# To standard error: a failing step may have its standard output thrown away.
fail() {
  {
    echo "wayland smoke[$program]: FAIL: $*"
    [ -s "$scratch/.app.log" ] && grep -v '^\[' "$scratch/.app.log" | sed 's/^/  app: /' | head -40
    [ -s "$scratch/.weston.log" ] && grep -iE 'error|fail|seat' "$scratch/.weston.log" | sed 's/^/  weston: /' | head -20
  } >&2
  exit 1
}

start_compositor() {
  [ $compositor = 1 ] && return
  compositor=1
  local args=(--backend=headless-backend.so --use-pixman --debug --no-config --idle-time=0
              --width="${output_size%x*}" --height="${output_size#*x}" --scale="$scale" --socket="$socket"
              --log="$scratch/.weston.log")
  if [ $seat = yes ]; then
    mkfifo "$control" || fail "cannot make the control FIFO"
    args+=(--modules="$seat_module")
  fi
  WESTON_SEAT_CONTROL=$control weston "${args[@]}" >/dev/null 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
  [ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "Weston did not start"
  if [ $seat = yes ]; then
    exec 4>"$control"
    for _ in $(seq 50); do grep -q 'weston_seat: seat' "$scratch/.weston.log" 2>/dev/null && break; sleep 0.1; done
    grep -q 'commands from' "$scratch/.weston.log" || fail "the seat module did not load"
  fi
  export WAYLAND_DISPLAY=$socket
  if [ $with_xvfb = yes ]; then
    exec 3>"$scratch/.display"
    # -noreset: as in smoke.sh, no starting over when the last client leaves.
    Xvfb -displayfd 3 -screen 0 "$COLLECTION_SCREEN" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$scratch/.display" ] && break; sleep 0.1; done
    [ -s "$scratch/.display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$scratch/.display")"
  fi
}

# One command to the seat module; its answer on standard output. Fails the test on "error".
n=0
ctl() {
  [ $seat = yes ] || fail "'$*' needs the seat (no-seat was given)"
  n=$((n + 1))
  local reply="$scratch/.reply.$n"
  echo "$reply $*" >&4
  for _ in $(seq 100); do [ -f "$reply" ] && break; sleep 0.05; done
  [ -f "$reply" ] || fail "the compositor did not answer '$*'"
  local answer
  answer=$(cat "$reply")
  rm -f "$reply"
  case $answer in
    ok*) printf '%s\n' "${answer#ok}" | sed '/^$/d' ;;
    *) fail "'$*': $answer" ;;
  esac
}

escaped() { printf '%s' "${1// /%20}"; }

# The compositor's line for the window titled $title: pid x y width height flags title.
window_line() {
  ctl windows | awk -v t="$title" '{ line = $0; for (i = 0; i < 6; ++i) sub(/^[^ ]* /, "", line); if (line == t) { print; exit } }'
}

# Whether a process is the program or was started by it (skinconv shows its message through a
# helper program).
is_programs() {  # pid
  local p=$1 parent
  while [ -n "$p" ] && [ "$p" -gt 1 ]; do
    [ "$p" = "$app_pid" ] && return 0
    parent=$(awk '{ print $4 }' "/proc/$p/stat" 2>/dev/null) || return 1
    p=$parent
  done
  return 1
}

need_window() { [ -n "$title" ] || fail "no window yet (wait-window first)"; }

# What is wrong with the window's state for an expect-... step; nothing when it is as expected.
window_state_problem() {  # verb arg
  local pid x y w h flags
  read -r pid x y w h flags _ <<<"$(window_line)"
  case $1 in
    expect-hidden) [ -z "$pid" ] || echo "window '$title' is still shown"; return ;;
  esac
  [ -n "${flags:-}" ] || { echo "window '$title' is not shown"; return; }
  case $1 in
    expect-focused) [[ $flags == *k* ]] || echo "window '$title' does not have the keyboard" ;;
    expect-maximized) [[ $flags == *m* ]] || echo "window '$title' is not maximised" ;;
    expect-at) [ "$x $y" = "$2" ] || echo "window '$title' is at $x $y, expected $2" ;;
    expect-fullscreen)
      if [[ $flags != *f* ]]; then echo "window '$title' is not fullscreen"
      elif [ "${w}x$h" != "$output_size" ]; then echo "window '$title' is fullscreen at ${w}x$h, not the output's $output_size"
      fi ;;
    expect-windowed)
      if [[ $flags == *f* ]]; then echo "window '$title' is still fullscreen"
      elif [ "${w}x$h" != "$2" ]; then echo "window '$title' is ${w}x$h, expected $2"
      fi ;;
  esac
}

start() {
  [ $started = 1 ] && return
  start_compositor
  local debug_env=()
  [ $debug = yes ] && debug_env=(WAYLAND_DEBUG=client)
  # In a session of its own, so that ending it ends what it started too (skinconv's helper).
  (cd "$scratch" && exec setsid env "${debug_env[@]}" "./$program") >"$scratch/.app.log" 2>&1 &
  app_pid=$!
  started=1
}

screenshot() {  # file
  local dir="$scratch/.shot"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && weston-screenshooter >/dev/null 2>&1) || fail "weston-screenshooter failed"
  local made
  made=$(ls "$dir"/*.png 2>/dev/null | head -n1)
  [ -n "$made" ] || fail "weston-screenshooter wrote no picture"
  mv "$made" "$1"
}

while IFS= read -r line || [ -n "$line" ]; do
  line="${line#"${line%%[![:space:]]*}"}"
  [ -z "$line" ] || [ "${line:0:1}" = "#" ] && continue
  verb=${line%% *}
  arg=""; [ "$verb" != "$line" ] && arg=${line#* }
  case $verb in
    scale) [ $compositor = 0 ] || fail "scale after the compositor started"; scale=$arg ;;
    size) [ $compositor = 0 ] || fail "size after the compositor started"; output_size=$arg ;;
    no-seat) [ $compositor = 0 ] || fail "no-seat after the compositor started"; seat=no ;;
    xvfb) [ $compositor = 0 ] || fail "xvfb after the compositor started"; with_xvfb=yes ;;
    wayland-debug) [ $started = 0 ] || fail "wayland-debug after the start"; debug=yes ;;
    no-leak-check)
      [ $started = 0 ] || fail "no-leak-check after the start"
      export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ;;
    sh) start_compositor; (cd "$scratch" && bash -c "$arg") || fail "step failed: $arg" ;;
    windows) ctl windows ;;
    start) start ;;
    wait-window)
      start
      title=$arg
      found=""
      for _ in $(seq 100); do
        found=$(window_line)
        [ -n "$found" ] && break
        kill -0 "$app_pid" 2>/dev/null || fail "program ended before window '$title' appeared"
        sleep 0.2
      done
      [ -n "$found" ] || fail "no window titled '$title' within 20 s; windows: $(ctl windows | tr '\n' ';')"
      read -r pid _ <<<"$found"
      is_programs "$pid" || fail "window '$title' belongs to process $pid, not to the program ($app_pid)"
      sleep 0.3 ;;
    key)
      need_window
      for k in $arg; do ctl key "$(escaped "$title")" "$k" >/dev/null; sleep 0.06; done ;;
    type)
      need_window
      for ((i = 0; i < ${#arg}; ++i)); do
        c=${arg:i:1}
        [ "$c" = " " ] && c=space
        ctl key "$(escaped "$title")" "$c" >/dev/null
        sleep 0.04
      done ;;
    click) need_window; set -- $arg; ctl click "$(escaped "$title")" "$1" "$2" "${3:-1}" >/dev/null ;;
    pointer) need_window; set -- $arg; ctl pointer "$(escaped "$title")" "$1" "$2" >/dev/null ;;
    unfocus) ctl unfocus >/dev/null ;;
    activate) title=$arg; ctl activate "$(escaped "$title")" >/dev/null ;;
    close) need_window; ctl close "$(escaped "$title")" >/dev/null ;;
    sleep) sleep "$arg" ;;
    shot) start_compositor; screenshot "$shot_dir/$program-wayland-$arg.png" ;;
    expect-drawn)
      need_window
      # A window may be shown a moment before its first picture: a few tries.
      for _ in $(seq 5); do
        read -r _ x y w h _ <<<"$(window_line)"
        [ -n "${h:-}" ] || fail "window '$title' is not shown"
        screenshot "$scratch/.drawn.png"
        colours=$("$im_convert" "$scratch/.drawn.png" -crop "$((w * scale))x$((h * scale))+$((x * scale))+$((y * scale))" \
                  +repage -unique-colors -format '%w' info: 2>/dev/null)
        [ "${colours:-0}" -ge 8 ] && break
        sleep 0.5
      done
      [ "${colours:-0}" -ge 8 ] || fail "window '$title' shows ${colours:-no} colours: nothing drawn" ;;
    expect-focused | expect-fullscreen | expect-maximized | expect-at | expect-windowed | expect-hidden)
      need_window
      # A window's state follows the compositor's configure and the program's answer: given a
      # few seconds on a busy machine.
      problem=""
      for _ in $(seq 50); do
        problem=$(window_state_problem "$verb" "$arg")
        [ -z "$problem" ] && break
        sleep 0.2
      done
      [ -z "$problem" ] || fail "$problem" ;;
    expect-transient)
      [ $debug = yes ] || fail "expect-transient needs wayland-debug"
      child=${arg%% / *} parent=${arg#* / }
      # The toplevel objects as the client named them, the last title of each, and its parent.
      # A title may come before or after the parent, so both are checked as each arrives.
      got=$(awk -v child="$child" -v parent="$parent" '
        function check() { for (c in parent_of) if (titles[c] == child && titles[parent_of[c]] == parent) found = 1 }
        match($0, /xdg_toplevel@[0-9]+\.set_title\("/) {
          id = substr($0, RSTART + 13); sub(/\..*/, "", id)
          t = substr($0, RSTART + RLENGTH); sub(/"\)[^"]*$/, "", t); titles[id] = t; check() }
        match($0, /xdg_toplevel@[0-9]+\.set_parent\(xdg_toplevel@[0-9]+\)/) {
          s = substr($0, RSTART, RLENGTH); split(s, parts, "@")
          id = parts[2]; sub(/\..*/, "", id); p = parts[3]; sub(/\).*/, "", p); parent_of[id] = p; check() }
        END { print found ? "yes" : "no" }' "$scratch/.app.log")
      [ "$got" = yes ] || fail "'$child' was not given '$parent' as its transient parent" ;;
    expect-crisp)
      need_window
      [ "$scale" -gt 1 ] || fail "expect-crisp needs a scaled output (scale N)"
      read -r _ x y w h _ <<<"$(window_line)"
      [ -n "${h:-}" ] || fail "window '$title' is not shown"
      set -- $arg
      [ $# = 4 ] && x=$((x + $1)) y=$((y + $2)) w=$3 h=$4
      screenshot "$scratch/.crisp.png"
      "$im_convert" "$scratch/.crisp.png" -crop "$((w * scale))x$((h * scale))+$((x * scale))+$((y * scale))" +repage \
        "$scratch/.crisp-part.png" || fail "cannot cut the window out of the screenshot"
      # Each window pixel is a block of scale x scale screen pixels of one colour: nothing was
      # drawn at the lower density and blurred up.
      "$im_convert" "$scratch/.crisp-part.png" -sample "$((100 / scale))%" -sample "$((100 * scale))%" "$scratch/.crisp-blocks.png"
      differ=$(compare -metric AE "$scratch/.crisp-part.png" "$scratch/.crisp-blocks.png" null: 2>&1)
      [ "$differ" = 0 ] || fail "window '$title' is not drawn in crisp ${scale}x$scale blocks ($differ pixels differ)" ;;
    expect-cursor)
      [ $debug = yes ] || fail "expect-cursor needs wayland-debug"
      last=$(grep -oE 'wl_pointer@[0-9]+\.set_cursor\([0-9]+, [^,]+, -?[0-9]+, -?[0-9]+\)' "$scratch/.app.log" | tail -n1)
      [ -n "$last" ] || fail "the program never set a cursor"
      set -- $arg
      [[ $last == *", $1, $2)" ]] || fail "the cursor's hot spot is not at $1,$2: $last" ;;
    expect-log) grep -Eq -- "$arg" "$scratch/.app.log" || fail "the program's output does not match '$arg'" ;;
    expect-running) kill -0 "$app_pid" 2>/dev/null || fail "program has ended" ;;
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
echo "wayland smoke[$program]: ok"
