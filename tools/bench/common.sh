# Shared by the measuring scripts in tools/bench/: a private X server, scratch run folders, the
# programs and the bare windows they are measured against, and readings from /proc.
# Sourced, not run, before the options. Expects ROOT (the source tree).
source "$ROOT/scripts/collection.sh"

# The build measured (the options may name another).
BUILD=$COLLECTION_BUILD

bench_die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# The programs and their yardsticks: NAME KIND (qt or sdl) and how to start them. NAME@other is
# the program as built in the build folder BENCH_OTHER (an earlier version, for before and after
# in the same rounds). The programs are those that open a window.
mapfile -t BENCH_PROGRAMS < <(collection_windowed_programs)
BENCH_OTHER=""
bench_program() { echo "${1%@other}"; }
bench_kind() { case $(bench_program "$1") in featherdash | bare-sdl | bare-sdl-full) echo sdl ;; *) echo qt ;; esac; }
bench_bare_of() { [ "$(bench_kind "$1")" = sdl ] && echo bare-sdl || echo bare-qt; }

bench_check_build() {
  local t run_dir
  for t in startwatch bare_qt_window bare_sdl_window; do
    [ -x "$BUILD/bench/$t" ] || bench_die "$BUILD/bench/$t is missing: build it with
  cmake --build $BUILD --target startwatch bare_qt_window bare_sdl_window"
  done
  for t in "${BENCH_PROGRAMS[@]}"; do
    run_dir=$(collection_run_dir "$BUILD" "$t")
    [ -x "$run_dir/$t" ] || bench_die "$run_dir/$t is missing: build it first (cmake --build $BUILD)"
  done
  command -v Xvfb >/dev/null || bench_die "Xvfb is missing (apt-get install xvfb)"
}

BENCH_SCRATCH=$(mktemp -d /tmp/collection-bench.XXXXXX)
BENCH_CLEANUP=()
bench_cleanup() {
  local p
  set +e  # every step of the cleanup runs, whatever has ended already
  for p in "${BENCH_CLEANUP[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  [ -n "${BENCH_KEEP:-}" ] || rm -rf "$BENCH_SCRATCH"
}
trap bench_cleanup EXIT
trap 'exit 130' INT TERM

# bench_xserver VAR [NUMBER]: starts an Xvfb (on display NUMBER, else on a free one) and stores its
# DISPLAY value in VAR. It ends with the script.
bench_xserver() {
  local var=$1 number=${2:-} file="$BENCH_SCRATCH/display.$RANDOM$RANDOM"
  if [ -n "$number" ]; then
    Xvfb ":$number" -screen 0 "$COLLECTION_SCREEN" -nolisten tcp >/dev/null 2>&1 &
    echo "$number" >"$file"
  else
    exec {fd}>"$file"
    Xvfb -displayfd "$fd" -screen 0 "$COLLECTION_SCREEN" -nolisten tcp >/dev/null 2>&1 &
    exec {fd}>&-
  fi
  BENCH_CLEANUP+=($!)
  local i
  for i in $(seq 100); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || bench_die "Xvfb did not start"
  local d=":$(head -n1 "$file")"
  for i in $(seq 50); do DISPLAY=$d xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  printf -v "$var" '%s' "$d"
}

# bench_folder NAME: a fresh scratch copy of NAME's run folder as it is after a first start (see
# bench_prepare), with its own home, settings and runtime folders, so no run sees what an earlier
# one wrote.
bench_folder() {
  local name=$1 dir="$BENCH_SCRATCH/run.$1.$RANDOM$RANDOM"
  mkdir -p "$dir"
  if [ -d "$BENCH_SCRATCH/template.$name" ]; then
    cp -a "$BENCH_SCRATCH/template.$name/." "$dir/"
  else
    case $name in
      bare-qt | bare-qt-text) cp "$BUILD/bench/bare_qt_window" "$dir/" ;;
      bare-sdl | bare-sdl-full) cp "$BUILD/bench/bare_sdl_window" "$dir/" ;;
      *@other) cp -a "$(collection_run_dir "$BENCH_OTHER" "$(bench_program "$name")")/." "$dir/" ;;
      *) cp -a "$(collection_run_dir "$BUILD" "$name")/." "$dir/" ;;
    esac
    mkdir -p -m 0700 "$dir/.home/.runtime"
  fi
  echo "$dir"
}

