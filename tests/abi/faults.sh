#!/usr/bin/env bash
# The ABI check on a one-layer stand-in build, against a baseline of its first version: each kind
# of change gives the verdict and exit status it should.
set -euo pipefail
check="$1"
command -v abidiff >/dev/null || { echo "abidiff is missing: skipped"; exit 77; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/include/tzkit/Demo" "$tree/build" "$tree/baseline"
cat > "$tree/include/tzkit/Demo/Demo.h" <<'HEADER'
#pragma once
#define DEMO_EXPORT __attribute__((visibility("default")))
namespace tz {
struct DEMO_EXPORT Point
{
    int x = 0;
    int y = 0;
#ifdef GROWN
    int z = 0;
#endif
};
DEMO_EXPORT int area(const Point& p);
#ifdef SIGNATURE
DEMO_EXPORT int scale(long value, int factor);
#else
DEMO_EXPORT int scale(int value, int factor);
#endif
#ifndef REMOVED
DEMO_EXPORT int perimeter(const Point& p);
#endif
#ifdef ADDED
DEMO_EXPORT int diagonal(const Point& p);
#endif
#ifdef RETURN
DEMO_EXPORT long count();
#else
DEMO_EXPORT int count();
#endif
} // namespace tz
HEADER
cat > "$tree/Demo.cpp" <<'SOURCE'
#include <tzkit/Demo/Demo.h>
namespace tz {
int area(const Point& p) { return p.x * p.y; }
#ifdef SIGNATURE
int scale(long value, int factor) { return int(value) * factor; }
#else
int scale(int value, int factor) { return value * factor; }
#endif
#ifndef REMOVED
int perimeter(const Point& p) { return 2 * (p.x + p.y); }
#endif
#ifdef ADDED
int diagonal(const Point& p) { return p.x + p.y; }
#endif
#ifdef RETURN
long count() { return 1; }
#else
int count() { return 1; }
#endif
} // namespace tz
SOURCE
echo 'layer demo' > "$tree/build/tzkit-layers.txt"
cat > "$tree/build/cmake_install.cmake" <<INSTALL
file(INSTALL DESTINATION "\${CMAKE_INSTALL_PREFIX}/include/tzkit/Demo" TYPE FILE
  FILES "$tree/include/tzkit/Demo/Demo.h")
INSTALL

# build <flags> <variant macro>: the stand-in library as that variant.
build() {
  echo "CMAKE_CXX_FLAGS:STRING=$1" > "$tree/build/CMakeCache.txt"
  g++ -std=c++20 -g -shared -fPIC -fvisibility=hidden -I"$tree/include" ${2:+-D$2} \
    -o "$tree/build/libtzkit-demo.so" "$tree/Demo.cpp"
}

update="$(dirname "$check")/update-abi-baseline"
build "" ""
"$update" "$tree/build" "$tree/baseline"

# variant | compiler flags | expected exit status | expected verdict
cases=(
  "|-O2|0|libtzkit-demo: unchanged"
  "ADDED|-O2|0|libtzkit-demo: compatible additions"
  "REMOVED|-O2|1|libtzkit-demo: INCOMPATIBLE with its baseline"
  "SIGNATURE|-O2|1|libtzkit-demo: INCOMPATIBLE with its baseline"
  "GROWN|-O2|1|libtzkit-demo: INCOMPATIBLE with its baseline"
  "RETURN|-O2|1|libtzkit-demo: INCOMPATIBLE with its baseline"
  "|-fsanitize=address|77|"
)
failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r variant flags expected verdict <<<"$row"
  build "$flags" "$variant"
  status=0
  output=$("$check" "$tree/build" "$tree/baseline" 2>&1) || status=$?
  if [ "$status" -ne "$expected" ] || { [ -n "$verdict" ] && ! grep -qxF "$verdict" <<<"$output"; }; then
    echo "${variant:-unchanged} ($flags): exit $status, expected $expected and '$verdict'"
    echo "$output"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "all ${#cases[@]} cases judged right"
