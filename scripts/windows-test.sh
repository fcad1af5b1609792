#!/usr/bin/env bash
# Cross-builds the 32-bit Windows program with its tests and runs the tests under Wine, in a
# throwaway 32-bit prefix and under Xvfb when there is no display: every *_tests.exe (with the
# project's COM server registered), then the program itself; then it makes the zip and checks
# what it holds. The last line it prints is "windows: N passed, M failed"; it exits non-zero
# when anything failed or nothing ran.
#
# Usage: scripts/windows-test.sh
#   KEL_WIN32_BUILD_DIR  build folder (default build/win32, the `win32` preset's)
#   KEL_WIN32_APP        the program's exe name (default kelmora.exe)
#   KEL_WINE_TIMEOUT     seconds any one Wine call may take (default 120)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/xvfb.sh"
. "$root/scripts/wine-prefix.sh"
build=${KEL_WIN32_BUILD_DIR:-$root/build/win32}
app_name=${KEL_WIN32_APP:-kelmora.exe}
app_size=544x375
limit=${KEL_WINE_TIMEOUT:-120}

run_started=$SECONDS
"$root/scripts/install-deps.sh" windows

work=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-wintest.XXXXXX")
xvfb_pid=

cleanup() {
  local rc=$?
  set +e
  remove_wine_prefix
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

w() { timeout "$limit" wine "$@"; }
note() { printf 'windows: %s\n' "$*"; }

if [ -z "${DISPLAY:-}" ]; then
  start_xvfb "$work" || { note "Xvfb did not start"; exit 1; }
fi

started=$SECONDS
make_wine_prefix "$work" "$limit" || { note "creating the Wine prefix failed"; exit 1; }
note "prefix ready in $((SECONDS - started)) s"

# The build runs nothing under Wine (the cross build lists its tests only when ctest runs them,
# and this script runs the test exes itself).
started=$SECONDS
cmake --preset win32 -B "$build" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; note "configure failed"; exit 1; }
cmake --build "$build" || { note "build failed"; exit 1; }
note "built in $((SECONDS - started)) s"

passed=0 failed=0 skipped=0
fail() { failed=$((failed + 1)); note "FAILED: $*"; }

# Every project DLL that registers itself is a COM server the tests reach through the system.
# kelmora-brick.dll claims the same class id as the test server, which the test exes need; it is
# registered later, for the program's own run.
while IFS= read -r dll; do
  [ "$(basename "$dll")" = kelmora-brick.dll ] && continue
  # No grep -q: it would close the pipe early, and pipefail would turn that into a "no".
  if i686-w64-mingw32-objdump -p "$dll" | grep -w DllRegisterServer >/dev/null; then
    if w regsvr32 /s "$dll"; then note "registered $(basename "$dll")"
    else fail "regsvr32 $(basename "$dll")"; fi
  fi
done < <(find "$build" -name '*.dll' -not -path '*/googletest/*' | sort)

# gtest's closing lines in brief mode: "[==========] 4 tests from 2 test suites ran.",
# "[  PASSED  ] 3 tests." and, if any, "[  SKIPPED ] 1 test."; failures have no count of their own.
count() { sed -n "s/^\[$1\] \([0-9][0-9]*\) tests\{0,1\}[ .].*/\1/p" "$2" | head -n 1; }

