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

# The program's language under Wine: Wine makes the user's interface language of a process from
# the locale it starts in, where the system has that locale (here a German one of our own, through
# LOCPATH, so that no system locale need be generated); the program speaks it where it carries a
# catalog, and English otherwise.
locales=$work/locales
mkdir -p "$locales"
if localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" >"$work/localedef.log" 2>&1; then
  text_tests=$build/tests/platform/text/kel_text_tests.exe
  for session in "de_DE.UTF-8 de" "C.UTF-8 en" "xx_YY.UTF-8 en"; do
    read -r locale expected <<<"$session"
    if (cd "$build" && LOCPATH=$locales LC_ALL= LC_MESSAGES= LANGUAGE= LANG=$locale \
          KEL_EXPECTED_LANGUAGE=$expected w "$text_tests" --gtest_filter='SystemLanguage.*' \
          --gtest_brief=1) 2>&1 | tr -d '\r' >"$work/language.log" &&
       grep -q '^\[  PASSED  \] 1 test' "$work/language.log"; then
      passed=$((passed + 1))
      note "LANG=$locale: the program speaks \"$expected\""
    else
      cat "$work/language.log"
      fail "LANG=$locale under Wine does not make the program speak \"$expected\""
    fi
  done
else
  cat "$work/localedef.log"
  fail "localedef could not make a German locale for Wine"
fi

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
  (cd "$build" &&
    if [ -n "${app_locale:-}" ]; then
      # The German locale made above, for this program alone.
      unset LC_ALL LC_MESSAGES LANGUAGE
      export LOCPATH=$locales LANG=$app_locale
    fi &&
    WINEDEBUG=${app_debug:-$WINEDEBUG} w "$app") >"$work/app.log" 2>&1 &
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
  # The brick's panel beside the window, clear of its buttons, with LOOP running and the readings
  # polled.
  main_steps=("${brick_steps[@]}")
  brick_steps=("click:LOOP" noerror "click:Start Task" noerror "click:Timer an" noerror
               "open:KelmoraSite" "wait:1000" noerror clear)
  run_program "the brick's panel" drive "$build/win32-panel-screenshot.png"
  brick_steps=("${main_steps[@]}")
  run_program "close box" close ""
  # Under the German locale: the panel and the program editor open in German (a caption of each
  # read back) and work, the panel clear of the main window's buttons; their screenshots on the
  # 1024 x 768 screen are the README's. The main window keeps its captions in every language, so
  # the same steps drive it.
  if [ -d "$locales/de_DE.UTF-8" ]; then
    app_locale=de_DE.UTF-8
    brick_steps=("click:LOOP" noerror "click:Start Task" noerror "click:Timer an" noerror
                 "open:KelmoraSite" rest "wait:1000" noerror clear other "button:Kopieren")
    run_program "the brick's panel in German" drive "$build/win32-panel-de-screenshot.png"
    brick_steps=("key:ctrl+E" other "button:Herunterladen" "click:LOOP" "click:Herunterladen"
                 rest "wait:300" noerror)
    run_program "the program editor in German" drive "$build/win32-editor-de-screenshot.png"
    unset app_locale
    brick_steps=("${main_steps[@]}")
  fi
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
      # stands in the site's place, and a double-click on it opens the panel the DLL carries.
      brick_steps+=("shows:KelmoraControlFace@168,160,73,65" "open:KelmoraControlFace" "wait:500"
                    noerror)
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

