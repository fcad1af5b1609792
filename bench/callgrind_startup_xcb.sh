#!/usr/bin/env bash
# Start-up to the first painted window by instruction count, as a person starts the program: on
# the xcb platform against a virtual X display (Xvfb, no window manager). Kelmora against the
# bare window, each run once under callgrind, quitting right after its first paint (the
# kelmeasure probe does that). Prints both counts and their ratio. Needs a ci build; the offscreen
# twin is bench/callgrind_startup.sh.
#
# The runs start from an empty home, so that neither program meets settings, caches or icon
# themes the machine's user happens to have.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KEL_BUILD_DIR:-$here/build/ci}
out=$(mktemp -d)
# shellcheck source=../scripts/xvfb.sh
. "$here/scripts/xvfb.sh"
trap '_stop_xvfb; rm -rf "$out"' EXIT
start_xvfb "$out"
mkdir -p "$out/home" "$out/runtime"
chmod 700 "$out/runtime"

count() {
  HOME="$out/home" XDG_RUNTIME_DIR="$out/runtime" XDG_CONFIG_HOME="$out/home/.config" \
    XDG_CACHE_HOME="$out/home/.cache" XDG_DATA_HOME="$out/home/.local/share" \
    QT_QPA_PLATFORM=xcb QT_PLUGIN_PATH="$build/bench/bare_window/plugins" \
    QT_QPA_GENERIC_PLUGINS=kelmeasure KEL_MEASURE_QUIT=1 KEL_MEASURE_FD=2 \
    valgrind --tool=callgrind --callgrind-out-file="$out/$1.out" "$2" >/dev/null 2>"$out/$1.log"
  sed -n 's/^summary: //p' "$out/$1.out"
}

bare=$(count bare "$build/bench/bare_window/bare_window")
kelmora=$(count kelmora "$build/app/kelmora")
echo "bare window: $bare instructions"
echo "kelmora:     $kelmora instructions"
awk -v k="$kelmora" -v b="$bare" 'BEGIN { printf "ratio:       %.3f\n", k / b }'
