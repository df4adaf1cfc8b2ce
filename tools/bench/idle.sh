#!/usr/bin/env bash
# CPU use of the windowed programs while nothing moves, beside an empty Qt window:
#   bare-qt      the empty window, left alone
#   discora      a game begun (options confirmed), the person to move, the LED ticker scrolling
#   dice         after one throw, once its sound has ended
#   scurry       the title screen, the About box closed
#   featherdash  (only when named) its title screen, which animates; no idle goal
#   bare-sdl     (only when named) the empty SDL window
#
#   tools/bench/idle.sh [-t SECONDS] [-b BUILD] [-o OTHER_BUILD] [PROGRAM...]
#
# With -o, each program as built in OTHER_BUILD (an earlier commit's build, with its run/ folder)
# is measured beside it, as PROGRAM@other.
#
# Each program runs on its own Xvfb; after its scenario is set up, all are measured over the same
# SECONDS (60): CPU time of all their threads from /proc/PID/task/*/schedstat, as a share of one
# core, and their wake-ups (context switches) per second. For people, not for CI.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/tools/bench/common.sh"
seconds=60 other=""
while getopts "t:b:o:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    b) BUILD=$(cd "$OPTARG" && pwd) ;;
    o) other=$(cd "$OPTARG" && pwd) ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
command -v xdotool >/dev/null || bench_die "xdotool is missing (apt-get install xdotool)"
names=(bare-qt discora dice scurry)
[ $# -gt 0 ] && names=("$@")
bench_check_build
if [ -n "$other" ]; then
  BENCH_OTHER=$other
  for name in "${names[@]}"; do [[ $name == bare-* ]] || names+=("$name@other"); done
fi

# wait_title DISPLAY TITLE: the id of a visible window titled exactly TITLE (20 s at most).
wait_title() {
  local w i
  for i in $(seq 200); do
    w=$(DISPLAY=$1 xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | tail -n1 || true)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
  bench_die "no window '$2' on $1"
}
press() { DISPLAY=$1 xdotool windowfocus --sync "$2" 2>/dev/null || true; DISPLAY=$1 xdotool key "$3"; }

scenario() {
  local name display=$2 w
  name=$(bench_program "$1")
  case $name in
    discora)
      w=$(wait_title "$display" "Discora Game Options")
      sleep 0.5
      press "$display" "$w" Return
      wait_title "$display" "Discora v2.1 by Quillmoor" >/dev/null ;;
    dice)
      w=$(wait_title "$display" "The Classic Game of Craps")
      sleep 0.5
      press "$display" "$w" space
      wait_title "$display" "Tumblewick!" >/dev/null
      sleep 2 ;;  # the throw's 1.5 s of sound has ended
    scurry)
      w=$(wait_title "$display" "About")
      sleep 0.5
      press "$display" "$w" Return ;;
    *) ;;
  esac
}

declare -A pid watch cpu0 sw0
load_before=$(bench_load)
echo "idle: ${seconds}s, sound through SDL's '${BENCH_AUDIO:-dummy}' driver, load before: $load_before"
for name in "${names[@]}"; do
  bench_xserver display
  dir=$(bench_folder "$name")
  [ "$(bench_program "$name")" = scurry ] && bench_scurry_table >"$dir/scurry.dat"
  bench_start "$name" "$dir" "$display"
  pid[$name]=$BENCH_PID watch[$name]=$BENCH_WATCH
  BENCH_CLEANUP+=("$BENCH_PID")
  scenario "$name" "$display"
done
sleep 3  # let every program settle after the last scenario
for name in "${names[@]}"; do
  cpu0[$name]=$(bench_cpu_ns "${pid[$name]}") sw0[$name]=$(bench_switches "${pid[$name]}")
done
start=$(date +%s.%N)
sleep "$seconds"
elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {print e - s}')
printf '\n%-18s %10s %14s %10s\n' program "CPU %" "wake-ups/s" "RSS MB"
for name in "${names[@]}"; do
  p=${pid[$name]}
  kill -0 "$p" 2>/dev/null || { printf '%-18s ended during the measurement\n' "$name"; continue; }
  cpu=$(bench_cpu_ns "$p") sw=$(bench_switches "$p") rss=$(bench_rss "$p")
  awk -v n="$name" -v c0="${cpu0[$name]}" -v c="$cpu" -v s0="${sw0[$name]}" -v s="$sw" -v t="$elapsed" -v r="$rss" \
    'BEGIN {printf "%-18s %10.2f %14.1f %10.1f\n", n, (c - c0) / (t * 1e9) * 100, (s - s0) / t, r / 1024}'
done
echo "load after: $(bench_load)"
for name in "${names[@]}"; do bench_stop "${pid[$name]}" "${watch[$name]}"; done
