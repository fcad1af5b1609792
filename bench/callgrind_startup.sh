#!/bin/sh
# Start-up to the first painted window by instruction count: Kelmora against the bare window,
# each run once under callgrind on the offscreen platform, quitting right after its first paint
# (the kelmeasure probe does that). Prints both counts and their ratio. Needs a ci build.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KEL_BUILD_DIR:-$here/build/ci}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {
  QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$build/bench/bare_window/plugins" \
    QT_QPA_GENERIC_PLUGINS=kelmeasure KEL_MEASURE_QUIT=1 KEL_MEASURE_FD=2 \
    valgrind --tool=callgrind --callgrind-out-file="$out/$1.out" "$2" >/dev/null 2>"$out/$1.log"
  sed -n 's/^summary: //p' "$out/$1.out"
}

bare=$(count bare "$build/bench/bare_window/bare_window")
kelmora=$(count kelmora "$build/app/kelmora")
echo "bare window: $bare instructions"
echo "kelmora:     $kelmora instructions"
awk -v k="$kelmora" -v b="$bare" 'BEGIN { printf "ratio:       %.3f\n", k / b }'
