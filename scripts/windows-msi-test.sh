# The installer package under Wine; sourced by scripts/windows-test.sh once the program's own
# runs are over, in its prefix and with its helpers and counters (w, note, fail, passed,
# run_program, brick_steps, build, work, root, server, brick).
#
# It makes the package with the `msi` target and a second one with a higher version, reads their
# tables, and then, silently unless said otherwise: installs it and looks at the files, the
# brick's class, the shortcut and the entry under installed programs, runs the installed program,
# and removes it, which must leave nothing, as must an installation that fails; does the same
# with another server registered under the class first, which must stay as it was and be the
# control the installed program hosts; installs it as a double-click does, through its pages
# (cancelled first, then installed), the higher version over it, and it again over that, which
# must be refused.

msi_class='HKCR\CLSID\{F1018E83-A196-11CF-B6FA-80D8E6F30000}'
msi_folder='C:\Program Files\Kelmora'
msi_unix_folder=$WINEPREFIX/drive_c/Program\ Files/Kelmora
msi_uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
msi_publisher='The Kelmora developers'
msi_downgrade='A newer version of Kelmora is already installed. Remove it first to install this older one.'
# msiexec ends a failed installation with 1603, but Wine hands the shell only an exit code's low
# byte.
msi_failed=$((1603 & 255))
answer=$(find "$build" -name kel_answer_box.exe | head -n 1)

# The class's keys and values as reg prints them, or nothing when it is not registered.
# (reg says that it found nothing on standard output.)
msi_class_dump() {
  local dump
  if dump=$(w reg query "$msi_class" /s 2>/dev/null); then printf '%s' "$dump" | tr -d '\r'; fi
}

msi_property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }

