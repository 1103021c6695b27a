#!/bin/sh
# Builds the libFuzzer targets and runs one of them.
#   tests/fuzz/run.sh [seconds] [target]   (default 600 s, target yytable)
# Targets: yytable (the language table asset), protocol (the headless
# protocol's request handling, on a running scene), prefs (the preferences
# file). Seeds come from the shipped files; new finds go to
# build-fuzz/corpus (yytable) or build-fuzz/corpus-<target>.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-fuzz"
seconds=${1:-600}
target=${2:-yytable}
CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "fuzz_$target" -j"${BT_FUZZ_JOBS:-6}"
cd "$build"
case "$target" in
  yytable)
    mkdir -p corpus seeds
    cp "$root/assets/language/yy.txt" seeds/ 2>/dev/null || true
    exec ./fuzz_yytable -max_total_time="$seconds" -max_len=4096 -dict="$root/tests/fuzz/yytable/yy.dict" \
      -print_final_stats=1 corpus seeds ;;
  protocol)
    mkdir -p corpus-protocol seeds-protocol
    cp "$root/tests/fuzz/protocol/session.txt" seeds-protocol/
    # fontconfig's configuration lives as long as the process (tests/lsan.supp);
    # the table of suppressions used would follow every leak check libFuzzer runs.
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" exec ./fuzz_protocol -max_total_time="$seconds" -max_len=2048 -timeout=20 -rss_limit_mb=4096 \
      -dict="$root/tests/fuzz/protocol/protocol.dict" -print_final_stats=1 corpus-protocol seeds-protocol ;;
  prefs)
    mkdir -p corpus-prefs seeds-prefs
    printf '{\n  "TIME_I": "03/15/2024 20:30:00",\n  "TIME_R": "2021-9-9 12:00:00",\n  "YYID": 3\n}' > seeds-prefs/prefs.json
    exec ./fuzz_prefs -max_total_time="$seconds" -max_len=4096 -dict="$root/tests/fuzz/prefs/prefs.dict" \
      -print_final_stats=1 corpus-prefs seeds-prefs ;;
  *) echo "no fuzz target \"$target\" (yytable, protocol, prefs)" >&2; exit 2 ;;
esac