# The command line, through the same code as on Linux: exit codes and standard error for texts
# with faults and for wrong options, --version as the project's version, and the committed
# example's calls, trace and CSV, compared with what the Linux program makes of it where the
# build has that (build/ci), and otherwise with the files committed beside the example, which
# the Linux tests hold that program to. Names go in as a person types them, relative and with
# umlauts (through Wine's UTF-8 locale); the output comes back byte for byte, LF line ends as
# on Linux. What a console shows is kel_win32_console_tests' part.
cli=$work/cli
cli_rc=
# cli_run <folder> <program> <args...>: its exit code in cli_rc, its output in <folder>/out and
# <folder>/err.
cli_run() {
  local folder=$1 program=$2
  shift 2
  set +e
  if [ "$program" = "$app" ]; then
    (cd "$folder" && LC_ALL=C.UTF-8 w "$program" "$@") >"$folder/out" 2>"$folder/err"
  else
    (cd "$folder" && LC_ALL=C.UTF-8 timeout "$limit" "$program" "$@") >"$folder/out" 2>"$folder/err"
  fi
  cli_rc=$?
  set -e
}
# cli_expect <what> <exit code> <file with the output wanted> <file with the errors wanted>
# <args...>
cli_expect() {
  local what=$1 code=$2 out=$3 err=$4
  shift 4
  cli_run "$cli" "$app" "$@"
  if [ "$cli_rc" -eq "$code" ] && cmp -s "$out" "$cli/out" && cmp -s "$err" "$cli/err"; then
    passed=$((passed + 1))
  else
    fail "command line, $what: exit code $cli_rc (wanted $code), output '$(head -c 400 "$cli/out")'" \
      "(wanted '$(head -c 400 "$out")'), errors '$(head -c 400 "$cli/err")' (wanted" \
      "'$(head -c 400 "$err")')"
  fi
}
# cli_text <file> <text>: the file holds exactly the text.
cli_text() { printf '%s' "$2" >"$1"; }

if [ -z "$app" ]; then
  skipped=$((skipped + 1))
  note "SKIPPED: the command line: no $app_name in $build"
