# What the scripts know of the collection, each fact once: its programs, where a build puts them,
# the names and files of each, the screen of the X servers they start. Sourced, not run; it only
# defines, so scripts that set themselves up otherwise (the package and bench scripts, the test
# harnesses, a scratch machine's install test) source it too.

COLLECTION_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The build of ./play and ./run-tests, which the measurements take by default, and that of
# ./package with the packages it makes.
COLLECTION_BUILD=$COLLECTION_ROOT/build
COLLECTION_PACKAGE_BUILD=$COLLECTION_ROOT/build-package
COLLECTION_DEBS=$COLLECTION_PACKAGE_BUILD/debs

# The screen of every X server the scripts start: the figures, shots and sizes they check are
# taken on it.
COLLECTION_SCREEN=1280x1024x24

# The sizes, in pixels, at which every menu icon is installed.
COLLECTION_ICON_SIZES=(16 32 48 64 128 256)

# programs.txt's lines that name a program: its name, then what ./play says it is.
collection_entries() { grep '^[a-z]' "$COLLECTION_ROOT/programs.txt"; }

# The programs of the collection, one a line, in programs.txt's order.
collection_programs() { collection_entries | awk '{print $1}'; }

# collection_run_dir BUILD_DIR PROGRAM: the folder the build lays out for PROGRAM, holding it and
# every file it opens by bare name, where it runs.
collection_run_dir() { echo "$1/run/$2"; }

# collection_app_id PROGRAM: the name of a windowed program's menu entry, icons and AppStream file,
# as its PROGRAM/install/ID.desktop.in gives it. Fails for the command-line tool, which has no menu
# entry.
collection_app_id() {
  local entry
  for entry in "$COLLECTION_ROOT/$1"/install/*.desktop.in; do
    [ -e "$entry" ] || return 1
    basename "$entry" .desktop.in
    return 0
  done
}

# collection_windowed PROGRAM: whether PROGRAM opens a window (and so needs a display).
collection_windowed() { collection_app_id "$1" >/dev/null; }

# The programs that open a window, in programs.txt's order.
collection_windowed_programs() {
  local program
  for program in $(collection_programs); do
    if collection_windowed "$program"; then echo "$program"; fi
  done
}

# collection_metainfo PROGRAM: its AppStream file, PROGRAM/install/ID.metainfo.xml (the command-line
# tool has one too). Fails when there is none.
collection_metainfo() {
  local file
  for file in "$COLLECTION_ROOT/$1"/install/*.metainfo.xml; do
    [ -e "$file" ] || return 1
    echo "$file"
    return 0
  done
}

# collection_manual_pages PROGRAM: its manual pages as NAME.SECTION, sorted by NAME.
collection_manual_pages() {
  find "$COLLECTION_ROOT/$1/install" -maxdepth 1 -name '*.[1-9]' -printf '%f\n' | LC_ALL=C sort -t. -k1,1
}
