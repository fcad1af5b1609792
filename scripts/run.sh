#!/usr/bin/env bash
# Installs what is missing, builds and starts Kelmora with the simulated brick.
# Without a display it starts a virtual one, says so and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb.sh

scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev

program=build/dev/app/kelmora

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # Where the display cannot be opened, the program says so itself and ends with 1.
  exec "$program"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-run.XXXXXX")
program_pid=
xvfb_pid=
cleanup() {
  set +e
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "No display found: starting a virtual one (Xvfb)."
start_xvfb "$work" || exit 1
echo "The virtual display $DISPLAY is up."
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

"$program" &
program_pid=$!
# Running means its window is on the display; a program that ended before that did not run.
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Kelmora"' && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$program_pid" 2>/dev/null; then
  set +e
  wait "$program_pid"
  rc=$?
  program_pid=
  echo "Kelmora did not start (exit code $rc)." >&2
  exit "$rc"
fi
if ! xwininfo -root -tree 2>/dev/null | grep -q '"Kelmora"'; then
  echo "Kelmora started but showed no window within 10 s; stopping it." >&2
  exit 1
fi
sleep 0.5  # the first paint
shot="$PWD/build/kelmora-screenshot.png"
import -window root "$shot" && echo "Screenshot of the window saved to $shot"
echo "Kelmora is running on the virtual display $DISPLAY; press Ctrl+C to stop it."
set +e
wait "$program_pid"
rc=$?
program_pid=
exit "$rc"
