#!/usr/bin/env bash
# The include check on a small tree with one fault of each kind: it must name every one and fail.
set -euo pipefail
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/Foundation" "$tree/Graphics" "$tree/app"
cat > "$tree/layers.txt" <<'MAP'
layer core
layer graphics core
file Foundation/Low.h core
file Graphics/High.h graphics
MAP
printf '#include <tzkit/Graphics/High.h>\n#include "Foundation/Low.h"\n' > "$tree/Foundation/Low.h"
printf '#include <tzkit/Foundation/Low.h>\n#include <tzkit/Graphics/Gone.h>\n' > "$tree/Graphics/High.h"
printf '#include <tzkit/Graphics/High.h>\n' > "$tree/Graphics/Stray.h"
printf '#include <tzkit/Graphics/High.h>\n#include <tzkit/tzkit_core_export.h>\n' > "$tree/app/Main.cpp"

status=0
output=$("$check" "$tree" "$tree/layers.txt") || status=$?
expected=(
  'Foundation/Low.h:1: the core layer includes <tzkit/Graphics/High.h> of the graphics layer'
  'Foundation/Low.h:2: includes "Foundation/Low.h"; write <tzkit/Foundation/Low.h>'
  'Graphics/High.h:2: <tzkit/Graphics/Gone.h> belongs to no layer'
  'Graphics/Stray.h: in a library folder but in no layer'
)
for line in "${expected[@]}"; do
  grep -qxF "$line" <<<"$output" || { echo "missing: $line"; echo "$output"; exit 1; }
done
[ "$(wc -l <<<"$output")" -eq "${#expected[@]}" ] || { echo "unexpected lines:"; echo "$output"; exit 1; }
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; exit 1; }
echo "all four faults named"
