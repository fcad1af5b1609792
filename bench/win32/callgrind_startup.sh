#!/usr/bin/env bash
# The Windows program's start-up by instruction count under Wine: Kelmora against the bare Win32
# window of the same components (bench/win32), with the built-in brick and with
# kelmora-brick.dll registered. Each program runs once under callgrind, started and closed by
# measure_launch_win32.exe as in compare_startup.sh; what is counted is the program's own
# process, in the program's code, Wine's DLLs and the host libraries under them, from its start to
# the first time its message loop asks for a message (the window built, shown and painted). The
# wineserver, the X server and the kernel (page faults, waits) are not counted: compare_startup.sh
# measures those in the time and the working set. Unlike a time, a count repeats to within a few
# thousand instructions however busy the machine is, so it tells a change of tenths of a percent.
#
# Usage: bench/win32/callgrind_startup.sh [--out DIR]   (raw profiles in DIR, default
#   build/win32/bench/callgrind_startup; callgrind_annotate reads them)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/xvfb.sh"
. "$root/scripts/wine-prefix.sh"
build=$root/build/win32
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=${2:?}; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "callgrind_startup: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/install-deps.sh" windows test
[ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset win32 >/dev/null)
cmake --build "$build" --target kelmora kelmora-brick bare_window_win32 measure_launch_win32

out=${out:-$build/bench/callgrind_startup}
bin=$out/bin
rm -rf "$out"
mkdir -p "$bin"
strip() { i686-w64-mingw32-strip -o "$bin/$(basename "$1")" "$1"; }
strip "$build/app/kelmora.exe"
strip "$build/brick_dll/kelmora-brick.dll"
strip "$build/bench/win32/bare_window_win32.exe"
strip "$build/bench/win32/measure_launch_win32.exe"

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
  start_xvfb "$out" || { echo "callgrind_startup: Xvfb did not start" >&2; exit 1; }
fi
make_wine_prefix "$out" || { echo "callgrind_startup: the Wine prefix could not be made" >&2; exit 1; }

# count <phase> <exe>: the program's instructions up to its first message request. Every Wine
# process of the run is profiled (the desktop's apart); the program's is the one started as
# "wine <exe>", and its first dump is the one taken as its loop first asks for a message.
count() {
  local dir=$out/$1-${2%.exe}
  mkdir -p "$dir"
  (cd "$bin" && timeout 600 valgrind --tool=callgrind --trace-children=yes \
    --trace-children-skip-by-arg='*explorer*' --dump-before=NtUserGetMessage \
    --callgrind-out-file="$dir/callgrind.%p" wine measure_launch_win32.exe Kelmora "$2" \
    >"$dir/valgrind.log" 2>&1) || { echo "callgrind_startup: the run of $2 failed" >&2; exit 1; }
  local first
  for first in "$dir"/callgrind.*.1; do
    if grep -q "^cmd: .*wine $2\$" "$first"; then
      sed -n 's/^summary: //p' "$first"
      return 0
    fi
  done
  echo "callgrind_startup: no start-up of $2 was recorded (see $dir)" >&2
  exit 1
}

ratio() { awk -v k="$1" -v b="$2" 'BEGIN { printf "%.3f", k / b }'; }
report() {
  local bare kelmora
  bare=$(count "$1" bare_window_win32.exe)
  kelmora=$(count "$1" kelmora.exe)
  printf '%-10s bare window %12s   Kelmora %12s   ratio %s\n' "$1" "$bare" "$kelmora" \
    "$(ratio "$kelmora" "$bare")"
}

echo "Start-up to the first message request under Wine, in instructions (callgrind)"
report built-in
timeout 120 wine regsvr32 /s "$bin/kelmora-brick.dll"
report dll
timeout 120 wine regsvr32 /s /u "$bin/kelmora-brick.dll"
