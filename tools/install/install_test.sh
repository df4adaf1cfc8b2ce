#!/usr/bin/env bash
# Installs the whole build into a scratch prefix and checks it as a desktop would use it:
#   install_test.sh SOURCE_DIR BUILD_DIR SCRATCH_DIR
# - the menu entries pass desktop-file-validate and the AppStream files appstreamcli validate with
#   no error and no warning; each entry names an installed launcher and a full set of icons;
# - each windowed program, started from its launcher with HOME (and then the XDG variables)
#   pointed at a scratch home, keeps its files in that home's XDG folders, a second home gets its
#   own, and nothing is written under the prefix or in the folder it was started from;
# - the dice hall of fame and settings survive removing and reinstalling the programs;
# - scurry's score table comes with the installation: the launcher copies it into the user's
#   folder when they have none and never replaces theirs, and a first start in a real window
#   (under Xvfb) shows the About box and no other;
# - the AppStream file of the command-line tool validates too.
# The prefix has a space in its name, so quoting in the launchers and menu entries is exercised.
set -uo pipefail

source=$1
build=$2
scratch=$3
source "$source/scripts/collection.sh"
prefix="$scratch/pre fix"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

need() {
  command -v "$1" >/dev/null || { echo "install_test: $1 is missing (Debian package $2)"; exit 1; }
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need identify imagemagick
need compare imagemagick
# ImageMagick's own convert (another program of that name may come first in PATH).
im_convert=convert
[ -x /usr/bin/convert ] && im_convert=/usr/bin/convert

# Files a program writes at start, relative to the home; programs not listed must start and run
# for a while without writing anything but their folders and links.
declare -A start_files=(
  [dice]=".config/dice/twksetup.ini .local/share/dice/scores.dat"
  [scurry]=".local/share/scurry/scurry.dat"
)
# The per-user paths a program's own files may take, relative to the home (the XDG folders
# named after the program).
own_paths() { printf '%s\n' ".local/share/$1" ".config/$1"; }

install_all() {
  rm -rf "$prefix"
  cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || {
    cat "$scratch/install.log"; echo "FAIL: cmake --install"; exit 1; }
}

snapshot() {  # every path under the prefix with its type, size, mode and modification time
  (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | sort)
}

rm -rf "$scratch"
mkdir -p "$scratch/runtime" "$scratch/start"
# cmake --install rewrites the build's install manifest, which a user's own install left there
# for uninstalling: keep it and put it back at the end.
manifest="$build/install_manifest.txt"
if [ -f "$manifest" ]; then
  cp -p "$manifest" "$scratch/user_manifest.txt"
  trap 'cp -p "$scratch/user_manifest.txt" "$manifest"' EXIT
else
  trap 'rm -f "$manifest"' EXIT
fi
chmod 0700 "$scratch/runtime"
install_all
echo "== installed tree"
(cd "$prefix" && find . -mindepth 1 | sort | sed 's/^\.\///')

# The manifest lists only files under the prefix.
if grep -v "^$prefix/" "$build/install_manifest.txt"; then fail "files installed outside the prefix (above)"; fi

echo "== menu entries"
programs=()
for entry in "$prefix"/share/applications/*.desktop; do
  [ -e "$entry" ] || { fail "no menu entry installed"; break; }
  id=$(basename "$entry" .desktop)
  out=$(desktop-file-validate "$entry" 2>&1)
  rc=$?
  echo "desktop-file-validate $(basename "$entry"): exit $rc${out:+, output:}"
  [ -n "$out" ] && echo "$out"
  [ $rc -eq 0 ] && [ -z "$out" ] || fail "$entry does not validate cleanly"

  exec_path=$(sed -n 's/^TryExec=//p' "$entry")
  program=$(basename "$exec_path")
  programs+=("$program")
  [ "$exec_path" = "$prefix/bin/$program" ] || fail "$id: TryExec is '$exec_path', not the launcher"
  grep -qx "Exec=\"$prefix/bin/$program\"" "$entry" || fail "$id: Exec does not quote the launcher's full path"
  [ -x "$prefix/bin/$program" ] || fail "$id: launcher $prefix/bin/$program is missing"
  [ -x "$prefix/libexec/$program/$program" ] || fail "$id: program $prefix/libexec/$program/$program is missing"

  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$icon" = "$id" ] || fail "$id: Icon=$icon, expected the entry's own name"
  for size in "${COLLECTION_ICON_SIZES[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    got=$(identify -format '%w %h' "$png" 2>/dev/null)
    [ "$got" = "$size $size" ] || fail "$id: icon $png is '${got:-missing}', expected $size x $size"
  done
  # Each size is drawn for itself: none is the size below it with every pixel doubled.
  for size in "${COLLECTION_ICON_SIZES[@]}"; do
    half=$((size / 2))
    [[ " ${COLLECTION_ICON_SIZES[*]} " == *" $half "* ]] || continue
    small="$prefix/share/icons/hicolor/${half}x${half}/apps/$icon.png"
    big="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    "$im_convert" "$small" -filter point -resize 200% "$scratch/doubled.png"
    diff=$(compare -metric AE "$scratch/doubled.png" "$big" null: 2>&1)
    case $diff in
      0) fail "$id: the $size-pixel icon is the $half-pixel one scaled up" ;;
      *[!0-9]* | '') fail "$id: could not compare the $size-pixel icon with the $half-pixel one: $diff" ;;
    esac
  done

  meta="$prefix/share/metainfo/$id.metainfo.xml"
  if [ ! -f "$meta" ]; then
    fail "$id: no AppStream file $meta"
  else
    # Network checks off: the home pages and screenshots are not reachable from a build machine.
    out=$(appstreamcli validate --no-net "$meta" 2>&1)
    rc=$?
    echo "appstreamcli validate --no-net $(basename "$meta"): exit $rc"
    echo "$out"
    [ $rc -eq 0 ] || fail "$meta does not validate"
    if grep -Eq '^[EW]:' <<<"$out"; then fail "$meta: errors or warnings above"; fi
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "$meta: launchable is not $id.desktop"
    grep -q "<screenshot" "$meta" || fail "$meta: no screenshot entry"
    grep -q "<content_rating" "$meta" || fail "$meta: no content rating"
  fi
done

# Every program with a menu entry in its source has one installed.
for program in $(collection_windowed_programs); do
  [[ " ${programs[*]} " == *" $program "* ]] || fail "$program has no menu entry installed"
done

# AppStream files of programs without a menu entry (the command-line tool's).
echo "== AppStream files without a menu entry"
for meta in "$prefix"/share/metainfo/*.metainfo.xml; do
  id=$(basename "$meta" .metainfo.xml)
  [ -e "$prefix/share/applications/$id.desktop" ] && continue
  out=$(appstreamcli validate --no-net "$meta" 2>&1)
  rc=$?
  echo "appstreamcli validate --no-net $(basename "$meta"): exit $rc"
  echo "$out"
  [ $rc -eq 0 ] && ! grep -Eq '^[EW]:' <<<"$out" || fail "$meta does not validate cleanly"
done

# skinconv, the tool: the executable itself under bin, and its manual page.
[ "$(head -c 4 "$prefix/bin/skinconv" | tail -c 3)" = ELF ] || fail "bin/skinconv is not the executable"
[ -f "$prefix/share/man/man1/skinconv.1" ] || fail "skinconv's manual page is missing"
if command -v groff >/dev/null; then
  out=$(groff -man -ww -z "$prefix/share/man/man1/skinconv.1" 2>&1)
  [ -z "$out" ] || { echo "$out"; fail "skinconv.1 has groff warnings"; }
fi

# Starts a program from its launcher with the given environment, lets it write its files at start,
# then ends it.
run_program() {  # program env-assignment...
  local program=$1; shift
  local expect=${start_files[$program]:-} pid waited=0 f ready
  (cd "$scratch/start" && exec env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$scratch/runtime" \
     QT_QPA_PLATFORM=offscreen SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@" \
     "$prefix/bin/$program" >"$scratch/$program.out" 2>&1) &
  pid=$!
  # Programs with start files: until they are there (at most 15 s); others run for 3 s.
  while [ $waited -lt 150 ]; do
    sleep 0.1
    waited=$((waited + 1))
    kill -0 $pid 2>/dev/null || break
    if [ -n "$expect" ]; then
      ready=1
      for f in $expect; do [ -s "$data_root/$f" ] || ready=0; done
      [ $ready = 1 ] && break
    elif [ $waited -ge 30 ]; then
      break
    fi
  done
  if kill -0 $pid 2>/dev/null; then
    sleep 0.3
    kill -TERM $pid 2>/dev/null
    wait $pid 2>/dev/null
  else
    wait $pid
    fail "$program ended by itself (exit $?): $(cat "$scratch/$program.out")"
  fi
}

# Files in a home: regular files as "path sha256", links as "path -> target".
home_state() {
  (cd "$1" && find . -mindepth 1 \( -type f -printf '%p ' -exec sha256sum {} \; -o -type l -printf '%p -> %l\n' \) |
    awk '{ if ($2 == "->") print; else print $1, $2 }' | sort)
}

# Checks one home after a run of `program`: its start files are there, and its own folders hold
# only its files and links into the prefix.
check_home() {  # program home-label data-root config-root
  local program=$1 label=$2 data=$3 config=$4 f
  for f in ${start_files[$program]:-}; do
    [ -s "$data_root/$f" ] || fail "$program ($label): $f was not written"
  done
  while IFS= read -r f; do
    [ -n "$f" ] || continue
    case $(readlink "$f") in
      "$prefix/share/$program/"*) ;;
      *) fail "$program ($label): $f links outside the installation: $(readlink "$f")" ;;
    esac
  done < <(find "$data/$program" "$config/$program" -type l 2>/dev/null)
}

echo "== programs started from their launchers"
before=$(snapshot)
for program in "${programs[@]}"; do
  h1="$scratch/home1" h2="$scratch/home2"
  rm -rf "$h1" "$h2"
  mkdir -p "$h1" "$h2"

  data_root=$h1
  run_program "$program" HOME="$h1"
  check_home "$program" home1 "$h1/.local/share" "$h1/.config"
  state1=$(home_state "$h1")
  echo "-- $program, first home:"
  echo "$state1"

  data_root=$h2
  run_program "$program" HOME="$h2"
  check_home "$program" home2 "$h2/.local/share" "$h2/.config"
  [ "$(home_state "$h1")" = "$state1" ] || fail "$program: the second user's run changed the first user's files"
  # The second home has files of its own, not links to the first one's.
  while IFS= read -r f; do
    case $(readlink -f "$f") in "$h1"/*) fail "$program: $f in the second home leads into the first" ;; esac
  done < <(find "$h2" -mindepth 1)
  for f in ${start_files[$program]:-}; do
    [ -f "$h2/$f" ] && [ ! -L "$h2/$f" ] || fail "$program: the second home has no file $f of its own"
  done

  # Explicit XDG folders are followed instead of ~/.local/share and ~/.config.
  h3="$scratch/home3"
  rm -rf "$h3"
  mkdir -p "$h3"
  data_root=$h3
  start_files_saved=${start_files[$program]:-}
  if [ -n "$start_files_saved" ]; then
    start_files[$program]=$(sed -e 's#\.local/share/#data/#g' -e 's#\.config/#config/#g' <<<"$start_files_saved")
  fi
  run_program "$program" HOME="$h3" XDG_DATA_HOME="$h3/data" XDG_CONFIG_HOME="$h3/config"
  check_home "$program" "XDG folders" "$h3/data" "$h3/config"
  [ ! -e "$h3/.local/share/$program" ] && [ ! -e "$h3/.config/$program" ] ||
    fail "$program: wrote under ~/.local/share or ~/.config although XDG folders were given"
  start_files[$program]=$start_files_saved

  # Anything written outside the program's own folders, apart from library caches?
  for h in "$h1" "$h2"; do
    while IFS= read -r f; do
      rel=${f#"$h"/}
      ok=0
      while IFS= read -r own; do
        case $rel in "$own" | "$own"/*) ok=1 ;; esac
        case $own in "$rel"/*) ok=1 ;; esac  # a parent folder of its own
      done < <(own_paths "$program")
      case $rel in .cache | .cache/*) ok=1 ;; esac
      [ $ok = 1 ] || fail "$program wrote $rel in the home"
    done < <(find "$h" -mindepth 1)
  done
done
[ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot); fail "the programs wrote under the prefix (above)"; }
[ -z "$(ls -A "$scratch/start")" ] || fail "the programs wrote in the folder they were started from: $(ls -A "$scratch/start")"

# The launcher's links: one left by a file the installation no longer has goes away, a real file
# of the user's in the place of an installed one stays as it is, and a missing link comes back.
echo "== links in the run folder"
home="$scratch/home-links"
run="$home/.local/share/discora"
rm -rf "$home"
mkdir -p "$home"
data_root=$home
run_program discora HOME="$home"
ln -sfn "$prefix/share/discora/gone.wav" "$run/gone.wav"
rm "$run/discora.html"
echo "my own page" >"$run/discora.html"
rm "$run/fx"
data_root=$home
run_program discora HOME="$home"
[ ! -L "$run/gone.wav" ] || fail "the launcher left a link to a file the installation no longer has"
[ "$(cat "$run/discora.html")" = "my own page" ] || fail "the launcher replaced the user's own file"
[ "$(readlink "$run/fx")" = "$prefix/share/discora/fx" ] || fail "the launcher did not restore the link to fx"

# The hall of fame and the settings outlive a reinstall: one entry (Ace, 1250, 06/19/2002) and
# a changed setting, then the programs removed and installed again, then a new start.
echo "== dice files across a reinstall"
home="$scratch/home1"
hall="$home/.local/share/dice/scores.dat"
settings="$home/.config/dice/twksetup.ini"
{
  printf '\003Ace'; head -c 12 /dev/zero
  printf '\01206/19/2002'; printf '\000'
  printf '\342\004\000\000'
  head -c 288 /dev/zero
} >"$hall"
sed -i 's/^MinBet=.*/MinBet=50/' "$settings"
grep -q '^MinBet=50' "$settings" || fail "could not change the settings file for the reinstall check"
saved_hall=$(sha256sum <"$hall")
saved_settings=$(sha256sum <"$settings")
install_all
data_root=$home
run_program dice HOME="$home"
[ "$(sha256sum <"$hall")" = "$saved_hall" ] || fail "the hall of fame changed across the reinstall"
[ "$(sha256sum <"$settings")" = "$saved_settings" ] || fail "the settings changed across the reinstall"

# scurry's score table: a copy of the installed default, the user's own from then on.
echo "== scurry's score table"
installed="$prefix/share/scurry/scurry.dat"
home="$scratch/home-scores"
table="$home/.local/share/scurry/scurry.dat"
rm -rf "$home"
mkdir -p "$home"
[ -f "$installed" ] && [ "$(stat -c %s "$installed")" = 280 ] || fail "scurry: no 280-byte default table at $installed"
data_root=$home
run_program scurry HOME="$home"
if [ -L "$table" ] || [ ! -f "$table" ]; then
  fail "scurry: $table is not a file of the user's own"
else
  cmp -s "$table" "$installed" || fail "scurry: the user's first table is not the installed default"
  [ -w "$table" ] || fail "scurry: the user cannot write $table"
fi
# A table with the user's own scores: no start, update or reinstall replaces it.
# First entry: "Ratcatcher", level index 0, 1000 points; the other nine as installed.
{ printf 'Ratcatcher'; head -c 14 /dev/zero; printf '\350\003\000\000'; tail -c +29 "$installed"; } >"$table.new"
mv "$table.new" "$table"
saved=$(sha256sum <"$table")
run_program scurry HOME="$home"
install_all
run_program scurry HOME="$home"
[ "$(sha256sum <"$table")" = "$saved" ] || fail "scurry: the user's score table was replaced"
# A link to the installed table (the game could not write through it) becomes a copy.
rm "$table"
ln -s "$installed" "$table"
run_program scurry HOME="$home"
[ ! -L "$table" ] && cmp -s "$table" "$installed" || fail "scurry: a link to the installed table was not replaced by a copy"

# The first start from the installation, in a real window: the About box over the title
# screen, and no other box.
echo "== scurry's first start from the installation, under Xvfb"
launch="$scratch/launch-scurry"
rm -rf "$launch"
mkdir -p "$launch"
printf '#!/bin/sh\nexec "%s/bin/scurry"\n' "$prefix" >"$launch/scurry"
chmod +x "$launch/scurry"
cat >"$scratch/first-start.txt" <<'SCRIPT'
wait-window About
sleep 1
expect-windows About, Scurry!
key Return
wait-window Scurry!
expect-windows Scurry!
close
expect-exit 0
sh test -f .local/share/scurry/scurry.dat && test ! -L .local/share/scurry/scurry.dat
SCRIPT
"$source/tools/smoke/smoke.sh" "$launch" scurry "$scratch/first-start.txt" "$scratch/shots" "$build/tools/xclose"
case $? in
  0) ;;
  77) echo "scurry: the real-window first start was skipped (no Xvfb)" ;;
  *) fail "scurry: the first start from the installation showed more than the About box (above)" ;;
esac

echo
if [ $failures -eq 0 ]; then
  echo "install test: all checks passed for: ${programs[*]}"
  exit 0
fi
echo "install test: $failures failure(s)"
exit 1
