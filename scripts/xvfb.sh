# Sourced by the scripts that need a virtual display; defines start_xvfb.
#
# start_xvfb <folder> [screen]: starts Xvfb on a display number it picks itself (-displayfd, so
# that runs side by side never collide), waits until the display answers, exports DISPLAY and
# sets xvfb_pid. When Xvfb does not come up or does not answer, it says why on standard error
# (with Xvfb's own log, kept in <folder>/xvfb.log) and returns 1 with nothing left running.
# Stopping Xvfb later is the caller's: kill "$xvfb_pid".
start_xvfb() {
  local folder=$1 screen=${2:-1024x768x24} number=
  xvfb_pid=
  : >"$folder/xvfb-display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/xvfb-display" \
    >"$folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # Xvfb writes its number once it accepts connections; if it dies first, there is no point in
  # waiting on.
  for _ in $(seq 100); do
    [ -s "$folder/xvfb-display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  number=$(tr -d '\n' <"$folder/xvfb-display")
  if [ -z "$number" ]; then
    echo "The virtual display (Xvfb) did not start. Its log:" >&2
    cat "$folder/xvfb.log" >&2
    _stop_xvfb
    return 1
  fi
  if ! DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
    echo "The virtual display :$number (Xvfb) started but does not answer. Its log:" >&2
    cat "$folder/xvfb.log" >&2
    _stop_xvfb
    return 1
  fi
  DISPLAY=":$number"
  export DISPLAY
}

_stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  xvfb_pid=
}
