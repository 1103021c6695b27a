#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: the files a
# desktop installation needs are in it, its dependencies come from the
# program's shared libraries, and lintian finds no error.
#
#   PackageTest.sh BUILD_DIR   (with BT_PACKAGE_DIR set, keeps the .deb there)
set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bluff-table-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v dpkg-deb > /dev/null || { echo "no dpkg-deb: not a Debian system, nothing to check"; exit 0; }
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > cpack.log 2>&1) ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$scratch"/out/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' > "$scratch/files"
for path in ./usr/games/bluff-table ./usr/share/bluff-table/language/yy.txt \
            ./usr/share/applications/org.blufftable.BluffTable.desktop \
            ./usr/share/metainfo/org.blufftable.BluffTable.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/org.blufftable.BluffTable.png \
            ./usr/share/icons/hicolor/512x512/apps/org.blufftable.BluffTable.png \
            ./usr/share/man/man6/bluff-table.6.gz ./usr/share/doc/bluff-table/copyright; do
  grep -qxF "$path" "$scratch/files" || fail "$path is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libsdl2-ttf libfribidi libc6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
# The packed program finds its texts from /usr/games as from bin/.
dpkg-deb -x "$deb" "$scratch/root"
sanitizers=(); for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do [ -n "${!name:-}" ] && sanitizers+=("$name=${!name}"); done
reply=$(echo '{"cmd":"log"}' | env -i HOME="$scratch" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${sanitizers[@]}" \
        "$scratch/root/usr/games/bluff-table" --headless --data-dir "$scratch/data" 2> /dev/null)
[[ $reply == '{"ok":true'* && $reply != *'resource missing'* ]] || fail "the packed program: $reply"
if command -v lintian > /dev/null; then
  lintian --tag-display-limit 0 "$deb" > "$scratch/lintian.log" 2>&1 || true
  cat "$scratch/lintian.log"
  ! grep -q '^E:' "$scratch/lintian.log" || fail "lintian reports errors"
else
  echo "lintian not installed: the package is not checked by it"
fi
if [ -n "${BT_PACKAGE_DIR:-}" ]; then cp "$deb" "$BT_PACKAGE_DIR/"; fi
echo "package $(basename "$deb") checked"
