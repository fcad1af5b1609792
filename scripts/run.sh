#!/usr/bin/env bash
# Installs what is missing, builds and starts Kelmora with the simulated brick.
# Without a display it starts a virtual one, says so and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev

program=build/dev/app/kelmora

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display=":$((90 + RANDOM % 100))"
  echo "No display found: starting a virtual one (Xvfb) on $display."
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$program_pid" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
  export DISPLAY="$display"
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
  fi
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  "$program" &
  program_pid=$!
  sleep 2
  shot="$PWD/build/kelmora-screenshot.png"
  import -window root "$shot" && echo "Screenshot of the window saved to $shot"
  echo "Kelmora is running on the virtual display $display; press Ctrl+C to stop it."
  wait "$program_pid"
else
  exec "$program"
fi
