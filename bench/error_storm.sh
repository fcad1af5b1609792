#!/usr/bin/env bash
# What an error storm costs: the Qt program under Xvfb with "Timer an" polling a brick that is
# then switched off (a click on the power switch at the top-left of the brick's face), so that
# every tick fails. After the given time it reports the program's memory (VmRSS now, VmHWM the
# peak, from /proc/PID/status) and the number of error boxes on the screen, with the same figures
# taken right after the brick went off. A measurement, not a test: the exit code is non-zero only
# when the run itself fails.
#
# Usage: bench/error_storm.sh [program, default build/ci/app/kelmora] [seconds, default 120]
#                             [screenshot file, taken at the end]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/xvfb.sh"
program=$(realpath "${1:-$root/build/ci/app/kelmora}")
seconds=${2:-120}
shot=${3:-}
[ -x "$program" ] || { echo "error_storm: no program $program (build it first)" >&2; exit 2; }
"$root/scripts/install-deps.sh" bench

work=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-storm.XXXXXX")
pid=
cleanup() {
  set +e
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" 1024x768x24
export XDG_RUNTIME_DIR=$work
mkdir -p "$work" && chmod 700 "$work"
"$program" >"$work/out.log" 2>"$work/err.log" &
pid=$!

main=
for _ in $(seq 100); do
  main=$(xdotool search --onlyvisible --name '^Kelmora$' 2>/dev/null | head -n 1 || true)
  [ -n "$main" ] && break
  sleep 0.1
done
[ -n "$main" ] || { echo "error_storm: the window did not come" >&2; cat "$work/err.log" >&2; exit 1; }
sleep 0.5

# Positions inside the window as the definition gives them (no window manager, so no frame):
# "Timer an" at 192,40 (75 x 25), the brick's site at 168,160 with its power switch top-left.
xdotool mousemove --window "$main" 229 52 click 1
sleep 0.5
xdotool mousemove --window "$main" 176 168 click 1

boxes() { xdotool search --onlyvisible --name '^Kelmora$' 2>/dev/null | grep -vcx "$main" || true; }
memory() { awk '/^VmRSS|^VmHWM/ { printf "%s %s kB  ", $1, $2 }' "/proc/$pid/status"; }

sleep 1
echo "after 1 s:  $(memory) boxes $(boxes)"
sleep $((seconds - 1))
kill -0 "$pid" 2>/dev/null || { echo "error_storm: the program ended" >&2; exit 1; }
echo "after ${seconds} s: $(memory) boxes $(boxes)"
echo "standard error: $(wc -l <"$work/err.log") lines"
if [ -n "$shot" ]; then import -window root "$shot" && echo "screenshot: $shot"; fi
# The way out: the power switch, if no box covers it, switches the brick on and the storm ends.
xdotool mousemove --window "$main" 176 168 click 1
sleep 1
# A failure opens a box or, with 50 open, writes a line.
failures() { echo $(($(boxes) + $(wc -l <"$work/err.log"))); }
before=$(failures)
sleep 2
echo "brick switched on again: $(($(failures) - before)) failures in the 2 s after"