# scurry's score table as its first start writes it: ten entries "nobody", level 0, 100 down to 10.
bench_scurry_table() {
  local score
  for score in 64 5a 50 46 3c 32 28 1e 14 0a; do
    # shellcheck disable=SC2059
    printf "nobody\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\x$score\\0\\0\\0"
  done
}

# bench_prepare DISPLAY NAME...: the template folder of each program, made by starting it once,
# so the measured starts are ordinary ones (the files a first start creates exist, the program
# is in the page cache), as they are for a person who has played before.
bench_prepare() {
  local display=$1 name dir
  shift
  for name in "$@"; do
    dir=$(bench_folder "$name")
    # A first start without a score table asks about it before any window of its own.
    [ "$(bench_program "$name")" = scurry ] && bench_scurry_table >"$dir/scurry.dat"
    bench_start "$name" "$dir" "$display"
    sleep 1
    bench_stop
    rm -f "$dir/.startwatch" "$dir/.log"
    mv "$dir" "$BENCH_SCRATCH/template.$name"
  done
}

bench_executable() {
  case $1 in
    bare-qt) echo ./bare_qt_window ;;
    bare-qt-text) echo "./bare_qt_window --text" ;;
    bare-sdl) echo ./bare_sdl_window ;;
    bare-sdl-full) echo "./bare_sdl_window --fullscreen" ;;
    *) echo "./$(bench_program "$1")" ;;
  esac
}

# The environment every program runs in: real X11 windows; sound through SDL's dummy driver by
# default (it plays in real time like a sound card; BENCH_AUDIO=pulseaudio etc. to change).
bench_env() {
  local dir=$1
  echo HOME="$dir/.home" XDG_CONFIG_HOME="$dir/.home/.config" XDG_DATA_HOME="$dir/.home/.local/share" \
    XDG_RUNTIME_DIR="$dir/.home/.runtime" COLLECTION_FILES_DIR="$dir" QT_QPA_PLATFORM=xcb SDL_VIDEODRIVER=x11 \
    SDL_AUDIODRIVER="${BENCH_AUDIO:-dummy}"
}

# bench_start NAME DIR DISPLAY: starts NAME from DIR under startwatch; sets BENCH_PID (the
# program), BENCH_WATCH (startwatch, its parent), BENCH_MS (start to its first window mapped),
# BENCH_DRAWN_MS (start to the first drawing in it; -1 when none), BENCH_CPU_MS (CPU time the
# program had used by the map) and BENCH_WID.
# BENCH_COMMAND, when set, is started instead of the program itself (the soak's players).
bench_start() {
  local name=$1 dir=$2 display=$3 out="$2/.startwatch" command
  command=${BENCH_COMMAND:-$(bench_executable "$name")}
  rm -f "$out"
  # shellcheck disable=SC2046
  (cd "$dir" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" $(bench_env "$dir") \
     "$BUILD/bench/startwatch" -t 30 -o "$out" -- $command) >"$dir/.log" 2>&1 &
  BENCH_WATCH=$!
  local i
  for i in $(seq 600); do
    [ -s "$out" ] && break
    kill -0 "$BENCH_WATCH" 2>/dev/null || { sed 's/^/  /' "$dir/.log" | tail -20 >&2; bench_die "$name did not show a window"; }
    sleep 0.05
  done
  read -r BENCH_MS BENCH_PID BENCH_WID BENCH_DRAWN_MS BENCH_CPU_MS <"$out"
}

# bench_stop: ends the program started last (SIGTERM, then SIGKILL) and waits for it.
bench_stop() {
  local pid=${1:-$BENCH_PID} watch=${2:-$BENCH_WATCH} i
  kill "$pid" 2>/dev/null || true
  for i in $(seq 60); do kill -0 "$watch" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$watch" 2>/dev/null || true
  return 0
}

# Resident memory of a process in kB: VmRSS (all its pages in memory) and Pss (shared pages
# divided among the processes sharing them).
bench_rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
bench_pss() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }

# CPU time of all threads of a process in nanoseconds, and their context switches (wake-ups).
bench_cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d\n", s}'; }
bench_switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {printf "%d\n", s}'
}

# median of the numbers on standard input
bench_median() {
  sort -g | awk '{v[NR] = $1} END {if (NR == 0) {print "nan"; exit} if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

bench_load() { cut -d' ' -f1-3 /proc/loadavg; }
