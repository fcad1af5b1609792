#!/usr/bin/env bash
# The Windows program against a bare Win32 window with the same components (bench/win32), side
# by side under Wine: the time from process start to its first painted window waiting for input,
# and its peak working set at that moment; once with the built-in simulated brick and once with
# kelmora-brick.dll registered, so that the program hosts the brick through the system's COM.
#
# Both programs are measured by the same code: measure_launch_win32.exe reads the performance
# counter right before CreateProcess and again once WaitForInputIdle has returned with the window
# shown, then asks GetProcessMemoryInfo for the peak working set and closes the window. The exes
# and the DLL are measured stripped, as they are shipped. Runs alternate bare, Kelmora, after
# discarded warm-up runs, in a throwaway Wine prefix with one persistent wineserver. A benchmark,
# not a test: the goal (at most 1.10x the bare window) is reported, not enforced; the exit code
# is non-zero only when a run fails.
#
# Usage: bench/win32/compare_startup.sh [--quick] [--runs N] [--out DIR]
#   --quick    3 runs each (a smoke run, not figures)
#   --runs N   runs per program and phase (default 15)
#   --out DIR  raw figures (default build/win32/bench/compare_startup)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/xvfb.sh"
. "$root/scripts/wine-prefix.sh"
build=$root/build/win32
runs=15 warmups=2 out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) runs=3 warmups=1 ;;
    --runs) runs=${2:?}; shift ;;
    --out) out=${2:?}; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "compare_startup: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/install-deps.sh" windows
[ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset win32 >/dev/null)
cmake --build "$build" --target kelmora kelmora-brick bare_window_win32 measure_launch_win32

out=${out:-$build/bench/compare_startup}
bin=$out/bin
mkdir -p "$bin"
strip() { i686-w64-mingw32-strip -o "$bin/$(basename "$1")" "$1"; }
strip "$build/app/kelmora.exe"
strip "$build/brick_dll/kelmora-brick.dll"
strip "$build/bench/win32/bare_window_win32.exe"
strip "$build/bench/win32/measure_launch_win32.exe"
raw=$out/raw.txt
: >"$raw"

xvfb_pid=
cleanup() {
  local rc=$?
  set +e
  remove_wine_prefix
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  start_xvfb "$out" || { echo "compare_startup: Xvfb did not start" >&2; exit 1; }
fi
make_wine_prefix "$out" || { echo "compare_startup: the Wine prefix could not be made" >&2; exit 1; }
w() { timeout 120 wine "$@"; }

# measure <phase> <who> <exe> [args]: one run, its figures as a line of the raw file.
measure() {
  local phase=$1 who=$2
  shift 2
  local line
  line=$(cd "$bin" && w measure_launch_win32.exe Kelmora "$@" | tr -d '\r') ||
    { echo "compare_startup: a run of $who failed: $line" >&2; exit 1; }
  local ms kb
  ms=$(sed -n 's/.*startup_ms=\([0-9.]*\).*/\1/p' <<<"$line")
  kb=$(sed -n 's/.*peak_working_set_kb=\([0-9]*\).*/\1/p' <<<"$line")
  [ "${phase#warm}" = "$phase" ] && echo "$phase $who $ms $kb" >>"$raw"
  return 0
}

phase() {
  local name=$1
  for _ in $(seq "$warmups"); do
    measure "warm-$name" bare bare_window_win32.exe
    measure "warm-$name" kelmora kelmora.exe
  done
  for _ in $(seq "$runs"); do
    measure "$name" bare bare_window_win32.exe
    measure "$name" kelmora kelmora.exe
  done
}

phase built-in
w regsvr32 /s "$bin/kelmora-brick.dll"
phase dll
w regsvr32 /s /u "$bin/kelmora-brick.dll"

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { awk -v p="$1" -v w="$2" -v c="$3" '$1 == p && $2 == w { print $c }' "$raw" | median; }
# The median of each run's start-up against the bare window's run just before it: a machine
# whose load drifts slows both alike, so this moves less than the ratio of the two medians.
paired() {
  awk -v p="$1" '$1 == p && $2 == "bare" { b = $3 } $1 == p && $2 == "kelmora" { print $3 / b }' \
    "$raw" | median
}

echo
echo "Start-up to the first painted window and peak working set under Wine, medians of $runs runs"
printf '%-22s %12s %10s %8s %14s %10s\n' "" "start-up ms" "x bare" "paired" "peak WS KiB" \
  "x bare"
for p in built-in dll; do
  bare_ms=$(figure "$p" bare 3) bare_kb=$(figure "$p" bare 4)
  kel_ms=$(figure "$p" kelmora 3) kel_kb=$(figure "$p" kelmora 4)
  label="Kelmora, $p brick"
  [ "$p" = dll ] && label="Kelmora, brick dll"
  printf '%-22s %12s %10s %8s %14s %10s\n' "bare window" "$bare_ms" "" "" "$bare_kb" ""
  printf '%-22s %12s %10s %8s %14s %10s\n' "$label" "$kel_ms" \
    "$(awk -v a="$kel_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", a / b }')" \
    "$(paired "$p" | awk '{ printf "%.2f", $1 }')" "$kel_kb" \
    "$(awk -v a="$kel_kb" -v b="$bare_kb" 'BEGIN { printf "%.3f", a / b }')"
done
echo "Goal: at most 1.10x each (paired: the median of each run against the bare run before it)."
echo "Raw figures: $raw"
