#!/usr/bin/env bash
# Launch to first frame as a player meets it, pinned to one core, next to a
# bare SDL program's launch in the same run; then the first openings of
# Settings, the language list, the rules, the round history, the card backs,
# the avatar editor and the switch to Japanese next to one frame's budget.
# Each launch is a fresh process in a real window under Xvfb, the two kinds
# taken in turn so that both see the same machine.
#
#   bench/startup.sh [build-dir] [runs]      (default build-rel, 9)
#   BEFORE=other/bluff-table bench/startup.sh  also times another build of the
#                                              game in the same runs
#   CORE=5 bench/startup.sh                    pins to that core instead of 0
#                                              (one the machine leaves idle)
#
# The baseline is bench/bare_sdl_present.c, built here with the system's C
# compiler: SDL started, a 540 x 960 window and a software renderer made, one
# frame presented.
#
# A launch is timed from just before the exec to the wall clock the program
# writes at its first present (BLUFF_TABLE_LOG_PRESENTS), the first frame the
# window shows. The game gets a fresh data folder each time, so each one
# makes its profile; the art cache (XDG_CACHE_HOME) is warm after the first
# launch, as on a player's second start, and a separate row shows the cold
# cache (in a folder of its own). The "returning player" rows start on a copy of a profile made by an
# earlier launch, as every start after the first does: the profile is read,
# not made.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
runs=${2:-9}
app=$build/app/bluff-table
bench=$build/bench/bench_startup_bench
for f in "$app" "$bench"; do [ -x "$f" ] || { echo "missing $f (build first)" >&2; exit 2; }; done
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/install-deps.sh" >&2; exit 2; }

display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=$work/cache
# The baseline links SDL alone, as the smallest SDL program would.
cc -O2 -o "$work/bare" bench/bare_sdl_present.c $(pkg-config --cflags --libs sdl2)

# Milliseconds from exec to the first present of the command. With LINGER
# set the program runs on that many seconds after it, as a player's start
# does: what it keeps for the next start once its first frame is up (the
# first frame's bakes, the font answers) is written meanwhile.
first_present_ms() {
  local err=$work/stderr pid start
  : >"$err"
  start=$(date +%s%3N)
  taskset -c "${CORE:-0}" "$@" 2>"$err" >/dev/null &
  pid=$!
  for _ in $(seq 400); do grep -q '^present 1 ' "$err" && break; sleep 0.02; done
  [ -z "${LINGER:-}" ] || sleep "$LINGER"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local at
  at=$(sed -n 's/^present 1 wall_ms=\([0-9]*\).*/\1/p' "$err" | head -1)
  [ -n "$at" ] || { echo "no first present from $*" >&2; cat "$err" >&2; exit 1; }
  echo $((at - start))
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# Each build keeps its own art cache: the cache's key names the program, so
# one build's file is stale for the other and sharing it would time both cold.
# game [other-build] [profile-folder-to-start-from]
# CACHE names another cache folder (the cold starts' own).
game() {
  rm -rf "$work/data"
  [ -z "${2:-}" ] || cp -r "$2" "$work/data"
  first_present_ms env BLUFF_TABLE_LOG_PRESENTS=1 XDG_CACHE_HOME="${CACHE:-$work/cache${1:+-before}}" "${1:-$app}" \
    --data-dir "$work/data"
}

: >"$work/bare.ms"; : >"$work/game"; : >"$work/cold"; : >"$work/returning"
# The page cache and the caches a first start leaves, as on any second start.
LINGER=2 game >/dev/null
cp -r "$work/data" "$work/profile"  # the profile a returning player has
[ -z "${BEFORE:-}" ] || LINGER=2 game "$BEFORE" >/dev/null
for _ in $(seq "$runs"); do
  first_present_ms "$work/bare" >>"$work/bare.ms"
  game >>"$work/game"
  game "" "$work/profile" >>"$work/returning"
  # In a cache folder of its own, emptied each time: the warm starts keep
  # theirs as a player's machine does, not one written a moment before.
  rm -rf "$work/cache-cold"
  CACHE="$work/cache-cold" game >>"$work/cold"
  if [ -n "${BEFORE:-}" ]; then
    game "$BEFORE" >>"$work/before"
    game "$BEFORE" "$work/profile" >>"$work/before-returning"
  fi
done
bare=$(median <"$work/bare.ms")
warm=$(median <"$work/game")
cold=$(median <"$work/cold")
returning=$(median <"$work/returning")
echo "launch to first frame, pinned to one core, median of $runs:"
printf '  bare SDL init + present   %5d ms\n' "$bare"
printf '  game                      %5d ms   %.2fx bare\n' "$warm" "$(echo "$warm / $bare" | bc -l)"
printf '  game, returning player    %5d ms   %.2fx bare\n' "$returning" "$(echo "$returning / $bare" | bc -l)"
printf '  game, no art cache        %5d ms   %.2fx bare\n' "$cold" "$(echo "$cold / $bare" | bc -l)"
if [ -n "${BEFORE:-}" ]; then
  before=$(median <"$work/before")
  beforeReturning=$(median <"$work/before-returning")
  printf '  %-25s %5d ms   %.2fx bare\n' "$BEFORE" "$before" "$(echo "$before / $bare" | bc -l)"
  printf '  %-25s %5d ms   %.2fx bare\n' "  returning player" "$beforeReturning" "$(echo "$beforeReturning / $bare" | bc -l)"
fi
echo "  (each run: bare $(tr '\n' ' ' <"$work/bare.ms")| game $(tr '\n' ' ' <"$work/game")| returning $(tr '\n' ' ' <"$work/returning")| cold $(tr '\n' ' ' <"$work/cold"))"

echo "first openings, longest frame of main-thread CPU (budget 16.7 ms):"
taskset -c "${CORE:-0}" "$bench" --first-openings | sed 's/^/  /'
