#!/usr/bin/env bash
# Installs the build folder $1 into a stage (DESTDIR) and builds two programs outside the tree
# against it: one through find_package(TzKit), one through pkg-config and a plain compiler line.
# Each checks results from several layers; the pkg-config one must not need X11 or D-Bus.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log" \
  || { cat "$work/install.log"; exit 1; }
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
lib="$stage/usr/$libdir"
export LD_LIBRARY_PATH="$lib"
fail=0

# Every library of the program's own a program finds must come from the stage.
from_stage() {
  local wrong
  wrong="$(ldd "$1" | awk '/libtzkit/ && index($3, ENVIRON["LD_LIBRARY_PATH"] "/") != 1')"
  [ -z "$wrong" ] || { echo "$(basename "$1") loads tzkit from outside the stage:"; echo "$wrong"; fail=1; }
}

cmake -S "$here/cmake" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$stage/usr" >"$work/cmake.log" 2>&1 \
  && cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1 \
  || { cat "$work/cmake.log"; exit 1; }
"$work/cmake/cmake-consumer" || fail=1
from_stage "$work/cmake/cmake-consumer"

export PKG_CONFIG_PATH="$lib/pkgconfig"
for pc in "$lib"/pkgconfig/tzkit*.pc; do
  pkg-config --validate "$pc" || { echo "$(basename "$pc") does not validate"; fail=1; }
done
# shellcheck disable=SC2046 # pkg-config's output is a list of words
c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror $(pkg-config --cflags tzkit-files) \
  "$here/pkgconfig/main.cpp" -o "$work/pkgconfig-consumer" $(pkg-config --libs tzkit-files)
"$work/pkgconfig-consumer" || fail=1
from_stage "$work/pkgconfig-consumer"
# The string, data and file functions reach neither the X server nor D-Bus.
if ldd "$work/pkgconfig-consumer" | grep -E 'libX11|libXss|libQt6DBus|libdbus|libtzkit-probes'; then
  echo "the pkg-config consumer loads X11, D-Bus or the probes (listed above)"; fail=1
fi

[ "$fail" -eq 0 ] && echo "consumers ok"
exit "$fail"