started=$SECONDS
mapfile -t tests < <(find "$build" -name '*_tests.exe' -not -path '*/googletest/*' | sort)
for exe in "${tests[@]}"; do
  name=$(basename "$exe" .exe)
  log=$work/$name.log
  set +e
  # Run from the build folder: absolute host paths compiled into a test then resolve on Z:.
  (cd "$build" && w "$exe" --gtest_brief=1) 2>&1 | tr -d '\r' >"$log"
  rc=${PIPESTATUS[0]}
  set -e
  n=$(count ========== "$log") p=$(count '  PASSED  ' "$log") s=$(count '  SKIPPED ' "$log")
  n=${n:-0} p=${p:-0} s=${s:-0}
  f=$((n - p - s))
  passed=$((passed + p)) skipped=$((skipped + s))
  if [ "$rc" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
  if [ "$rc" -eq 0 ] && [ $((p + f + s)) -eq 0 ]; then f=1; note "$name ran no test"; fi
  failed=$((failed + f))
  if [ "$rc" -eq 0 ] && [ "$f" -eq 0 ]; then
    note "$name: $p passed$([ "$s" -gt 0 ] && printf ', %s skipped' "$s")"
  else
    [ "$rc" -eq 124 ] && note "$name timed out after $limit s"
    note "$name: exit code $rc, $p passed, $f failed"
    tail -n 60 "$log"
  fi
done
note "test exes ran in $((SECONDS - started)) s"

# The program itself, five times. With no control registered the built-in simulated brick stands
# in, as on a machine without the real control: the four examples download and run, "Timer an"
# shows the readings (sensor 2, a light sensor, reads the brick's 40 %), and "Exit" ends it with
# 0; then a double-click on the brick opens its panel, and "Exit" still ends it with 0; then the
# close box ends it with 0. With the test server registered under the brick's class
# id, the program hosts that control instead and its "Exit" reaches it through COM. With
# kelmora-brick.dll registered there, the program hosts the simulated brick through the system,
# as any program written for the control would, and the same steps give the same readings.
started=$SECONDS
app=$(find "$build" -name "$app_name" -not -path '*/googletest/*' | head -n 1)
press=$(find "$build" -name kel_press_button.exe | head -n 1)
answer=$(find "$build" -name kel_answer_box.exe | head -n 1)
drive=$(find "$build" -name kel_drive_program.exe | head -n 1)
server=$(find "$build" -name kel_test_server.dll | head -n 1)
brick=$(find "$build" -name kelmora-brick.dll -not -path '*/_CPack_Packages/*' | head -n 1)
brick_key='HKCR\CLSID\{F1018E83-A196-11CF-B6FA-80D8E6F30000}\InprocServer32'
# Every download, a task start and the polling; each handler must end without an error box.
brick_steps=("click:Lineares Prg." noerror "click:WHILE" noerror "click:LOOP" noerror
             "click:IF-THEN-ELSE" noerror "click:Start Task" noerror "click:Timer an"
             "label:368,72=40" "label:368,48=0" noerror)

# Waits for the program's window and prints its outer size, or nothing if it never came.
window_size() {
  local pid=$1 geometry=
  for _ in $(seq 300); do
    # A window line reads: 0x1000001 "Title": ("kelmora.exe" "kelmora.exe")  544x375+40+40 ...
    geometry=$(xwininfo -root -tree 2>/dev/null |
      sed -n "s/.*(\"$app_name\" \"[^\"]*\") *\([0-9]*x[0-9]*\)+.*/\1/p" |
      grep -vx 1x1 | head -n 1 || true)
    [ -n "$geometry" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  printf '%s' "$geometry"
}

# run_program <what> <how it ends: exit|close|drive> <screenshot or "">
# "drive" runs brick_steps first, then takes the screenshot and presses "Exit". The program's
# output lands in $work/app.log; app_debug, if set, is its WINEDEBUG alone.
run_program() {
  local what=$1 how=$2 shot=$3 pid geometry rc
  (cd "$build" && WINEDEBUG=${app_debug:-$WINEDEBUG} w "$app") >"$work/app.log" 2>&1 &
  pid=$!
  geometry=$(window_size "$pid")
  if [ -z "$geometry" ]; then
    fail "$what: $app_name showed no window"
  elif [ "$geometry" != "$app_size" ]; then
    fail "$what: $app_name window is $geometry, expected $app_size"
  else
    passed=$((passed + 1))
  fi
  if [ "$how" = drive ] && [ -n "$geometry" ]; then
    if w "$drive" Kelmora "${brick_steps[@]}"; then passed=$((passed + 1))
    else fail "$what: the examples and the readings"; fi
  fi
  if [ -n "$shot" ] && [ -n "$geometry" ]; then
    sleep 0.5  # let the first paint land before the picture
    import -window root "$shot" && note "screenshot: $shot"
  fi
  if [ "$how" = exit ] || [ "$how" = drive ]; then
    w "$press" Kelmora Exit || fail "$what: could not press Exit"
  else
    # taskkill without /f sends WM_CLOSE, as the close box does.
    w taskkill /im "$app_name" >/dev/null 2>&1 || true
  fi
  set +e
  wait "$pid"
  rc=$?
  set -e
  if [ "$rc" -eq 0 ]; then passed=$((passed + 1))
  else fail "$what: $app_name ended with $rc"; cat "$work/app.log"; fi
}

if [ -z "$app" ] || [ -z "$press" ] || [ -z "$drive" ]; then
  skipped=$((skipped + 1))
  note "SKIPPED: no $app_name, kel_press_button.exe or kel_drive_program.exe in $build"
else
  if [ -n "$server" ]; then w regsvr32 /s /u "$server" || fail "regsvr32 /u $(basename "$server")"; fi
  run_program "built-in brick" drive "$build/win32-screenshot.png"
  # The brick's panel beside the window, with LOOP running and the readings polled.
  main_steps=("${brick_steps[@]}")
  brick_steps=("click:LOOP" noerror "click:Start Task" noerror "click:Timer an" noerror
               "open:KelmoraSite" "wait:1000" noerror)
  run_program "the brick's panel" drive "$build/win32-panel-screenshot.png"
  brick_steps=("${main_steps[@]}")
  run_program "close box" close ""
  if [ -n "$server" ] && w regsvr32 /s "$server"; then
    report=$work/server-report.txt
    KEL_TEST_SERVER_REPORT=$(w winepath -w "$report" | tr -d '\r')
    export KEL_TEST_SERVER_REPORT
    run_program "registered control" exit ""
    # Loaded with Spirit1's 22-byte block, then "Exit": CloseLink (DISPID 85) and nothing else;
    # hosted as a framework's control expects, from its client site first to its teardown.
    want="loaded=000001008B070000B806000000000000010001000000 calls=85()"
    want+=" container=GetMiscStatus;SetClientSite;Load;SetAdvise;FindConnectionPoint;Advise"
    want+=";DoVerb(-5,168,160,73,65);Unadvise;InPlaceDeactivate;SetAdvise(null);Close(1)"
    want+=";SetClientSite(null)"
    if [ -f "$report" ] && [ "$(tr -d '\r' <"$report")" = "$want" ]; then
      passed=$((passed + 1))
    else
      fail "registered control: the server saw '$(cat "$report" 2>/dev/null)', expected '$want'"
    fi
    # The close box makes no call on the control, up to its very end: the server's log, written
    # as the control goes, holds no operation, and its teardown is the same.
    rm -f "$report"
    run_program "registered control, close box" close ""
    unset KEL_TEST_SERVER_REPORT
    want="loaded=000001008B070000B806000000000000010001000000 calls="
    want+=" container=GetMiscStatus;SetClientSite;Load;SetAdvise;FindConnectionPoint;Advise"
    want+=";DoVerb(-5,168,160,73,65);Unadvise;InPlaceDeactivate;SetAdvise(null);Close(1)"
    want+=";SetClientSite(null)"
    if [ -f "$report" ] && [ "$(tr -d '\r' <"$report")" = "$want" ]; then
      passed=$((passed + 1))
    else
      fail "close box: the server saw '$(cat "$report" 2>/dev/null)', expected '$want'"
    fi
  fi
  if [ -n "$brick" ]; then
    if [ -n "$server" ]; then w regsvr32 /s /u "$server" || fail "regsvr32 /u $(basename "$server")"; fi
    if w regsvr32 /s "$brick" && w reg query "$brick_key" | grep kelmora-brick.dll >/dev/null; then
      note "registered kelmora-brick.dll"
      # Hosted through the system, the brick shows its face in its own in-place window, which
      # stands in the site's place.
      brick_steps+=("shows:KelmoraControlFace@168,160,73,65")
      run_program "kelmora-brick.dll" drive "$build/win32-brick-screenshot.png"
      w regsvr32 /s /u "$brick" || fail "regsvr32 /u kelmora-brick.dll"
      if w reg query "$brick_key" >/dev/null 2>&1; then fail "kelmora-brick.dll left its class behind"
      else passed=$((passed + 1)); fi
    else
      fail "regsvr32 kelmora-brick.dll"
    fi
  fi
  # A registration of the brick control that names what cannot be loaded: the program says so,
  # naming the class id, the file and the reason, in its box and on standard error, and ends
  # with 1.
  if [ -n "$answer" ]; then
    printf 'This is no DLL.\r\n' >"$work/text-control.dll"
    head -c 4096 /dev/urandom >"$work/noise-control.dll"
    broken=("a missing file|C:\nowhere\kelmora-missing.ocx"
            "a text file|$(w winepath -w "$work/text-control.dll" | tr -d '\r')"
            "random bytes|$(w winepath -w "$work/noise-control.dll" | tr -d '\r')"
            "an empty path|"
            "a DLL that is no control|C:\windows\system32\version.dll")
    for entry in "${broken[@]}"; do
      what=${entry%%|*} file=${entry#*|}
      w reg add "$brick_key" /ve /d "$file" /f >/dev/null 2>&1 || fail "broken registration, $what: reg add"
      (cd "$build" && w "$app") >"$work/app.out" 2>"$work/app.err" &
      pid=$!
      box=$(w "$answer" Kelmora OK | tr -d '\r' || true)
      set +e
      wait "$pid"
      rc=$?
      set -e
      said=$(tr -d '\r' <"$work/app.err" | head -n 1)
      start="The brick control {F1018E83-A196-11CF-B6FA-80D8E6F30000} could not be loaded from \"$file\": "
      reason=${box#"$start"}
      if [ "$rc" -eq 1 ] && [ "$box" != "$reason" ] && [ -n "$reason" ] &&
        [ "$said" = "Kelmora: the window could not be created: $box" ]; then
        passed=$((passed + 1))
        note "broken registration, $what: $reason"
      else
        fail "broken registration, $what: exit code $rc, box '$box', standard error '$said'"
      fi
      w reg delete "${brick_key%\\InprocServer32}" /f >/dev/null 2>&1 || true
    done
  else
    skipped=$((skipped + 1))
    note "SKIPPED: no kel_answer_box.exe in $build"
  fi
  note "program checks took $((SECONDS - started)) s"
  . "$root/scripts/windows-msi-test.sh"
fi

# The zip, from the build above: one folder named after the version with the exe, the text on
# registering a control, and the registrable simulated brick once that is built.
packages=$root/build/packages
mkdir -p "$packages"
rm -f "$packages"/kelmora-*-win32.zip
zip=
if cpack --config "$build/CPackConfig.cmake" -B "$packages" >"$work/cpack.log" 2>&1; then
  zip=$(find "$packages" -maxdepth 1 -name 'kelmora-*-win32.zip' | head -n 1)
fi
if [ -z "$zip" ]; then
  cat "$work/cpack.log"
  fail "cpack made no zip"
else
  folder=$(basename "$zip" .zip)
  want=("$folder/README.txt" "$folder/kelmora.exe")
  brick=$(find "$build" -name kelmora-brick.dll -not -path '*/_CPack_Packages/*' | head -n 1)
  [ -n "$brick" ] && want+=("$folder/kelmora-brick.dll")
  listed=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort)
  expected=$(printf '%s\n' "${want[@]}" | LC_ALL=C sort)
  mkdir "$work/zip"
  (cd "$work/zip" && cmake -E tar xf "$zip")
  text=$work/zip/$folder/README.txt
  if [ "$listed" != "$expected" ]; then
    fail "the zip holds $(echo $listed), expected $(echo $expected)"
  elif ! grep -qF 'C:\Windows\SysWOW64\regsvr32.exe' "$text" || ! grep -q $'\r$' "$text"; then
    fail "the zip's README.txt does not say how to register a control, or lacks CRLF line ends"
  else
    passed=$((passed + 1))
    note "$(basename "$zip"): $(stat -c %s "$zip") bytes, $(echo $listed)"
  fi
fi

note "whole run took $((SECONDS - run_started)) s"
summary="$passed passed, $failed failed"
[ "$skipped" -gt 0 ] && summary+=", $skipped skipped"
note "$summary"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
