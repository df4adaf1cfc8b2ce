#!/usr/bin/env bash
# Makes one Debian package per program from a finished build:
#   make_debs.sh SOURCE_DIR BUILD_DIR OUT_DIR [PROGRAM...]
# A package holds what `cmake --install BUILD_DIR --component PROGRAM --prefix /usr` lays out,
# with its programs stripped, its manual pages compressed, its copyright file and changelog. Its
# Depends come from dpkg-shlibdeps and what the program opens at run time (relations.sh); its
# version, summary, description and home page from the program's AppStream file.
set -euo pipefail

source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
mkdir -p "$3"
out_dir=$(cd "$3" && pwd)
shift 3
source "$source_dir/scripts/collection.sh"
source "$source_dir/tools/package/relations.sh"
programs=("$@")
[ ${#programs[@]} -gt 0 ] || mapfile -t programs < <(collection_programs)

maintainer="Collection maintainers <maintainers@users.noreply.c-seed-86c9ecbc.example>"

declare -A sections=([discora]=games [dice]=games [scurry]=games [featherdash]=games [skinconv]=graphics)

# Lintian's objections that do not apply, each with its reason.
games_in_bin="# The games keep the collection's one install layout, their launchers in /usr/bin as
# \`cmake --install\` puts them, so a package and an install from source start alike.
package-section-games-but-contains-no-game"
help_page="# The program opens its help page from its folder of installed files, as it does in
# its run folder.
package-contains-documentation-outside-usr-share-doc"
declare -A overrides=(
  [discora]="$games_in_bin
$help_page [usr/share/discora/discora.html]"
  [dice]="$games_in_bin"
  [scurry]="$games_in_bin
$help_page [usr/share/scurry/scurry.html]"
  [featherdash]="$games_in_bin
# data.txt is the game's table of lane layouts, not a document.
package-contains-documentation-outside-usr-share-doc [usr/share/featherdash/data.txt]"
  [skinconv]=""
)

die() { echo "make_debs: $*" >&2; exit 1; }
is_elf() { [ "$(od -An -tx1 -N4 "$1" | tr -d ' \n')" = 7f454c46 ]; }
for tool in dpkg-deb dpkg-shlibdeps xmllint strip gzip fmt; do
  command -v "$tool" >/dev/null || die "$tool is missing (Debian packages dpkg-dev, libxml2-utils, binutils)"
done
arch=$(dpkg --print-architecture)

# Dates in the packages are those of the source, so that the same source makes the same packages.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One field of an AppStream file, its white space folded.
meta() {  # file xpath
  xmllint --xpath "string($2)" "$1" 2>/dev/null | tr -s ' \n\t' '   ' | sed 's/^ //; s/ $//'
}

# The extended description of a control file: each paragraph of the AppStream description
# wrapped, every line indented by one space, paragraphs apart by " .".
long_description() {  # file
  local count i
  count=$(xmllint --xpath 'count(/component/description/p)' "$1")
  for ((i = 1; i <= count; ++i)); do
    [ "$i" -gt 1 ] && echo " ."
    meta "$1" "/component/description/p[$i]" | fmt -w 78 | sed 's/^/ /'
  done
}

for program in "${programs[@]}"; do
  [ -n "${sections[$program]:-}" ] || die "no package is described for '$program'"
  metainfo=$(collection_metainfo "$program") || die "$program has no AppStream file in $program/install/"
  version=$(meta "$metainfo" '/component/releases/release[1]/@version')
  summary=$(meta "$metainfo" '/component/summary')
  homepage=$(meta "$metainfo" '/component/url[@type="homepage"]')
  [ -n "$version" ] && [ -n "$summary" ] || die "$metainfo names no release version or summary"

  root="$work/$program"
  rm -rf "$root"
  # cmake --install writes the component's install manifest into the build, where a user's own
  # install may have left one to uninstall with: it is put back as it was.
  manifest="$build_dir/install_manifest_$program.txt"
  had_manifest=no
  [ -f "$manifest" ] && cp -p "$manifest" "$work/manifest" && had_manifest=yes
  DESTDIR="$root" cmake --install "$build_dir" --prefix /usr --component "$program" >"$work/$program.install.log" ||
    { cat "$work/$program.install.log" >&2; die "installing $program failed"; }
  if [ $had_manifest = yes ]; then mv "$work/manifest" "$manifest"; else rm -f "$manifest"; fi

  # Programs stripped as Debian's own packages are; manual pages compressed.
  while IFS= read -r -d '' file; do
    if is_elf "$file"; then
      strip --strip-unneeded --remove-section=.comment --remove-section=.note "$file"
    fi
  done < <(find "$root" -type f -print0)
  if [ -d "$root/usr/share/man" ]; then
    find "$root/usr/share/man" -type f ! -name '*.gz' -exec gzip -9n {} +
  fi

  doc="$root/usr/share/doc/$program"
  mkdir -p "$doc"
  cp "$source_dir/$program/install/copyright" "$doc/copyright"
  {
    echo "$program ($version) unstable; urgency=medium"
    echo
    echo "  * Built from this collection's source."
    echo
    echo " -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
  } | gzip -9n >"$doc/changelog.gz"

  if [ -n "${overrides[$program]}" ]; then
    mkdir -p "$root/usr/share/lintian/overrides"
    printf '%s\n' "${overrides[$program]}" >"$root/usr/share/lintian/overrides/$program"
  fi

  # Modes as Debian expects whatever the umask of the build: 755 for folders and programs.
  find "$root" -type d -exec chmod 0755 {} +
  find "$root" -type f -perm /111 -exec chmod 0755 {} +
  find "$root" -type f ! -perm /111 -exec chmod 0644 {} +

  # Shared libraries the ELF files need, as package dependencies.
  elves=()
  while IFS= read -r -d '' file; do
    is_elf "$file" && elves+=("$file")
  done < <(find "$root/usr" -type f -print0)
  shlibs=""
  if [ ${#elves[@]} -gt 0 ]; then
    mkdir -p "$work/shlibs/debian"
    printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$program" "$program" >"$work/shlibs/debian/control"
    shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O "${elves[@]/#/-e}" 2>"$work/$program.shlibdeps.log" | sed -n 's/^shlibs:Depends=//p') ||
      { cat "$work/$program.shlibdeps.log" >&2; die "dpkg-shlibdeps failed for $program"; }
  fi
  all_depends=$shlibs
  [ -n "${depends[$program]}" ] && all_depends="${all_depends:+$all_depends, }${depends[$program]}"

  (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$work/md5sums"
  mkdir -p "$root/DEBIAN"
  mv "$work/md5sums" "$root/DEBIAN/md5sums"
  chmod 0644 "$root/DEBIAN/md5sums"
  size=$(du -sk --apparent-size --exclude=DEBIAN "$root" | cut -f1)
  {
    echo "Package: $program"
    echo "Version: $version"
    echo "Architecture: $arch"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $size"
    [ -n "$all_depends" ] && echo "Depends: $all_depends"
    [ -n "${recommends[$program]}" ] && echo "Recommends: ${recommends[$program]}"
    [ -n "${suggests[$program]:-}" ] && echo "Suggests: ${suggests[$program]}"
    echo "Section: ${sections[$program]}"
    echo "Priority: optional"
    [ -n "$homepage" ] && echo "Homepage: $homepage"
    echo "Description: $summary"
    long_description "$metainfo"
  } >"$root/DEBIAN/control"

  # Files carry the source's date, so the archive is the same for the same source.
  find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  deb="$out_dir/${program}_${version}_$arch.deb"
  dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
  echo "$deb"
done
