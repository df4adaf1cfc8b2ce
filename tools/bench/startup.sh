#!/usr/bin/env bash
# Start-up time and resident memory of the windowed programs, measured side by side with an empty
# Qt window and an empty SDL window started the same way in the same rounds (the order shuffled
# in every round), so a busy machine slows program and yardstick alike.
#
#   tools/bench/startup.sh [-r ROUNDS] [-s SETTLE] [-b BUILD] [-o OTHER_BUILD] [-d DISPLAY_NUMBER] [-k]
#                          [PROGRAM...]
#
# With -o, each program as built in OTHER_BUILD (say, of an earlier commit: it needs its run/ folder)
# takes part in the same rounds too, as PROGRAM@other.
#
# Start: from exec to the first window of the process mapped on a private Xvfb, and to the first
# drawing in it (startwatch). The bare SDL window draws nothing, so featherdash's drawing time is
# compared with the bare window's map. Also the CPU time the program had used by the map, which a
# busy machine disturbs much less than the clock times.
# Memory: VmRSS and PSS SETTLE seconds (3) after the window showed, the program left alone.
# Prints per program the median start time, the median over the rounds of start ÷ bare window,
# and the median memory, with the load average before and after. Each program is also set against
# a bare window that does what the program must do before its first drawing and the empty window
# never does: for Qt, bare-qt-text, one line of text (Qt's fonts: fontconfig, FreeType, text
# layout); for SDL, bare-sdl-full, the whole screen covered and drawn black once (a screen-sized
# picture shared with the X server, and the wait for the window manager's answer).
# For people, not for CI.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/tools/bench/common.sh"
rounds=6 settle=3 display="" keep=0 other=""
while getopts "r:s:b:o:d:k" opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    s) settle=$OPTARG ;;
    b) BUILD=$(cd "$OPTARG" && pwd) ;;
    o) other=$(cd "$OPTARG" && pwd) ;;
    d) display=$OPTARG ;;
    k) keep=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] && BENCH_PROGRAMS=("$@")
bench_check_build
[ $keep = 1 ] && BENCH_KEEP=1

names=(bare-qt bare-qt-text bare-sdl bare-sdl-full "${BENCH_PROGRAMS[@]}")
if [ -n "$other" ]; then
  BENCH_OTHER=$other
  for name in "${BENCH_PROGRAMS[@]}"; do
    run_dir=$(collection_run_dir "$other" "$name")
    [ -x "$run_dir/$name" ] || bench_die "$run_dir/$name is missing"
    names+=("$name@other")
  done
fi
results="$BENCH_SCRATCH/results"  # round name mapped-ms rss pss drawn-ms cpu-ms
: >"$results"
bench_xserver DISPLAY_VALUE "$display"
bench_prepare "$DISPLAY_VALUE" "${names[@]}"
load_before=$(bench_load)
echo "startup: $rounds rounds on $DISPLAY_VALUE, settle ${settle}s, load before: $load_before"
[ -n "$other" ] && echo "PROGRAM@other: as built in $other"

for round in $(seq "$rounds"); do
  for name in $(printf '%s\n' "${names[@]}" | shuf); do
    dir=$(bench_folder "$name")
    bench_start "$name" "$dir" "$DISPLAY_VALUE"
    sleep "$settle"
    rss=$(bench_rss "$BENCH_PID") pss=$(bench_pss "$BENCH_PID")
    bench_stop
    drawn=$BENCH_DRAWN_MS
    [ "$name" = bare-sdl ] && drawn=$BENCH_MS
    echo "$round $name $BENCH_MS $rss $pss $drawn $BENCH_CPU_MS" >>"$results"
    printf '  round %d  %-18s mapped %7.1f ms  drawn %7.1f ms  CPU %6.1f ms  %6.1f MB resident\n' "$round" "$name" \
      "$BENCH_MS" "$drawn" "$BENCH_CPU_MS" "$(awk -v k="$rss" 'BEGIN {print k / 1024}')"
    rm -rf "$dir"
  done
done
load_after=$(bench_load)

# ratio NAME BARE COLUMN: the median over the rounds of NAME's figure in COLUMN (3 mapped, 6 drawn,
# 7 CPU)
# divided by that of BARE in the same round.
ratio() {
  awk -v n="$1" -v b="$2" -v c="$3" '$2 == b {bare[$1] = $c} $2 == n {prog[$1] = $c}
    END {for (r in prog) if (bare[r] > 0 && prog[r] >= 0) print prog[r] / bare[r]}' "$results" | bench_median
}

echo
printf '%-18s %10s %7s %10s %7s %8s %7s %8s %8s %8s\n' program "mapped ms" "÷ bare" "drawn ms" "÷ bare" "CPU ms" \
  "÷ bare" "RSS MB" "PSS MB" "÷ like"
for name in "${names[@]}"; do
  bare=$(bench_bare_of "$name")
  ms=$(awk -v n="$name" '$2 == n {print $3}' "$results" | bench_median)
  drawn=$(awk -v n="$name" '$2 == n {print $6}' "$results" | bench_median)
  cpu=$(awk -v n="$name" '$2 == n {print $7}' "$results" | bench_median)
  rss=$(awk -v n="$name" '$2 == n {print $4 / 1024}' "$results" | bench_median)
  pss=$(awk -v n="$name" '$2 == n {print $5 / 1024}' "$results" | bench_median)
  # The yardstick that does what the program must before its first drawing; none for the bare
  # windows themselves.
  like=-
  case $name in
    bare-*) ;;
    *) yardstick=bare-sdl-full
       [ "$bare" = bare-qt ] && yardstick=bare-qt-text
       like=$(printf '%.2f' "$(ratio "$name" "$yardstick" 3)") ;;
  esac
  printf '%-18s %10.1f %7.2f %10.1f %7.2f %8.1f %7.2f %8.1f %8.1f %8s\n' "$name" "$ms" "$(ratio "$name" "$bare" 3)" \
    "$drawn" "$(ratio "$name" "$bare" 6)" "$cpu" "$(ratio "$name" "$bare" 7)" "$rss" "$pss" "$like"
done
echo "load after: $load_after"
echo "(÷ bare: the median over the rounds of the program's time divided by that round's bare window of its"
echo " toolkit; the bare SDL window draws nothing, so its drawn time is its mapped time; ÷ like: the mapped"
echo " time against the bare window that does what the program must before its first drawing: one line of"
echo " text for Qt, bare-qt-text, which pays for Qt's fonts; the full screen drawn once for SDL, bare-sdl-full)"
