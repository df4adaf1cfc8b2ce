#!/usr/bin/env bash
# Installs the Debian packages on this machine as a user would, starts each program from its menu
# entry, removes them again and shows that nothing of theirs is left outside the users' homes.
# Meant for a scratch machine or container (it installs and purges system packages), as root:
#   tools/package/apt_install_test.sh [DEB_DIR] [DISPLAY_NUMBER]
# DEB_DIR defaults to build-package/debs (made by ./package); the programs' windows open on an
# Xvfb of the given number (default 42), their files in a scratch home.
set -uo pipefail
source "$(dirname "$0")/../../scripts/collection.sh"
debs=$(cd "${1:-$COLLECTION_DEBS}" && pwd) || exit 1
display=":${2:-42}"
mapfile -t programs < <(collection_programs)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[ "$(id -u)" = 0 ] || { echo "apt_install_test: run as root (it installs and purges packages)"; exit 1; }
for p in "${programs[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ] ||
    { echo "apt_install_test: $p is installed already; remove it first"; exit 1; }
done
for tool in Xvfb xdotool import; do command -v $tool >/dev/null || { echo "apt_install_test: $tool is missing"; exit 1; }; done
export DEBIAN_FRONTEND=noninteractive
apt_options=(-y -o DPkg::Lock::Timeout=300)
scratch=$(mktemp -d)
home="$scratch/home"
shots=${SHOTS:-$scratch/shots}
mkdir -p "$home" "$shots" "$scratch/runtime"
chmod 0700 "$scratch/runtime"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# Every path outside the homes and the places that change by themselves (caches of apt, the
# package database, logs, the kernel's file systems), with its type.
snapshot() {
  find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /var/tmp \
    -o -path /home -o -path /root -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg \
    -o -path /var/log -o -path /work \) -prune -o -printf '%y %p\n' 2>/dev/null | sort
}
installed() { dpkg-query -W -f='${Package}\n' | sort; }

echo "== the packages"
ls -l "$debs"/*.deb
before_packages=$(installed)
snapshot >"$scratch/before"
# apt-get with its output shortened to what it decided and did.
apt() {
  apt-get "${apt_options[@]}" "$@" >"$scratch/apt.log" 2>&1
  local rc=$?
  grep -Ev '^(Reading|Building|Selecting|Preparing|Get:|\(Reading|Fetched)' "$scratch/apt.log"
  return $rc
}

echo "== apt-get install ./*.deb"
apt install "$debs"/*.deb || fail "apt-get install"
new_packages=$(comm -13 <(echo "$before_packages") <(installed))
echo "newly installed: $(echo $new_packages)"
for p in "${programs[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || fail "$p is not installed"
done
owned=$(for p in "${programs[@]}"; do dpkg -L "$p" 2>/dev/null; done | grep -vx '/\.' | sort -u)

echo "== manual pages"
for page in $(for p in "${programs[@]}"; do collection_manual_pages "$p"; done | sed 's/\.[1-9]$//'); do
  man -w "$page" >/dev/null 2>&1 && echo "man $page: $(man -w "$page")" || fail "no manual page for $page"
done

echo "== the programs, started from their menu entries"
Xvfb "$display" -screen 0 "$COLLECTION_SCREEN" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
kill -0 "$xvfb_pid" 2>/dev/null || { echo "apt_install_test: Xvfb $display did not start"; exit 1; }
user_env=(HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games XDG_RUNTIME_DIR="$scratch/runtime"
          SDL_AUDIODRIVER=dummy)
# The windowed programs' menu entries, in the order of their names.
entries=$(for p in $(collection_windowed_programs); do
            echo "/usr/share/applications/$(collection_app_id "$p").desktop"
          done | sort)
for entry in $entries; do
  [ -f "$entry" ] || { fail "no menu entry $entry"; continue; }
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  name=$(sed -n 's/^Name=//p' "$entry")
  # As a desktop starts a menu entry: a shell runs the Exec line, in a session of its own (so
  # the program keeps this process number and ends with all it started).
  setsid env -i "${user_env[@]}" DISPLAY="$display" sh -c "exec $exec_line" >"$scratch/app.log" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  sleep 1.5
  shot="$shots/apt-$(basename "$entry" .desktop).png"
  DISPLAY=$display import -window root "$shot" 2>/dev/null
  # A first window (a splash) may have given way to the next by now: the titles shown now.
  titles=$(for w in $(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
             DISPLAY=$display xdotool getwindowname "$w" 2>/dev/null; done | paste -sd'|')
  if [ -n "$window" ] && kill -0 "$pid" 2>/dev/null; then
    echo "$name: Exec=$exec_line -> process $pid, windows: $titles ($shot)"
  else
    fail "$name: Exec=$exec_line showed no window: $(cat "$scratch/app.log")"
  fi
  kill -- -"$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
# Without a display: a failure is then only written, not shown in a box that waits for OK.
out=$(env -i "${user_env[@]}" sh -c "cd / && skinconv" 2>&1 </dev/null)
code=$?
echo "skinconv in a folder without pictures: exit $code: $out"
[ $code = 1 ] || fail "skinconv without its pictures ended with $code, not 1"

echo "== what the programs keep in the home"
(cd "$home" && find . -mindepth 1 | sort)

echo "== apt-get purge"
apt purge "${programs[@]}" || fail "apt-get purge"
# What came in only for them goes too.
others=$(comm -23 <(echo "$new_packages") <(printf '%s\n' "${programs[@]}" | sort))
if [ -n "$others" ]; then
  # shellcheck disable=SC2086
  apt purge $others || fail "apt-get purge of what came with them"
fi
for p in "${programs[@]}"; do
  [ -z "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -v 'not-installed')" ] || fail "$p is still known to dpkg"
done

echo "== left behind outside the homes"
left=0
# The packages' own files and folders: none may remain that was not there before.
while IFS= read -r path; do
  [ -n "$path" ] && { [ -e "$path" ] || [ -L "$path" ]; } || continue
  grep -qx "[a-z] $path" "$scratch/before" && continue
  echo "left: $path"
  left=$((left + 1))
done <<<"$owned"
snapshot >"$scratch/after"
changes=$(diff "$scratch/before" "$scratch/after")
if [ -n "$changes" ]; then
  echo "paths that differ from before the install:"
  echo "$changes"
  fail "the file system outside the homes is not as it was before"
else
  echo "nothing: every path outside the homes is as it was before the install ($(wc -l <"$scratch/after") paths compared)"
fi
[ $left = 0 ] || fail "$left file(s) of the packages are left"

echo
if [ $failures = 0 ]; then
  echo "apt install test: passed (screenshots in $shots)"
  exit 0
fi
echo "apt install test: $failures failure(s)"
exit 1
