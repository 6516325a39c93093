#!/usr/bin/env bash
# The reference's configuration on a header with one fault of each kind: every one is named and
# the run fails.
set -euo pipefail
check="$1"
doxyfile="$2"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cat > "$tree/Faults.h" <<'HEADER'
/// \file
/// Reads an <element> of the list; white space is \t or space.
#pragma once

/// Like \ref missingFunction, and as #missingName says.
int readElement(int index);

/// \param count the number of elements
int readCount(int index);
HEADER

status=0
output=$("$check" "$doxyfile" "INPUT = $tree/Faults.h" 2>&1) || status=$?
[ "$status" -ne 77 ] || { echo "$output"; exit 77; }
expected=(
  'Unsupported xml/html tag <element> found'
  "Found unknown command '\\t'"
  "unable to resolve reference to 'missingFunction' for \\ref command"
  "explicit link request to 'missingName' could not be resolved"
  "argument 'count' of command @param is not found in the argument list"
)
for text in "${expected[@]}"; do
  grep -qF -- "$text" <<<"$output" || { echo "missing: $text"; echo "$output"; exit 1; }
done
[ "$status" -ne 0 ] || { echo "doxygen succeeded on the faults"; echo "$output"; exit 1; }
echo "all ${#expected[@]} faults named"
