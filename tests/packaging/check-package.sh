#!/usr/bin/env bash
# Builds the Debian packages from the build folder $1 and checks them: the libraries (libtzkit0),
# their development files (libtzkit-dev) and the program (burner-catalogue). Every file is in the
# one package it belongs to and where its users look for it, the dependencies name the right
# packages, the desktop file and the AppStream metainfo validate, and lintian finds no error.
# Exit 77 (skipped) only when dpkg-deb or lintian is missing.
set -euo pipefail
build="$1"
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb is not installed, so no Debian package can be built or read"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; exit 1; }
setting() { sed -n "s/^set($1 \"\(.*\)\")$/\1/p" "$build/CPackConfig.cmake"; }
version="$(setting CPACK_PACKAGE_VERSION)"
runtime_name="$(setting CPACK_DEBIAN_RUNTIME_PACKAGE_NAME)"
libdir="usr/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
layers="$(awk '$1 == "layer" {print $2}' "$build/tzkit-layers.txt")"
headers="$(awk '$1 == "file" && $2 ~ /\.h$/ {print "./usr/include/tzkit/" $2}' "$build/tzkit-layers.txt")"

fail=0
problem() { echo "$*"; fail=1; }
deb_of() { echo "$work/${1}_${version}_amd64.deb"; }
for name in "$runtime_name" libtzkit-dev burner-catalogue; do
  [ -f "$(deb_of "$name")" ] || { echo "no package $(basename "$(deb_of "$name")"):"; ls "$work"; exit 1; }
done
runtime="$(deb_of "$runtime_name")"
dev="$(deb_of libtzkit-dev)"
program="$(deb_of burner-catalogue)"
# Files and links of a package, without its folders; a link as "path -> target".
contents() { dpkg-deb --contents "$1" | awk '$1 !~ /^d/ {$1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print}'; }
field_is() {
  local value
  value="$(dpkg-deb --field "$1" "$2")"
  [ "$value" = "$3" ] || problem "$(basename "$1"): $2 is \"$value\", not \"$3\""
}

# The libraries: each with its SONAME link, nothing for building against them.
field_is "$runtime" Package "$runtime_name"
field_is "$runtime" Version "$version"
field_is "$runtime" Section libs
runtime_files="$(contents "$runtime")"
expected="$(for layer in $layers; do
  echo "./$libdir/libtzkit-$layer.so.$version"
  echo "./$libdir/libtzkit-$layer.so.${version%%.*} -> libtzkit-$layer.so.$version"
done
echo "./usr/share/doc/$runtime_name/changelog.gz"
echo "./usr/share/doc/$runtime_name/copyright")"
diff <(sort <<<"$expected") <(sort <<<"$runtime_files") >"$work/runtime.diff" \
  || { cat "$work/runtime.diff"; problem "$(basename "$runtime") holds other files than the libraries (- missing, + extra)"; }
dpkg-deb --control "$runtime" "$work/runtime-control"
for layer in $layers; do
  grep -qxF "libtzkit-$layer ${version%%.*} $runtime_name (>= $version)" "$work/runtime-control/shlibs" \
    || problem "shlibs lacks libtzkit-$layer"
done
# dpkg-shlibdeps named the packages of the libraries the layers link privately.
runtime_depends="$(dpkg-deb --field "$runtime" Depends)"
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libplist libssl3 libx11-6 libxss1; do
  grep -q "$dep" <<<"$runtime_depends" || problem "$runtime_name: Depends lacks $dep"
done

# The development files: headers, the unversioned links, the CMake package, the pkg-config files.
field_is "$dev" Section libdevel
field_is "$dev" Depends "$runtime_name (= $version), qt6-base-dev"
dev_files="$(contents "$dev")"
expected="$(for layer in $layers; do
  echo "./$libdir/libtzkit-$layer.so -> libtzkit-$layer.so.${version%%.*}"
  echo "./$libdir/pkgconfig/tzkit-$layer.pc"
  echo "./usr/include/tzkit/tzkit_${layer}_export.h"
done
echo "$headers"
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt" | tr '[:upper:]' '[:lower:]')"
for file in TzKitConfig.cmake TzKitConfigVersion.cmake TzKitTargets.cmake "TzKitTargets-$build_type.cmake"; do
  echo "./$libdir/cmake/TzKit/$file"
done
echo "./$libdir/pkgconfig/tzkit.pc"
echo "./usr/share/doc/libtzkit-dev/changelog.gz"
echo "./usr/share/doc/libtzkit-dev/copyright")"
diff <(sort <<<"$expected") <(sort <<<"$dev_files") >"$work/dev.diff" \
  || { cat "$work/dev.diff"; problem "$(basename "$dev") holds other files than the development files (- missing, + extra)"; }

# The program: its libraries come from the runtime package, the rest from dpkg-shlibdeps.
field_is "$program" Version "$version"
field_is "$program" Architecture amd64
depends="$(dpkg-deb --field "$program" Depends)"
grep -qF "$runtime_name (= $version)" <<<"$depends" || problem "Depends lacks $runtime_name (= $version)"
for dep in libqt6core6 libqt6widgets6 libudev1; do
  grep -q "$dep" <<<"$depends" || problem "Depends lacks $dep"