# The product code as Windows Installer packs it in its own keys: the first three groups
# reversed, the other bytes with their two digits swapped.
msi_packed() {
  local g=${1//[\{\}-]/} packed i
  packed=$(rev <<<"${g:0:8}")$(rev <<<"${g:8:4}")$(rev <<<"${g:12:4}")
  for ((i = 16; i < 32; i += 2)); do packed+=${g:i+1:1}${g:i:1}; done
  printf '%s' "$packed"
}

# msi_run <what> <exit code wanted> msiexec-arguments...: silently (/qn); the verbose log goes to
# $work/msi.log.
msi_run() {
  local what=$1 want=$2 rc
  shift 2
  set +e
  w msiexec "$@" /qn /l*v "$(w winepath -w "$work/msi.log" | tr -d '\r')"
  rc=$?
  set -e
  if [ "$rc" -eq "$want" ]; then
    passed=$((passed + 1))
  else
    fail "$what: msiexec $* ended with $rc, expected $want"
    tr -d '\r' <"$work/msi.log" | grep -a -i 'error\|return value 3' | head -n 20 || true
  fi
  return 0
}

# msi_pages <what> <exit code wanted> <first page's button> <what the last page says>: msiexec /i
# with its full interface, as a double-click starts it; the first page's button pressed as a
# person presses it, then the last page read and closed with Finish. A screenshot of a last page
# that says it is done lands in $build/win32-msi-screenshot.png.
msi_pages() {
  local what=$1 want=$2 button=$3 said rc
  w msiexec /i "$winmsi" /l*v "$(w winepath -w "$work/msi.log" | tr -d '\r')" >/dev/null 2>&1 &
  msi_pid=$!
  w "$answer" "Kelmora Setup" "$button" >/dev/null || fail "$what: no first page with $button"
  # The last page, once it is up: read, pictured and closed.
  said=$(w "$answer" "Kelmora Setup" "&Finish" --leave | tr -d '\r' || true)
  [ "$want" -eq 0 ] && import -window root "$build/win32-msi-screenshot.png" 2>/dev/null
  w "$answer" "Kelmora Setup" "&Finish" >/dev/null || fail "$what: no Finish on the last page"
  set +e
  wait "$msi_pid"
  rc=$?
  set -e
  if [ "$said" = "$4" ] && [ "$rc" -eq $((want & 255)) ]; then
    passed=$((passed + 1))
  else
    fail "$what: the last page said '$said' and msiexec ended with $rc, expected '$4' and $want"
  fi
}

# msi_installed <what> <product code> <version> <class dump wanted>
msi_installed() {
  local what=$1 code=$2 version=$3 want=$4 entry menu icon
  if [ -s "$msi_unix_folder/kelmora.exe" ] && [ -s "$msi_unix_folder/kelmora.com" ] &&
    [ -s "$msi_unix_folder/kelmora-brick.dll" ]; then
    passed=$((passed + 1))
  else
    fail "$what: kelmora.exe, kelmora.com and kelmora-brick.dll are not all in $msi_folder"
  fi
  if [ "$(msi_class_dump)" = "$want" ]; then passed=$((passed + 1))
  else fail "$what: the class reads"$'\n'"$(msi_class_dump)"$'\n'"expected"$'\n'"$want"; fi
  # Wine gives a per-machine package the user's own Start menu as ProgramMenuFolder (Windows
  # gives it the one of all users): look where this installation was told to put it.
  menu=$(tr -d '\r' <"$work/msi.log" | sed -n 's/^Property(S): ProgramMenuFolder = //p' | head -n 1)
  menu=$(w winepath -u "$menu" 2>/dev/null | tr -d '\r')
  # The link holds its target as 8-bit text and its icon's path as UTF-16. (No grep -q after a
  # pipe: closing it early would make pipefail report a failure.)
  if [ -n "$menu" ] && [ -f "$menu/Kelmora.lnk" ] &&
    strings "$menu/Kelmora.lnk" | grep -xF "$msi_folder\\kelmora.exe" >/dev/null &&
    strings -el "$menu/Kelmora.lnk" |
    grep -F "C:\\windows\\Installer\\$code\\kelmora.ico" >/dev/null; then
    passed=$((passed + 1))
  else
    fail "$what: no Kelmora.lnk to $msi_folder\\kelmora.exe with the product's icon in '$menu'"
  fi
  # The icon comes from the product's key under HKCR\Installer\Products, where only a
  # per-machine installation keeps it.
  entry=$(w reg query "$msi_uninstall\\$code" 2>/dev/null | tr -d '\r' || true)
  icon=$(w reg query "HKCR\\Installer\\Products\\$(msi_packed "$code")" /v ProductIcon 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *ProductIcon *REG_SZ *//p' || true)
  if grep -qx " *DisplayName *REG_SZ *Kelmora" <<<"$entry" &&
    grep -qx " *DisplayVersion *REG_SZ *$version" <<<"$entry" &&
    grep -qx " *Publisher *REG_SZ *$msi_publisher" <<<"$entry" &&
    [ -n "$icon" ] && [ -s "$(w winepath -u "$icon" | tr -d '\r')" ]; then
    passed=$((passed + 1))
  else
    fail "$what: installed programs shows no Kelmora $version by $msi_publisher with its icon"
    printf '%s\nProductIcon: %s\n' "$entry" "$icon"
  fi
}

# What of Kelmora the prefix holds besides the installation: taken before the first install.
msi_traces() {
  { find "$WINEPREFIX/drive_c" -iname '*kelmora*'; ls "$WINEPREFIX/drive_c/windows/Installer"; } \
    2>/dev/null | LC_ALL=C sort || true
}

# msi_removed <what> <product code> <class dump wanted>
msi_removed() {
  local what=$1 code=$2 want=$3 left
  left=$(LC_ALL=C comm -13 <(printf '%s\n' "$msi_baseline") <(msi_traces) | tr '\n' ' ')
  w reg query "$msi_uninstall\\$code" >/dev/null 2>&1 && left+=" $msi_uninstall\\$code"
  w reg query "HKCR\\Installer\\Products\\$(msi_packed "$code")" >/dev/null 2>&1 &&
    left+=" the product's key"
  if [ -z "$left" ]; then passed=$((passed + 1)); else fail "$what: left $left"; fi
  if [ "$(msi_class_dump)" = "$want" ]; then passed=$((passed + 1))
  else fail "$what: the class reads"$'\n'"$(msi_class_dump)"$'\n'"expected"$'\n'"$want"; fi
}

msi_started=$SECONDS
version=$(sed -n 's/^project(Kelmora VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
higher=${version%.*}.$((${version##*.} + 1))
msi=$root/build/packages/kelmora-$version-win32.msi
msi2=$work/kelmora-$higher-win32.msi
rm -f "$msi"
if ! cmake --build "$build" --target msi >"$work/msi-build.log" 2>&1 ||
  ! cmake -DKEL_MSI_SETTINGS="$build/packaging/msi-settings.cmake" -DKEL_MSI_VERSION="$higher" \
    -DKEL_MSI_DIR="$work" -P "$root/packaging/msi.cmake" >>"$work/msi-build.log" 2>&1 ||
  [ ! -f "$msi" ] || [ ! -f "$msi2" ]; then
  cat "$work/msi-build.log"
  fail "making the installer packages"
elif [ -z "$brick" ]; then
  skipped=$((skipped + 1))
  note "SKIPPED: the installer package's tests, as there is no kelmora-brick.dll"
else
  note "$(basename "$msi"): $(stat -c %s "$msi") bytes"
  # Tables: the class comes from the Registry table, never from a DLL that registers itself, and
  # the package carries the project's one version.
  if msiinfo tables "$msi" | tr -d '\r' | grep -x SelfReg >/dev/null &&
    [ -n "$(msiinfo export "$msi" SelfReg | tail -n +4)" ]; then
    fail "the package has SelfReg rows"
  else
    passed=$((passed + 1))
  fi
  # The pages a double-click shows, and when they come.
  pages=$(msiinfo export "$msi" Dialog | tr -d '\r' | tail -n +4 | cut -f 1 | LC_ALL=C sort | tr '\n' ' ')
  shown=$(msiinfo export "$msi" InstallUISequence | tr -d '\r' | grep '^Kel' | cut -f 1,3 | LC_ALL=C sort |
    tr '\t\n' '@ ')
  if [ "$pages" = "KelCancelled KelDone KelFailed KelProgress KelWelcome " ] &&
    [ "$shown" = "KelCancelled@-2 KelDone@-1 KelFailed@-3 KelProgress@1299 KelWelcome@1297 " ] &&
    msiinfo export "$msi" EventMapping | tr -d '\r' | grep -x $'KelProgress\tProgressBar\tSetProgress\tProgress' >/dev/null; then
    passed=$((passed + 1))
  else
    fail "the package's pages are '$pages', shown at '$shown'"
  fi
  if [ "$(msi_property "$msi" ProductVersion)" = "$version" ] &&
    [ "$(msi_property "$msi2" ProductVersion)" = "$higher" ] &&
    [ "$(msi_property "$msi" UpgradeCode)" = "$(msi_property "$msi2" UpgradeCode)" ] &&
    [ "$(msi_property "$msi" ProductCode)" != "$(msi_property "$msi2" ProductCode)" ]; then
    passed=$((passed + 1))
  else
    fail "the packages' versions, upgrade codes and product codes are not $version and $higher, one and two"
  fi
  code=$(msi_property "$msi" ProductCode)
  code2=$(msi_property "$msi2" ProductCode)
  winmsi=$(w winepath -w "$msi" | tr -d '\r')
  winmsi2=$(w winepath -w "$msi2" | tr -d '\r')

  # What the DLL's own registration writes is what the package must write, at the installed path.
  before=$(msi_class_dump)
  [ -n "$before" ] && fail "the brick's class is there before the package runs:"$'\n'"$before"
  if w regsvr32 /s "$brick"; then
    built=$(w winepath -w "$brick" | tr -d '\r')
    ours=$(msi_class_dump)
    ours=${ours//"$built"/"$msi_folder\\kelmora-brick.dll"}
    w regsvr32 /s /u "$brick" || fail "regsvr32 /u kelmora-brick.dll"
  else
    fail "regsvr32 kelmora-brick.dll"
    ours=
  fi
  msi_baseline=$(msi_traces)

  msi_run "install" 0 /i "$winmsi"
  msi_installed "installed" "$code" "$version" "$ours"
  # The installed program hosts the installed DLL: the link check answers, the DLL's face shows
  # in place and opens the brick's panel, and the loader took the DLL from Program Files.
  app_saved=$app app="$msi_unix_folder/kelmora.exe"
  steps_saved=("${brick_steps[@]}")
  brick_steps=("click:Verbindung?" "button:OK" noerror "shows:KelmoraControlFace@168,160,73,65"
               "open:KelmoraControlFace" noerror)
  app_debug=+loaddll run_program "installed kelmora.exe" drive ""
  if grep -qiF 'Loaded L"C:\\Program Files\\Kelmora\\kelmora-brick.dll"' "$work/app.log"; then
    passed=$((passed + 1))
  else
    fail "installed kelmora.exe did not load $msi_folder\\kelmora-brick.dll"
    grep -i 'kelmora-brick' "$work/app.log" || true
  fi
  app=$app_saved brick_steps=("${steps_saved[@]}")
  # Typed at a prompt with the installation on the PATH, "kelmora" is the installed kelmora.com,
  # which waits for the installed kelmora.exe and passes its exit code on.
  set +e
  said=$(WINEPATH="$msi_folder" w cmd /c kelmora --version 2>/dev/null | tr -d '\r')
  rc=$?
  set -e
  if [ "$rc" -eq 0 ] && [ "$said" = "kelmora $version" ]; then passed=$((passed + 1))
  else fail "installed kelmora.com: \"kelmora --version\" ended with $rc and said '$said'"; fi
  msi_run "uninstall" 0 /x "$winmsi"
  msi_removed "uninstalled" "$code" ""

  # An installation that fails at its very end (here: a copy of the package with an error
  # action before InstallFinalize, after the class and everything else are scheduled) leaves
  # nothing, not even the class.
  broken=$work/kelmora-broken.msi
  cp "$msi" "$broken"
  if msibuild "$broken" \
    -q "INSERT INTO CustomAction (Action, Type, Target) VALUES ('Broken', 19, 'Broken on purpose.')" \
    -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('Broken', 6590)"; then
    msi_run "a failing install" "$msi_failed" /i "$(w winepath -w "$broken" | tr -d '\r')"
    msi_removed "after a failing install" "$code" ""
  else
    fail "making a failing copy of the package"
  fi

  # Another maker's control owns the class: the package installs its files around it.
  if [ -n "$server" ] && w regsvr32 /s "$server"; then
    theirs=$(msi_class_dump)
    msi_run "install over another control" 0 /i "$winmsi"
    msi_installed "installed over another control" "$code" "$version" "$theirs"
    # The installed program hosts that control: its "Exit" reaches the server as CloseLink.
    report=$work/server-report.txt
    rm -f "$report"
    KEL_TEST_SERVER_REPORT=$(w winepath -w "$report" | tr -d '\r')
    export KEL_TEST_SERVER_REPORT
    app_saved=$app app="$msi_unix_folder/kelmora.exe"
    run_program "installed kelmora.exe with another control" exit ""
    app=$app_saved
    unset KEL_TEST_SERVER_REPORT
    if [ -f "$report" ] && grep -F ' calls=85() ' "$report" >/dev/null; then
      passed=$((passed + 1))
    else
      fail "installed kelmora.exe did not host the other control: '$(cat "$report" 2>/dev/null)'"
    fi
    msi_run "uninstall beside another control" 0 /x "$winmsi"
    msi_removed "uninstalled beside another control" "$code" "$theirs"
    w regsvr32 /s /u "$server" || fail "regsvr32 /u $(basename "$server")"
  else
    fail "registering $(basename "${server:-kel_test_server.dll}") as another control"
  fi

  # As a double-click does, with the full interface: the package's own pages. Cancelled on the
  # first, it changes nothing and says so; installed, its last page says it is done.
  msi_pages "cancelled on the first page" 1602 Cancel \
    "Nothing was changed"$'\n'"Setup of Kelmora $version was cancelled before it changed anything: this computer is as it was."
  msi_removed "after the cancelled install" "$code" ""
  msi_pages "installed with the full interface" 0 "&Install" \
    "Kelmora $version is installed"$'\n'"Kelmora is installed in $msi_folder\\ for every user of this computer. Start it from the Start menu: Kelmora. Installed programs in the settings removes it again."
  msi_installed "installed with the full interface" "$code" "$version" "$ours"

  # A newer version replaces the installed one; the older one is refused over it.
  msi_run "upgrade to $higher" 0 /i "$winmsi2"
  msi_installed "upgraded to $higher" "$code2" "$higher" "$ours"
  if w reg query "$msi_uninstall\\$code" >/dev/null 2>&1; then
    fail "after the upgrade, $version is still under installed programs"
  else
    passed=$((passed + 1))
  fi
  msi_run "downgrade to $version" "$msi_failed" /i "$winmsi"
  if w reg query "$msi_uninstall\\$code2" >/dev/null 2>&1 &&
    ! w reg query "$msi_uninstall\\$code" >/dev/null 2>&1; then
    passed=$((passed + 1))
  else
    fail "the refused downgrade did not leave $higher installed alone"
  fi
  # Silently, Wine's msiexec neither shows nor logs the refusal's text; with its basic interface,
  # as a person meets it, it shows the text in a box that Wine titles "Install Failed".
  w msiexec /i "$winmsi" /qb >/dev/null 2>&1 &
  msi_pid=$!
  said=$(w "$answer" "Install Failed" OK | tr -d '\r' || true)
  set +e
  wait "$msi_pid"
  rc=$?
  set -e
  if [ "$said" = "$msi_downgrade" ] && [ "$rc" -eq "$msi_failed" ]; then
    passed=$((passed + 1))
  else
    fail "the downgrade with a window said '$said' and ended with $rc, expected '$msi_downgrade' and $msi_failed"
  fi
  msi_run "uninstall $higher" 0 /x "$winmsi2"
  msi_removed "uninstalled $higher" "$code2" ""
  note "installer package checks took $((SECONDS - msi_started)) s"
fi
