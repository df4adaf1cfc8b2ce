#!/usr/bin/env bash
# Makes the Debian packages from a finished build and checks them without installing them:
#   package_test.sh SOURCE_DIR BUILD_DIR SCRATCH_DIR
# - lintian finds no error and no warning (its overrides carry their reasons);
# - dpkg-deb --contents: every file under /usr, owned by root, no set-id bits, nothing writable
#   by others; each package holds its launcher or tool, manual page, copyright file and changelog,
#   and a windowed program its program, menu entry naming /usr/bin/PROGRAM, AppStream file and
#   icons at every size;
# - the control fields: version and summary from the AppStream file, the libraries from
#   dpkg-shlibdeps, and the run-time needs relations.sh names (fonts, the Wayland platform plugin).
set -uo pipefail
source_dir=$1 build=$2 scratch=$3
source "$source_dir/scripts/collection.sh"
source "$source_dir/tools/package/relations.sh"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in lintian dpkg-deb dpkg-shlibdeps xmllint; do
  command -v "$tool" >/dev/null || { echo "package test: $tool is missing (Debian packages lintian, dpkg-dev, libxml2-utils)"; exit 1; }
done

rm -rf "$scratch"
mkdir -p "$scratch"
debs=$("$source_dir/tools/package/make_debs.sh" "$source_dir" "$build" "$scratch/debs") || { echo "FAIL: make_debs.sh"; exit 1; }

# Libraries each program links, which dpkg-shlibdeps must find.
declare -A linked=([discora]=libqt6widgets6 [dice]=libqt6widgets6 [scurry]=libqt6widgets6
                   [featherdash]="libsdl2-2.0-0 libwayland-client0" [skinconv]=libqt6widgets6)

seen=()
for deb in $debs; do
  program=$(dpkg-deb --field "$deb" Package)
  seen+=("$program")
  echo "== $(basename "$deb")"
  dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

  out=$(lintian --fail-on error,warning "$deb" 2>&1)
  rc=$?
  out=$(grep -v '^running with root privileges' <<<"$out")
  echo "lintian: exit $rc${out:+, output:}"
  [ -n "$out" ] && echo "$out"
  [ $rc -eq 0 ] || fail "$program: lintian reports errors or warnings (above)"
  grep -Eq '^[EW]: ' <<<"$out" && fail "$program: lintian errors or warnings (above)"

  contents=$(dpkg-deb --contents "$deb")
  # Path, owner, mode of every entry: ./usr/... only.
  while read -r mode owner _ _ _ path _; do
    case $mode in l*) continue ;; esac
    case $path in ./ | ./usr/ | ./usr/*) ;; *) fail "$program: $path lies outside /usr" ;; esac
    [ "$owner" = root/root ] || fail "$program: $path belongs to $owner"
    case $mode in
      ?????????[wT] | ????????w?) fail "$program: $path is writable by others ($mode)" ;;
    esac
    case $mode in *[sS]*) fail "$program: $path has a set-id bit ($mode)" ;; esac
  done <<<"$contents"
  has() { grep -Eq " \./$1\$" <<<"$contents" || fail "$program: no $1 in the package"; }
  has "usr/share/doc/$program/copyright"
  has "usr/share/doc/$program/changelog.gz"
  for page in $(collection_manual_pages "$program"); do has "usr/share/man/man${page##*.}/$page.gz"; done
  has "usr/bin/$program"

  version=$(dpkg-deb --field "$deb" Version)
  summary=$(dpkg-deb --field "$deb" Description | head -n1)
  meta=$(collection_metainfo "$program")
  [ "$version" = "$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$meta")" ] ||
    fail "$program: version $version is not the AppStream file's release"
  [ "$summary" = "$(xmllint --xpath 'string(/component/summary)' "$meta")" ] ||
    fail "$program: the summary '$summary' is not the AppStream file's"
  [ "$(dpkg-deb --field "$deb" Description | wc -l)" -ge 3 ] || fail "$program: no long description"

  relations="$(dpkg-deb --field "$deb" Depends), $(dpkg-deb --field "$deb" Recommends)"
  for need in libc6 ${linked[$program]} ${depends[$program]//,/} ${recommends[$program]//,/}; do
    grep -Eq "(^|, )$need( |,|$)" <<<"$relations" || fail "$program: $need is not among its dependencies: $relations"
  done

  if id=$(collection_app_id "$program"); then
    has "usr/libexec/$program/$program"
    has "usr/share/applications/$id.desktop"
    has "usr/share/metainfo/$id.metainfo.xml"
    for size in "${COLLECTION_ICON_SIZES[@]}"; do has "usr/share/icons/hicolor/${size}x$size/apps/$id.png"; done
    [ -n "${recommends[$program]}" ] || fail "$program: nothing for native Wayland among its dependencies"
    mkdir -p "$scratch/x/$program"
    dpkg-deb -x "$deb" "$scratch/x/$program"
    entry="$scratch/x/$program/usr/share/applications/$id.desktop"
    grep -qx "Exec=/usr/bin/$program" "$entry" || fail "$program: the menu entry does not start /usr/bin/$program: $(grep '^Exec=' "$entry")"
    # The launcher in the package finds its program and files under /usr.
    grep -q '^exec "$program"' "$scratch/x/$program/usr/bin/$program" || fail "$program: /usr/bin/$program is not the launcher"
  fi
done

for program in $(collection_programs); do
  [[ " ${seen[*]} " == *" $program "* ]] || fail "no package for $program"
done

echo
if [ $failures -eq 0 ]; then
  echo "package test: all checks passed for: ${seen[*]}"
  exit 0
fi
echo "package test: $failures failure(s)"
exit 1
