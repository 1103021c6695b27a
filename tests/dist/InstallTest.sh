#!/usr/bin/env bash
# Installs the game into a scratch prefix, moves the tree elsewhere and plays
# it from there with the source tree and the build folder out of reach: the
# program must find its texts beside itself, answer the automation protocol
# and ship a menu entry, icons and AppStream metadata that validate.
#
#   InstallTest.sh BUILD_DIR VERSION   (with BT_SCREENSHOT_DIR set, keeps the screenshot there)
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bluff-table-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log" || { cat "$scratch/install.log"; fail "cmake --install"; }
# A prefix moved after installing still works: nothing points back at it.
mv "$scratch/prefix" "$scratch/moved"
root=$scratch/moved
app_id=org.blufftable.BluffTable

for path in bin/bluff-table share/bluff-table/language/yy.txt share/bluff-table/rules/rules.txt \
            share/bluff-table/names/default_names.txt share/applications/$app_id.desktop \
            share/metainfo/$app_id.metainfo.xml share/man/man6/bluff-table.6.gz share/doc/bluff-table/copyright; do
  [ -e "$root/$path" ] || fail "$path is not installed"
done
[ ! -e "$root/share/bluff-table/generate" ] || fail "the art generator's sources are installed"
for size in 48 64 128 256 512; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done
[ "$(grep -c '^Name\[' "$root/share/applications/$app_id.desktop")" = 15 ] || fail "the menu name is not in sixteen languages"
[ "$(grep -c '^Comment\[' "$root/share/applications/$app_id.desktop")" = 15 ] || fail "the menu comment is not in sixteen languages"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/share/applications/$app_id.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed: the menu entry is not validated"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
else
  echo "appstreamcli not installed: the AppStream file is not validated"
fi

# Run from an unrelated folder with a bare environment: no assets override,
# no build folder on the paths.
mkdir -p "$scratch/elsewhere" "$scratch/home"
# A sanitizer build keeps its settings (leak suppressions) through the bare environment.
sanitizers=(); for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do [ -n "${!name:-}" ] && sanitizers+=("$name=${!name}"); done
run() {
  (cd "$scratch/elsewhere" && env -i HOME="$scratch/home" PATH=/usr/bin:/bin SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     "${sanitizers[@]}" "$root/bin/bluff-table" "$@")
}
[ "$(run --version)" = "bluff-table $version" ] || fail "--version prints \"$(run --version)\", not \"bluff-table $version\""

replies=$(printf '%s\n' '{"cmd":"state"}' '{"cmd":"screenshot","path":"shot.png"}' '{"cmd":"log"}' '{"cmd":"quit"}' |
          run --headless --data-dir "$scratch/data" 2> "$scratch/stderr.log") || { cat "$scratch/stderr.log"; fail "the headless run failed"; }
state=$(sed -n 1p <<< "$replies")
shot=$(sed -n 2p <<< "$replies")
log=$(sed -n 3p <<< "$replies")
[[ $state == '{"ok":true'*'"GVar"'* ]] || fail "state: $state"
[[ $shot == '{"ok":true'* ]] || fail "screenshot: $shot"
[ "$(head -c 4 "$scratch/elsewhere/shot.png" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "the screenshot is not a PNG"
[[ $log != *'resource missing'* ]] || fail "the installed game misses assets: $log"
if [ -n "${BT_SCREENSHOT_DIR:-}" ]; then cp "$scratch/elsewhere/shot.png" "$BT_SCREENSHOT_DIR/installed-game.png"; fi

# Without its share folder the installed game must say so, not fall back on
# the source tree the build came from.
rm -rf "$root/share/bluff-table"
log=$(printf '%s\n' '{"cmd":"log"}' | run --headless --data-dir "$scratch/data2" 2> /dev/null)
[[ $log == *'resource missing: language/yy.txt'* ]] || fail "assets were found outside the installed tree: $log"
echo "installed game runs from $root"
