# Shared set-up for ./play, ./run-tests and ./package: installs missing Debian packages, configures,
# builds. Sourced, not run.
source "$ROOT/scripts/collection.sh"

COLLECTION_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  # The house style: the formatter and the linter (./run-tests --check-format, --lint).
  clang-format clang-tidy
  libgtest-dev libbenchmark-dev
  qt6-base-dev libsdl2-dev libx11-dev libxfixes-dev libwayland-dev libfontconfig-dev
  fonts-liberation2
  # Native Wayland: Qt's platform plugin, the title bars SDL draws through libdecor.
  qt6-wayland libdecor-0-plugin-1-cairo
  xvfb xauth xdotool imagemagick x11-utils matchbox-window-manager desktop-file-utils appstream
  # The Debian packages (./package) and their test.
  dpkg-dev libxml2-utils lintian
  # The Wayland smoke tests: a headless compositor and the headers of its test module.
  weston libweston-10-dev
)

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

install_missing_packages() {
  local missing=() p
  for p in "${COLLECTION_PACKAGES[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  command -v apt-get >/dev/null || die "these packages are missing and there is no apt-get to install them: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
      sudo=(sudo)
    else
      die "these packages are missing: ${missing[*]}
Install them as root:  apt-get install ${missing[*]}"
    fi
  fi
  echo "Installing the Debian packages the build needs (about a minute): ${missing[*]}"
  "${sudo[@]}" apt-get update -qq || die "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/tmp/collection-apt.$$.log 2>&1 || { tail -20 /tmp/collection-apt.$$.log >&2; die "apt-get install failed"; }
  rm -f /tmp/collection-apt.$$.log
}

# configure BUILD_DIR [cmake options...]
configure() {
  local dir=$1; shift
  [ -f "$dir/CMakeCache.txt" ] || echo "Configuring the build in $(basename "$dir")/ ..."
  # Always re-run: cheap when nothing changed, and the options given here hold however the folder
  # was configured before.
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
    cat "$dir.configure.log" >&2; die "configuring the build failed (log above)"; }
}

build() {
  local dir=$1; shift
  cmake --build "$dir" -j "$(nproc)" "$@"
}

# up_to_date BUILD_DIR TARGET: whether building TARGET would do nothing.
up_to_date() {
  local plan
  plan=$(cmake --build "$1" --target "$2" -- -n 2>/dev/null) || return 1
  [[ $plan == *"no work to do"* ]]
}
