#!/usr/bin/env bash
# Memory over a long run: each game left playing itself for MINUTES (30), each on its own Xvfb,
# all at once, with its resident memory read every minute.
#   discora      discora_soak: its real windows, the computer playing both sides (blue's moves
#                clicked on the board), New and "LET'S BEGIN!" after every game
#   dice         the real program with automatic betting on, Roll 'em pressed by xdotool
#   scurry       the real program, tools picked and placed by xdotool at random, a new game after
#                every lost one
#   featherdash  featherdash_soak: its real window and loop, the careful test player at the keys
#
#   tools/bench/soak.sh [-m MINUTES] [-b BUILD] [PROGRAM...]
#
# Prints VmRSS and PSS after the first minute and at the end, and the difference. For people, not
# for CI.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/tools/bench/common.sh"
minutes=30
while getopts "m:b:" opt; do
  case $opt in
    m) minutes=$OPTARG ;;
    b) BUILD=$(cd "$OPTARG" && pwd) ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
command -v xdotool >/dev/null || bench_die "xdotool is missing (apt-get install xdotool)"
names=("${BENCH_PROGRAMS[@]}")
[ $# -gt 0 ] && names=("$@")
bench_check_build
for t in discora_soak featherdash_soak; do
  [ -x "$BUILD/bench/$t" ] || bench_die "$BUILD/bench/$t is missing: cmake --build $BUILD --target $t"
done

visible() { DISPLAY=$1 xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | tail -n1 || true; }

# dice: Roll 'em (it has the focus between throws) every 2.5 seconds.
dice_player() {
  local display=$1 w
  while sleep 2.5; do
    w=$(visible "$display" "Tumblewick!")
    [ -n "$w" ] || w=$(visible "$display" "The Classic Game of Craps")
    [ -n "$w" ] || continue
    DISPLAY=$display xdotool windowfocus "$w" key space 2>/dev/null || true
  done
}

# scurry: answers its dialogs, starts a game from the title screen (a click there lands in the
# maze during a game) and, twice a second, picks a tool or places the one held on a random cell.
scurry_player() {
  local display=$1 w d geometry width height menu n=0
  while sleep 0.5; do
    for d in "We win!" "Good Score!" "About"; do
      w=$(visible "$display" "$d")
      [ -n "$w" ] && { DISPLAY=$display xdotool windowfocus "$w" key Return 2>/dev/null || true; sleep 0.5; }
    done
    w=$(visible "$display" "Scurry!")
    [ -n "$w" ] || continue
    geometry=$(DISPLAY=$display xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: //p')
    width=${geometry%x*} height=${geometry#*x}
    menu=$((height - 426))  # the game's surface is 426 pixels high, below the menu bar
    n=$((n + 1))
    if [ $((n % 20)) = 0 ]; then
      # start button 0 of the title screen: ((W - 132) / 2 - 116, H - 73), 40 x 40
      DISPLAY=$display xdotool mousemove --window "$w" $(((width - 132) / 2 - 96)) $((menu + 373)) click 1 \
        2>/dev/null || true
    elif [ $((n % 2)) = 0 ]; then
      DISPLAY=$display xdotool mousemove --window "$w" $((width - 84)) $((menu + 174 + 29 * (RANDOM % 8))) click 1 2>/dev/null || true
    else
      DISPLAY=$display xdotool mousemove --window "$w" $((33 + 20 * (RANDOM % 23))) $((menu + 33 + 20 * (RANDOM % 19))) \
        click 1 2>/dev/null || true
    fi
  done
}

declare -A pid watch first last
load_before=$(bench_load)
echo "soak: $minutes minutes, load before: $load_before"
for name in "${names[@]}"; do
  bench_xserver display
  dir=$(bench_folder "$name")
  command=""
  case $name in
    discora) command="$BUILD/bench/discora_soak" ;;
    featherdash) command="$BUILD/bench/featherdash_soak" ;;
    dice) printf '[Options]\nAutoBet=1\n' >"$dir/twksetup.ini" ;;
    scurry) bench_scurry_table >"$dir/scurry.dat" ;;
  esac
  BENCH_COMMAND=$command bench_start "$name" "$dir" "$display"
  pid[$name]=$BENCH_PID watch[$name]=$BENCH_WATCH
  BENCH_CLEANUP+=("$BENCH_PID")
  case $name in
    dice) dice_player "$display" & BENCH_CLEANUP+=($!) ;;
    scurry) scurry_player "$display" & BENCH_CLEANUP+=($!) ;;
  esac
done

series="$BENCH_SCRATCH/series"
printf '%-8s' minute >"$series"
for name in "${names[@]}"; do printf ' %18s' "$name RSS/PSS MB" >>"$series"; done
echo >>"$series"
for minute in $(seq "$minutes"); do
  sleep 60
  printf '%-8s' "$minute" >>"$series"
  for name in "${names[@]}"; do
    p=${pid[$name]}
    if kill -0 "$p" 2>/dev/null; then
      rss=$(bench_rss "$p") pss=$(bench_pss "$p")
      [ "$minute" = 1 ] && first[$name]="$rss $pss"
      last[$name]="$rss $pss"
      printf ' %18s' "$(awk -v r="$rss" -v p="$pss" 'BEGIN {printf "%.1f/%.1f", r / 1024, p / 1024}')" >>"$series"
    else
      printf ' %18s' ended >>"$series"
    fi
  done
  echo >>"$series"
  tail -n1 "$series"
done

echo
cat "$series"
echo
printf '%-12s %16s %16s %14s\n' program "minute 1 MB" "minute $minutes MB" "growth MB"
for name in "${names[@]}"; do
  if [ -z "${first[$name]:-}" ]; then printf '%-12s ended in the first minute\n' "$name"; continue; fi
  read -r r1 p1 <<<"${first[$name]}"
  read -r r2 p2 <<<"${last[$name]}"
  awk -v n="$name" -v r1="$r1" -v p1="$p1" -v r2="$r2" -v p2="$p2" 'BEGIN {
    printf "%-12s %16s %16s %14s\n", n, sprintf("%.1f (PSS %.1f)", r1 / 1024, p1 / 1024),
      sprintf("%.1f (PSS %.1f)", r2 / 1024, p2 / 1024), sprintf("%+.2f (PSS %+.2f)", (r2 - r1) / 1024, (p2 - p1) / 1024)}'
  kill -0 "${pid[$name]}" 2>/dev/null || echo "  ($name ended before the end of the soak)"
done
echo "load after: $(bench_load)"
for name in "${names[@]}"; do bench_stop "${pid[$name]}" "${watch[$name]}"; done
