#!/usr/bin/env bash
# The game's footprint in a real window under Xvfb, as a player on a desktop
# meets it: launch to first painted frame, start-up CPU, resident and
# anonymous memory and threads after 10 s idle, and per thread the wake-ups
# (voluntary context switches, from /proc/PID/task/*/status), CPU and
# presents over 10 s in each idle state: the start panel, the table with the
# human to act, the rank chooser open, and an --autoplay run.
#
#   bench/idle_footprint.sh [path/to/bluff-table]     (default build/app/bluff-table)
#
# Needs Xvfb and xdotool (scripts/install-deps.sh). The clicks are placed in
# the 540 x 960 window the game opens without a device profile, with the
# advert service off (a banner would lift the controls).
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/app/bluff-table}
[ -x "$app" ] || { echo "no game binary at $app (build first)" >&2; exit 2; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 2; }
done

display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks_per_s=$(getconf CLK_TCK)
# tid name voluntary-switches cpu-ticks, one line a thread
threads() {
  for t in /proc/"$1"/task/*; do
    printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm")" \
      "$(awk '/^voluntary_ctxt_switches/{print $2}' "$t/status")" "$(awk '{print $14 + $15}' "$t/stat")"
  done | sort
}
presents() { grep -c '^present ' "$work/stderr" || true; }

launch() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  : >"$work/stderr"
  start_ms=$(now_ms)
  BLUFF_TABLE_LOG_PRESENTS=1 "$app" --data-dir "$work/data" "$@" 2>"$work/stderr" >/dev/null &
  app_pid=$!
  for _ in $(seq 200); do grep -q '^present 1 ' "$work/stderr" && break; sleep 0.05; done
  window=$(xdotool search --sync --onlyvisible --name "Bluff Table" | head -1)
}

# One idle state: per thread wake-ups a second and CPU over 10 s.
measure() {
  local label=$1 before after p0 c0
  before=$(threads "$app_pid"); p0=$(presents); c0=$(cpu_ticks "$app_pid")
  sleep 10
  after=$(threads "$app_pid")
  printf '\n%s (10 s): %s presents, CPU %s %% of a core\n' "$label" "$(( $(presents) - p0 ))" \
    "$(awk -v a="$c0" -v b="$(cpu_ticks "$app_pid")" -v hz="$ticks_per_s" 'BEGIN{printf "%.2f", (b - a) * 100 / hz / 10}')"
  join <(echo "$before") <(echo "$after") |
    awk '{printf "  %-16s tid %-7s wake-ups/s %5.1f\n", $2, $1, ($6 - $3) / 10}'
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

launch
first=$(grep -m1 '^present 1 ' "$work/stderr")
wall=$(sed 's/.*wall_ms=\([0-9]*\).*/\1/' <<<"$first")
cpu=$(sed 's/.*cpu_ms=\([0-9]*\).*/\1/' <<<"$first")
printf 'launch to first painted frame: %s ms (window shown only then)\n' "$((wall - start_ms))"
printf 'start-up CPU to first paint:   %s ms\n' "$cpu"
sleep $((10 - ($(now_ms) - start_ms) / 1000))
awk '/^(VmRSS|RssAnon|RssFile|Threads)/{printf "%-9s %s %s\n", $1, $2, $3}' "/proc/$app_pid/status"
echo "threads: $(cat /proc/"$app_pid"/task/*/comm | sort | uniq -c | awk '{printf "%s x%s  ", $2, $1}')"

measure "start panel"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true

# Without the banner the controls stay where these clicks expect them.
BLUFF_TABLE_ADS=off launch
sleep 2
click 270 897            # Start Game
sleep 6
measure "table, the human to act"
click 16 780             # the first card of the hand
sleep 0.5
click 270 898            # Play: the rank chooser opens
sleep 2
measure "rank chooser open"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true

launch --autoplay
sleep 5
measure "--autoplay"
