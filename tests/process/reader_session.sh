#!/usr/bin/env bash
# Runs a test as a screen reader meets the program: on a display of its own (Xvfb, 1024x768),
# with a private session bus (dbus-run-session) on which the accessibility bus is started and
# told a screen reader is on, as a reader tells it. Nothing of the desktop the test runs on is
# used or changed.
# Usage: reader_session.sh TEST [ARG...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
  shift
  # Starts the accessibility bus through the session bus and waits for it, within a bound.
  dbus-send --session --print-reply --reply-timeout=10000 --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null
  exec "$@"
fi

for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "reader_session: $tool is missing" >&2; exit 1; }
done
folder=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-reader.XXXXXX")
source "$here/../../scripts/xvfb.sh"
trap '_stop_xvfb; rm -rf "$folder"' EXIT
start_xvfb "$folder" 1024x768x24
# The daemons' own chatter (activations, fd limits) is not the test's.
dbus-run-session --config-file=/usr/share/dbus-1/session.conf -- "$0" --inside "$@" \
  2> >(grep -v '^dbus-daemon\[' >&2)
