#!/usr/bin/env bash
# Whole headless games and the soak, this build next to another one (an
# earlier revision built in its own folder), taken in turn so that both see
# the same machine; every run pinned to one core. bench_game_bench prints its
# baseline (BM_GameDecisionsAlone) in the same run.
#
#   BEFORE=/path/to/other/build-rel bench/game_before_after.sh [build-dir] [runs] [core]
#                                              (default build-rel, 3, core 1)
#
# Each build keeps its art in a cache folder of its own: the cache is keyed
# by the program file, so two builds sharing one would redraw it every run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
runs=${2:-3}
core=${3:-1}
builds=("$build")
[ -n "${BEFORE:-}" ] && builds=("$BEFORE" "$build")
filter='BM_GameFrames/|BM_GameEveryFrame|BM_GameFramesChecked|BM_GameDecisionsAlone|BM_GameWithSceneBuild'
caches=$(mktemp -d)
trap 'rm -rf "$caches"' EXIT
for ((run = 1; run <= runs; ++run)); do
  for b in "${builds[@]}"; do
    for f in "$b/bench/bench_game_bench" "$b/app/bluff-table"; do
      [ -x "$f" ] || { echo "missing $f (build first)" >&2; exit 2; }
    done
    cache="$caches/$(echo "$b" | md5sum | cut -c1-8)"
    mkdir -p "$cache"
    echo "== $b, run $run, load $(cut -d' ' -f1 /proc/loadavg)"
    BLUFF_TABLE_CACHE_DIR=$cache taskset -c "$core" "$b/bench/bench_game_bench" --benchmark_filter="$filter" 2>&1 |
      grep '^BM_' | sed 's/  */ /g'
    BLUFF_TABLE_CACHE_DIR=$cache taskset -c "$core" "$b/app/bluff-table" --soak 1000 --seed 1 | grep " scenes "
  done
done
