#!/bin/sh
# Builds the libFuzzer targets and runs the language table fuzzer.
#   tests/fuzz/run.sh [seconds]      (default 600)
# Seeds come from the shipped language table; new finds go to build-fuzz/corpus.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-fuzz"
seconds=${1:-600}
CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_yytable
mkdir -p "$build/corpus" "$build/seeds"
cp "$root/assets/language/yy.txt" "$build/seeds/" 2>/dev/null || true
cd "$build"
exec ./fuzz_yytable -max_total_time="$seconds" -max_len=4096 -dict="$root/tests/fuzz/yytable/yy.dict" \
  -print_final_stats=1 corpus seeds
