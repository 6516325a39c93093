#!/usr/bin/env bash
# The start-up check on a library with one file that runs code before main() and one that does
# not: it must name the first, fail, and pass once the allow-list names it.
set -euo pipefail
check="$1"
fixture="$2"
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
printf '* frame_dummy the C runtime\n* _sub_I_00099_0 AddressSanitizer\n* _sub_I_00099_1 AddressSanitizer\n* asan.module_ctor AddressSanitizer\n' \
  > "$lists/toolchain.txt"

status=0
output=$("$check" "$lists/toolchain.txt" "$fixture") || status=$?
expected='libstatic_init_fixture: NamespaceScopeString.cpp runs before main()'
[ "$output" = "$expected" ] || { printf 'expected: %s\ngot:\n%s\n' "$expected" "$output"; exit 1; }
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; exit 1; }

cp "$lists/toolchain.txt" "$lists/allowed.txt"
echo 'libstatic_init_fixture NamespaceScopeString.cpp the fixture' >> "$lists/allowed.txt"
"$check" "$lists/allowed.txt" "$fixture" || { echo "still failing with the file allowed"; exit 1; }

echo 'libstatic_init_fixture NamespaceScopeString.cpp' > "$lists/bad.txt"
status=0
"$check" "$lists/bad.txt" "$fixture" >/dev/null 2>&1 || status=$?
[ "$status" -ne 0 ] || { echo "an entry without a reason was taken"; exit 1; }
echo "the one file named"