done
for lib in $(objdump -p "$build/app/burner-catalogue" | awk '$1 == "NEEDED" {print $2}'); do
  if [[ "$lib" == libtzkit-* ]]; then
    grep -qF "./$libdir/$lib -> " <<<"$runtime_files" || problem "$runtime_name lacks $lib, which the program needs"
    continue
  fi
  # awk reads the whole list: an early exit would end ldconfig by SIGPIPE and fail the pipeline.
  path="$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ && !p {p = $NF} END {print p}')"
  pkg="$({ dpkg -S "$path" || dpkg -S "$(readlink -f "$path")"; } 2>/dev/null | head -1 | cut -d: -f1 || true)"
  [ -n "$pkg" ] || continue
  grep -q "\b$pkg\b" <<<"$depends" || problem "Depends lacks $pkg (for $lib)"
done

program_files="$(contents "$program")"
for path in \
  ./usr/bin/burner-catalogue \
  ./usr/share/applications/burner-catalogue.desktop \
  ./usr/share/icons/hicolor/scalable/apps/burner-catalogue.svg \
  ./usr/share/icons/hicolor/256x256/apps/burner-catalogue.png \
  ./usr/share/metainfo/io.github.burnercatalogue.metainfo.xml \
  ./usr/share/man/man1/burner-catalogue.1.gz \
  ./usr/share/burner-catalogue/DeviceSupport.drprofile \
  ./usr/share/burner-catalogue/simulated-drives.plist \
  ./usr/share/burner-catalogue/Contents/Info.plist \
  ./usr/share/doc/burner-catalogue/changelog.gz \
  ./usr/share/doc/burner-catalogue/copyright; do
  grep -qxF "$path" <<<"$program_files" || problem "$(basename "$program") lacks $path"
done
if grep -E '^\./usr/(bin|lib|include)/' <<<"$program_files" | grep -vxF ./usr/bin/burner-catalogue; then
  problem "$(basename "$program") holds executables, libraries or headers beyond the program (listed above)"
fi

# The program and its libraries unpacked as apt would put them: they find one another by their
# own places ($ORIGIN) and by no other search path, and the program runs with the packaged libraries.
root="$(readlink -f "$work")/root"
dpkg-deb --extract "$program" "$root"
dpkg-deb --extract "$runtime" "$root"
if readelf -d "$root/usr/bin/burner-catalogue" "$root/$libdir"/libtzkit-*.so.* | grep -E 'RPATH|RUNPATH' \
  | grep -vF -e "[\$ORIGIN/../${libdir#usr/}]" -e '[$ORIGIN]'; then
  problem "the packaged program or libraries search for libraries elsewhere (listed above)"
fi
# With no LD_LIBRARY_PATH: the libraries beside the program are found, as under /usr/local.
if ldd "$root/usr/bin/burner-catalogue" | awk -v d="$root/" '/libtzkit/ && index($3, d) != 1' | grep .; then
  problem "the packaged program loads tzkit from outside its package (listed above)"
fi
desktop-file-validate "$root/usr/share/applications/burner-catalogue.desktop" || fail=1
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.burnercatalogue.metainfo.xml" || fail=1
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/io.github.burnercatalogue.metainfo.xml" \
  || problem "metainfo names no MIT project licence"
# The data folder is the program's bundle: its information dictionary carries the package's version.
python3 - "$root/usr/share/burner-catalogue/Contents/Info.plist" "$version" <<'PY' || fail=1
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    info = plistlib.load(f)
problems = [key for key in ("CFBundleVersion", "CFBundleShortVersionString") if info.get(key) != sys.argv[2]]
types = info.get("CFBundleDocumentTypes", [])
if sorted(e for t in types for e in t.get("CFBundleTypeExtensions", [])) != ["drprofile", "plist"]:
    problems.append("CFBundleDocumentTypes")
if problems:
    sys.exit("Info.plist: wrong " + ", ".join(problems))
PY
file_type="$(head -c 8 "$root/usr/share/icons/hicolor/256x256/apps/burner-catalogue.png" | od -An -tx1 | tr -d ' \n')"
[ "$file_type" = 89504e470d0a1a0a ] || problem "the 256 px icon is not a PNG"
manual="$(zcat "$root/usr/share/man/man1/burner-catalogue.1.gz")"
grep -q '^\.SH EXIT STATUS' <<<"$manual" || problem "manual page lacks its exit status section"
"$root/usr/bin/burner-catalogue" --version >/dev/null || problem "packaged program does not run"
# The program finds its data beside itself, wherever the package's tree lies.
help="$("$root/usr/bin/burner-catalogue" --help)"
grep -qF -- "--simulate $(readlink -f "$root")/usr/share/burner-catalogue/simulated-drives.plist" <<<"$help" \
  || problem "packaged program does not name its own simulated drives"

# Debian's own checker: warnings are listed, an error fails.
if command -v lintian >/dev/null; then
  lintian --fail-on error "$runtime" "$dev" "$program" || problem "lintian reports errors (E: above)"
elif [ "$fail" -eq 0 ]; then
  echo "SKIP: lintian is not installed; every other check passed"
  exit 77
fi

[ "$fail" -eq 0 ] && echo "packages ok: $(basename "$runtime") $(basename "$dev") $(basename "$program")"
exit "$fail"
