# Sourced by the scripts that run the Windows program under Wine; defines make_wine_prefix and
# remove_wine_prefix.
#
# make_wine_prefix <folder> [seconds]: makes a throwaway 32-bit prefix and exports WINEPREFIX
# with the settings every Wine call here needs, starts the one wineserver the whole run uses,
# and prepares the prefix for tests under Xvfb. Logs go to <folder>; on failure it says why on
# standard error and returns 1. [seconds] bounds wineboot (default 120).
# remove_wine_prefix: stops that server and removes the prefix; safe to call more than once.
make_wine_prefix() {
  local folder=$1 limit=${2:-120}
  # Wine reads these in every call. The empty overrides stop the first start from offering to
  # install its .NET and HTML engines, which would wait for a click nobody gives, and keep the
  # installer's Start menu shortcut from turning into a menu entry of the host's desktop.
  export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe="
  kel_wine_prefix=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-wine.XXXXXX")
  export WINEPREFIX=$kel_wine_prefix
  if ! timeout "$limit" wineboot --init >"$folder/wineboot.log" 2>&1; then
    cat "$folder/wineboot.log" >&2
    echo "Creating the Wine prefix failed." >&2
    return 1
  fi
  # Let the first server finish the new prefix and exit before the persistent one starts. With
  # the persistent server already running during wineboot, a second services.exe appears and the
  # first COM call of the run hangs for 10 s waiting for RpcSs.
  timeout 60 wineserver -w
  # One server for the whole run: every later Wine call then starts in a fraction of a second.
  timeout 20 wineserver -p
  # The prefix does not pick up fonts-wine by itself; without it "MS Sans Serif" falls back to a
  # host font and the caption buttons lose their glyphs.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  # No window manager under Xvfb: Wine draws the frames itself, so a window's outer size is what
  # the program asked for. A crash prints its backtrace instead of opening a dialog that hangs.
  timeout "$limit" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >/dev/null &&
    timeout "$limit" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
      >/dev/null &&
    timeout "$limit" wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD \
      /d 0 /f >/dev/null
}

# Only the prefix made here is ever removed, never one the caller's environment named.
remove_wine_prefix() {
  [ -n "${kel_wine_prefix:-}" ] || return 0
  if [ -e "$kel_wine_prefix/wineserver" ]; then
    # Debian's Wine keeps its server socket in a /tmp folder named in this file.
    local sockets
    sockets=/tmp/$(tr -d '\n' <"$kel_wine_prefix/wineserver")
    timeout 20 wineserver -k 2>/dev/null
    timeout 30 wineserver -w 2>/dev/null
    [[ "$sockets" == /tmp/wine-?* ]] && rm -rf "$sockets"
  fi
  rm -rf "$kel_wine_prefix"
  kel_wine_prefix=
}
