#!/usr/bin/env bash
# The real program where it cannot open a display: it ends with exit code 1 after exactly one
# line on standard error that says so.
# Usage: no_display_test.sh <case> <program> <silent display> <start within>
#   cases: no-server (DISPLAY=:77, nothing there), unknown-plugin (QT_QPA_PLATFORM=nosuch),
#          unset (no DISPLAY at all), silent (a display that accepts and never answers)
# The silent case runs the program's start with a limit of its own (start_within.cpp): the
# program itself waits five seconds for an answer.
set -uo pipefail
case_name=$1
program=$2
silent_display=$3
start_within=$4
run=("$program")

work=$(mktemp -d)
listener=
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Nothing of the caller's session may help or hinder.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM DISPLAY
export XDG_RUNTIME_DIR=$work

case $case_name in
  no-server)
    if [ -e /tmp/.X11-unix/X77 ]; then echo "SKIPPED: a display :77 exists here"; exit 0; fi
    export DISPLAY=:77
    want="Kelmora: cannot open the display :77."
    ;;
  unknown-plugin)
    export DISPLAY=:77 QT_QPA_PLATFORM=nosuch
    want='Kelmora: cannot open the display: there is no window system "nosuch".'
    ;;
  unset)
    want="Kelmora: cannot open a display: DISPLAY is not set."
    ;;
  silent)
    "$silent_display" >"$work/display" &
    listener=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    DISPLAY=$(cat "$work/display")
    [ -n "$DISPLAY" ] || { echo "FAILED: the silent display did not start"; exit 1; }
    export DISPLAY
    want="Kelmora: the display $DISPLAY does not answer."
    run=("$start_within" 300)
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

started=$SECONDS
"${run[@]}" >"$work/out" 2>"$work/err"
rc=$?
got=$(cat "$work/err")
status=0
if [ "$rc" -ne 1 ]; then echo "FAILED: exit code $rc, expected 1"; status=1; fi
if [ "$got" != "$want" ]; then
  printf 'FAILED: standard error reads\n%s\nexpected the one line\n%s\n' "$got" "$want"
  status=1
fi
if [ -s "$work/out" ]; then echo "FAILED: it wrote to standard output: $(cat "$work/out")"; status=1; fi
[ "$status" -eq 0 ] && echo "passed: $case_name, exit code 1 and '$want' in $((SECONDS - started)) s"
exit "$status"