else
  started=$SECONDS
  examples=$root/tests/process/examples
  version=$(sed -n 's/^project(Kelmora VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
  linux=$root/build/ci/app/kelmora
  mkdir -p "$cli/want" "$cli/linux"
  for folder in "$cli" "$cli/linux"; do
    cp "$examples/loop.txt" "$folder/loop.txt"
    cp "$examples/loop.txt" "$folder/Schleife-äü€.txt"
    printf 'repaet 5 times\n  on D\n' >"$folder/Fehler-ß.txt"
  done
  want=$cli/want
  run_args=(--run loop.txt --seconds 12 --csv loop.csv --trace)
  if [ -x "$linux" ] && [ "$("$linux" --version 2>/dev/null)" = "kelmora $version" ]; then
    cli_run "$cli/linux" "$linux" --calls loop.txt && cp "$cli/linux/out" "$want/loop.calls"
    cli_run "$cli/linux" "$linux" "${run_args[@]}" && cp "$cli/linux/out" "$want/loop.trace"
    cp "$cli/linux/loop.csv" "$want/loop.csv"
    cli_run "$cli/linux" "$linux" --help && cp "$cli/linux/out" "$want/help"
    cli_run "$cli/linux" "$linux" --run loop.txt --lines --seconds 6 &&
      cp "$cli/linux/out" "$want/loop.lines"
    cli_run "$cli/linux" "$linux" --run loop.txt --break 6 && cp "$cli/linux/out" "$want/loop.pause"
    note "command line: compared with $linux"
  else
    cp "$examples/loop.calls" "$examples/loop.trace" "$examples/loop.csv" "$examples/loop.lines" \
      "$examples/loop.pause" "$want/"
    note "command line: compared with the files in tests/process/examples (no Linux build)"
  fi
  cli_text "$want/none" ""
  cli_text "$want/version" "kelmora $version"$'\n'
  faults="Fehler-ß.txt:1:1: error: unknown command \"repaet\" (did you mean \"repeat\"?)"$'\n'
  faults+="Fehler-ß.txt:2:6: error: unknown output \"D\": the outputs are A, B and C"$'\n'
  cli_text "$want/faults" "$faults"

  cli_expect "--version" 0 "$want/version" "$want/none" --version
  cli_expect "--check of a sound text" 0 "$want/none" "$want/none" --check loop.txt
  cli_expect "--check with faults" 1 "$want/none" "$want/faults" --check Fehler-ß.txt loop.txt
  cli_expect "--calls" 0 "$want/loop.calls" "$want/none" --calls loop.txt
  cli_expect "--calls of a name with umlauts" 0 "$want/loop.calls" "$want/none" \
    --calls Schleife-äü€.txt
  cli_expect "--calls of a text with faults" 1 "$want/none" "$want/faults" --calls Fehler-ß.txt
  rm -f "$cli/loop.csv"
  cli_expect "--run --csv --trace" 0 "$want/loop.trace" "$want/none" "${run_args[@]}"
  if cmp -s "$want/loop.csv" "$cli/loop.csv"; then passed=$((passed + 1))
  else fail "command line: --run --csv wrote '$(head -c 400 "$cli/loop.csv" 2>&1)'"; fi
  # The debugger's lines and pause, to the millisecond as on Linux.
  cli_expect "--run --lines" 0 "$want/loop.lines" "$want/none" --run loop.txt --lines --seconds 6
  cli_expect "--run --break" 0 "$want/loop.pause" "$want/none" --run loop.txt --break 6
  cli_text "$want/loop-note" "Task 0 ended at 5.000 s and left output B on."$'\n'
  cli_expect "--run into a CSV with an umlaut" 0 "$want/loop-note" "$want/none" \
    --run Schleife-äü€.txt --seconds 12 --csv Zeitverlauf-ß.csv
  if cmp -s "$want/loop.csv" "$cli/Zeitverlauf-ß.csv"; then passed=$((passed + 1))
  else fail "command line: --csv Zeitverlauf-ß.csv: no such file, or not the CSV wanted"; fi
  cli_expect "--run of a text with faults" 1 "$want/none" "$want/faults" \
    --run Fehler-ß.txt --trace --csv never.csv
  if [ -e "$cli/never.csv" ]; then fail "command line: a text with faults wrote its CSV"
  else passed=$((passed + 1)); fi
  # The reason is the system's own words; what comes before it is the program's.
  cli_run "$cli" "$app" --check missing.txt
  if [ "$cli_rc" -eq 1 ] && [ ! -s "$cli/out" ] &&
    grep -qx 'Kelmora: missing\.txt: cannot read it: ..*' "$cli/err"; then
    passed=$((passed + 1))
  else
    fail "command line, a missing file: exit code $cli_rc, errors '$(cat "$cli/err")'"
  fi
  usage=("--frob|Kelmora: unknown option --frob"
         "--calls|Kelmora: --calls takes one program file"
         "--run loop.txt --seconds 0|Kelmora: --seconds takes a number of seconds above 0 and at most 3600, not \"0\""
         "--run loop.txt --fast|Kelmora: unknown option --fast"
         "loop.txt|Kelmora: no option says what to do with loop.txt: --check, --calls or --run"
         "--run loop.txt --csv --trace|Kelmora: --csv needs a file to write, not the option --trace (for a file of that name write ./--trace)")
  for entry in "${usage[@]}"; do
    read -r -a args <<<"${entry%%|*}"
    cli_text "$want/usage" "${entry#*|} (see kelmora --help)"$'\n'
    cli_expect "${entry%%|*}" 2 "$want/none" "$want/usage" "${args[@]}"
  done
  if [ -f "$want/help" ]; then
    cli_expect "--help" 0 "$want/help" "$want/none" --help
  else
    cli_run "$cli" "$app" --help
    if [ "$cli_rc" -eq 0 ] && head -n 1 "$cli/out" | grep -q '^Usage: kelmora ' &&
      grep -q 'Windows too' "$cli/out"; then passed=$((passed + 1))
    else fail "command line, --help: exit code $cli_rc, output '$(head -n 3 "$cli/out")'"; fi
  fi
  # -h is --help, as GNU programs have it.
  cli_run "$cli" "$app" --help && cp "$cli/out" "$cli/help-long"
  cli_expect "-h" 0 "$cli/help-long" "$want/none" -h
  # "-" is standard input for a text, standard output for the CSV; with the CSV there, the trace
  # and the end note step aside to standard error.
  cli_stdin() {
    local input=$1
    shift
    set +e
    (cd "$cli" && LC_ALL=C.UTF-8 w "$app" "$@" <"$input") >"$cli/out" 2>"$cli/err"
    cli_rc=$?
    set -e
  }
  cli_stdin "$cli/loop.txt" --calls -
  if [ "$cli_rc" -eq 0 ] && cmp -s "$want/loop.calls" "$cli/out"; then passed=$((passed + 1))
  else fail "command line, --calls - < loop.txt: exit code $cli_rc, '$(head -c 300 "$cli/out")'"; fi
  cli_stdin "$cli/Fehler-ß.txt" --check -
  if [ "$cli_rc" -eq 1 ] && [ "$(head -n 1 "$cli/err")" = \
    '<stdin>:1:1: error: unknown command "repaet" (did you mean "repeat"?)' ]; then
    passed=$((passed + 1))
  else fail "command line, --check - < Fehler-ß.txt: exit code $cli_rc, '$(cat "$cli/err")'"; fi
  cli_expect "--run --csv - --trace" 0 "$want/loop.csv" "$want/loop.trace" \
    --run loop.txt --seconds 12 --csv - --trace
  # Every task the text describes, in the order of their numbers, or those --task names.
  printf 'task 3\n  on A\ntask 1\n  on B\n' >"$cli/tasks.txt"
  cli_run "$cli" "$app" --run tasks.txt --trace --seconds 1
  if [ "$cli_rc" -eq 0 ] && [ "$(grep -o 'RunTask([0-9])' "$cli/out" | tr '\n' ' ')" = \
    "RunTask(1) RunTask(3) " ] && grep -qx 'Task 3 ended at 0.000 s and left outputs A and B on.' \
    "$cli/out"; then
    passed=$((passed + 1))
  else fail "command line, --run of two tasks: exit code $cli_rc, '$(cat "$cli/out")'"; fi
  cli_run "$cli" "$app" --run tasks.txt --trace --seconds 1 --task 3
  if [ "$cli_rc" -eq 0 ] && [ "$(grep -o 'RunTask([0-9])' "$cli/out" | tr '\n' ' ')" = "RunTask(3) " ]
  then passed=$((passed + 1))
  else fail "command line, --run --task 3: exit code $cli_rc, '$(cat "$cli/out")'"; fi
  # A person's presses, replayed: the same timeline as on Linux.
  printf 'input 1 is touch\nwhile input 1 = 0\n  wait 0.01 s\non A\n' >"$cli/touch.txt"
  printf 'time_ms,signal,value\n1500,touch 1,1\n1600,touch 1,0\n' >"$cli/inputs.csv"
  cli_run "$cli" "$app" --run touch.txt --inputs inputs.csv --seconds 3 --csv -
  if [ "$cli_rc" -eq 0 ] && grep -qx '1510,A on,1' "$cli/out" && grep -qx '1500,input 1,1' "$cli/out"
  then passed=$((passed + 1))
  else fail "command line, --run --inputs: exit code $cli_rc, '$(head -c 600 "$cli/out")'"; fi
  printf '100,touch 4,1\n' >"$cli/bad-inputs.csv"
  cli_text "$want/bad-inputs" "bad-inputs.csv:1: error: input 4 does not exist: inputs are 1 to 3"$'\n'
  cli_expect "--inputs with a bad row" 1 "$want/none" "$want/bad-inputs" \
    --run touch.txt --inputs bad-inputs.csv
  # A CSV that would replace the program text is refused before anything is written.
  cli_text "$want/over-text" "Kelmora: --csv loop.txt is the program text itself, which writing would replace: give another file (see kelmora --help)"$'\n'
  cli_expect "--csv over the program text" 2 "$want/none" "$want/over-text" \
    --run loop.txt --trace --csv loop.txt
  if cmp -s "$examples/loop.txt" "$cli/loop.txt"; then passed=$((passed + 1))
  else fail "command line: --csv over the program text changed it"; fi

  # In German, under a German locale (the one made above): the words after a diagnostic's place,
  # a wrong option and the help in German, as the Linux program says them, and the calls the same
  # bytes as in English.
  if [ -d "$locales/de_DE.UTF-8" ]; then
    cli_german() {
      set +e
      (cd "$cli" && LOCPATH=$locales LC_ALL= LC_MESSAGES= LANGUAGE= LANG=de_DE.UTF-8 \
        w "$app" "$@") >"$cli/out" 2>"$cli/err"
      cli_rc=$?
      set -e
    }
    german="Fehler-ß.txt:1:1: Fehler: unbekannter Befehl \"repaet\" (meinten Sie \"repeat\"?)"$'\n'
    german+="Fehler-ß.txt:2:6: Fehler: unbekannter Ausgang \"D\": die Ausgänge sind A, B und C"$'\n'
    cli_text "$want/german-faults" "$german"
    cli_german --check Fehler-ß.txt loop.txt
    if [ "$cli_rc" -eq 1 ] && cmp -s "$want/german-faults" "$cli/err"; then passed=$((passed + 1))
    else fail "command line in German, --check: exit code $cli_rc, errors '$(cat "$cli/err")'"; fi
    cli_german --frob
    if [ "$cli_rc" -eq 2 ] &&
      [ "$(cat "$cli/err")" = "Kelmora: unbekannte Option --frob (siehe kelmora --help)" ]; then
      passed=$((passed + 1))
    else fail "command line in German, --frob: exit code $cli_rc, errors '$(cat "$cli/err")'"; fi
    cli_german --help
    if [ "$cli_rc" -eq 0 ] && head -n 1 "$cli/out" | grep -q '^Aufruf: kelmora '; then
      passed=$((passed + 1))
    else fail "command line in German, --help: '$(head -n 2 "$cli/out")'"; fi
    cli_german --calls loop.txt
    if [ "$cli_rc" -eq 0 ] && cmp -s "$want/loop.calls" "$cli/out"; then passed=$((passed + 1))
    else fail "command line in German, --calls: not the calls of English"; fi
  fi

  # kelmora.com: what a command prompt runs when a person types "kelmora" (here on the PATH),
  # which runs kelmora.exe, waits for it and ends with its exit code.
  companion=$(dirname "$app")/kelmora.com
  if [ ! -f "$companion" ]; then
    fail "command line: no kelmora.com beside $app_name"
  else
    cli_path=$(w winepath -w "$(dirname "$app")" | tr -d '\r')
    set +e
    (cd "$cli" && LC_ALL=C.UTF-8 WINEPATH="$cli_path" WINEDEBUG=+process \
      w cmd /c kelmora --check Fehler-ß.txt) >"$cli/out" 2>"$cli/err"
    cli_rc=$?
    set -e
    # What the prompt started for "kelmora" (the first start of the run is the prompt's own).
    started_first=$(sed -n 's/.*CreateProcessInternalW app L"\([^"]*\)".*/\1/p' "$cli/err" |
      grep -iv 'cmd\.exe$' | head -n 1 || true)
    grep -v ':trace:' "$cli/err" | tr -d '\r' >"$cli/err-only" || true
    if [ "$cli_rc" -eq 1 ] && [[ "$started_first" == *'\\kelmora.com' ]] &&
      cmp -s "$want/faults" "$cli/err-only"; then
      passed=$((passed + 1))
    else
      fail "command line, \"kelmora --check\" at a prompt: exit code $cli_rc, started" \
        "'$started_first', errors '$(head -c 400 "$cli/err-only")'"
    fi
    set +e
    (cd "$cli" && WINEPATH="$cli_path" w cmd /c kelmora --version) >"$cli/out" 2>"$cli/err"
    cli_rc=$?
    set -e
    if [ "$cli_rc" -eq 0 ] && [ "$(tr -d '\r' <"$cli/out")" = "kelmora $version" ]; then
      passed=$((passed + 1))
    else fail "command line, \"kelmora --version\" at a prompt: exit code $cli_rc, '$(cat "$cli/out")'"; fi
  fi
  note "command line checks took $((SECONDS - started)) s"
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
  want=("$folder/README.txt" "$folder/kelmora.exe" "$folder/kelmora.com")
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
