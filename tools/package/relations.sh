# What each program's package needs beyond the libraries dpkg-shlibdeps finds in it, read by
# make_debs.sh, which writes them into the packages, and by package_test.sh, which looks for them
# there. Sourced, not run.
#
# The windowed programs draw their text in these fonts. Qt's Wayland platform plugin makes the Qt
# windows native Wayland clients (without it they run through XWayland); libdecor's plugin draws
# featherdash's title bar where the compositor draws none. SDL shows featherdash's message boxes
# through zenity on Wayland, but zenity brings a web engine and some 150 packages for a box seen
# only when the game cannot start (its text goes to standard error too): only suggested. The Qt
# programs open SDL's shared library when the first sound plays, not at start, so dpkg-shlibdeps
# cannot see it: it is named here.
declare -A depends=(
  [discora]="libsdl2-2.0-0, fonts-liberation2" [dice]="libsdl2-2.0-0, fonts-liberation2"
  [scurry]="libsdl2-2.0-0, fonts-dejavu-core"
  [featherdash]="" [skinconv]=""
)
declare -A recommends=(
  [discora]="qt6-wayland" [dice]="qt6-wayland" [scurry]="qt6-wayland"
  [featherdash]="libdecor-0-plugin-1-cairo" [skinconv]="qt6-wayland"
)
declare -A suggests=([featherdash]="zenity")
