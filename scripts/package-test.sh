#!/usr/bin/env bash
# The Debian package as a user meets it: made by scripts/package.sh and checked by lintian;
# installed with apt (which brings its dependencies) and its desktop entry and metadata
# validated where they landed; the installed program started under Xvfb, its window seen and
# "Exit" pressed, which must end it with 0; then purged, with nothing left behind.
#
# It installs into the running system, so it needs root (or sudo), and it will not touch a
# kelmora that is already installed. It prints what each checker said; the last line reads
# "package: N passed, M failed" and it exits non-zero when anything failed.
#
# Usage: scripts/package-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(scripts/package.sh | tail -n 1)
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120)
app_title=Kelmora
app_size=544x375
# "Exit" (Button5) spans left 40, top 288, 75 x 25 of the client area; press its middle.
exit_x=77 exit_y=300

passed=0 failed=0
note() { printf 'package: %s\n' "$*"; }
pass() { passed=$((passed + 1)); note "ok: $*"; }
fail() { failed=$((failed + 1)); note "FAILED: $*"; }
# "installed", "config-files" (removed, not purged) or "not-installed".
state() { dpkg-query -W -f='${db:Status-Status}' kelmora 2>/dev/null || echo not-installed; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-package.XXXXXX")
xvfb_pid= app_pid= we_installed=
cleanup() {
  local rc=$?
  set +e
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if [ -n "$we_installed" ] && [ "$(state)" != not-installed ]; then
    note "removing the package left installed by the failed run"
    "${apt[@]}" purge kelmora >/dev/null 2>&1
  fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$(state)" != not-installed ]; then
  note "kelmora is already on this system ($(state)); this test installs and purges it, so it" \
    "leaves an existing one alone. Remove it first (apt-get purge kelmora)."
  exit 1
fi

# What the package holds: its files, and its folders, which may belong to other packages too.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/contents"
grep -v '/$' "$work/contents" >"$work/files"
grep '/$' "$work/contents" | sed 's|/$||' >"$work/dirs"
desktop_file=$(grep '^/usr/share/applications/.*\.desktop$' "$work/files")
metainfo=$(grep '^/usr/share/metainfo/.*\.xml$' "$work/files")
program=$(grep -x '/usr/bin/kelmora' "$work/files")

note "$(basename "$deb"): $(stat -c %s "$deb") bytes, $(wc -l <"$work/files") files"
dpkg-deb -I "$deb" | sed -n 's/^ \(Installed-Size\|Depends\): /  \1: /p'

# lintian complains about running as root; that is the test's business, not the package's.
note "lintian:"
set +e
lintian --display-info --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' |
  sed 's/^/  /'
rc=${PIPESTATUS[0]}
set -e
if [ "$rc" -eq 0 ]; then pass "lintian reports no error"; else fail "lintian reports errors"; fi

# Every folder the package touches, listed one level deep, or marked absent: compared after the
# purge, this shows anything the package, its scripts or the triggers it set off left behind.
snapshot() {
  while IFS= read -r dir; do
    if [ -d "$dir" ]; then find "$dir" -mindepth 1 -maxdepth 1 | sort; else echo "absent $dir"; fi
  done <"$work/dirs"
}
snapshot >"$work/before"
while IFS= read -r file; do
  if [ -e "$file" ]; then
    note "$file already exists and belongs to something else; not installing over it"
    exit 1
  fi
done <"$work/files"

we_installed=1
if "${apt[@]}" install --no-install-recommends "$deb" >"$work/install.log" 2>&1 &&
  [ "$(state)" = installed ]; then
  pass "apt installed the package with its dependencies"
else
  cat "$work/install.log"
  fail "the package did not install"
  note "$passed passed, $failed failed"
  exit 1
fi
missing=0
while IFS= read -r file; do [ -e "$file" ] || missing=$((missing + 1)); done <"$work/files"
# dpkg -L lists the folders too, and "/." for the root.
listed() { dpkg -L kelmora | grep -vxFf "$work/dirs" | grep -vx '/\.' | sort; }
if [ "$missing" -eq 0 ] && cmp -s <(sort "$work/files") <(listed); then
  pass "every file of the package is installed and dpkg lists exactly those"
else
  fail "$missing files of the package are missing, or dpkg -L lists others"
fi
# The manual pages as a person reads them: man kelmora in English, man -L de kelmora in German.
if man -L en kelmora 2>/dev/null | grep -q '^DESCRIPTION' &&
  man -L de kelmora 2>/dev/null | grep -q '^BESCHREIBUNG' &&
  grep -qx /usr/share/man/de/man1/kelmora.1.gz "$work/files"; then
  pass "man kelmora is English and man -L de kelmora German"
else
  fail "the manual pages are not where man finds them (man -L de kelmora)"
fi

# checked <what> <command>...: runs a checker, shows what it printed, and counts the outcome.
checked() {
  local what=$1 rc
  shift
  note "$*:"
  set +e
  "$@" 2>&1 | sed 's/^/  /'
  rc=${PIPESTATUS[0]}
  set -e
  if [ "$rc" -eq 0 ]; then pass "$what"; else fail "$what (exit code $rc)"; fi
}
checked "desktop-file-validate passes" desktop-file-validate "$desktop_file"
checked "appstreamcli validate passes" appstreamcli validate --no-net --no-color "$metainfo"

# The installed program on a virtual display of its own; -displayfd lets Xvfb pick a free one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$work/display")"
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$app_pid" \
  --name "^$app_title\$" 2>/dev/null | head -n 1 || true)
if [ -n "$window" ]; then
  info=$(xwininfo -id "$window")
  size="$(sed -n 's/^ *Width: //p' <<<"$info")x$(sed -n 's/^ *Height: //p' <<<"$info")"
  if grep -q 'Map State: IsViewable' <<<"$info" && [ "$size" = "$app_size" ]; then
    pass "$program shows its window \"$app_title\", $size"
  else
    fail "the window \"$app_title\" is $size and $(sed -n 's/^ *Map State: //p' <<<"$info")"
  fi
  # Desktops tie the window to its menu entry by its class, which the entry names, and show the
  # icon the window carries: the program's own, rendered from the same drawing.
  wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
  entry_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
  if [ -n "$wm_class" ] && [ "$wm_class" = "$entry_class" ]; then
    pass "the window's class is the entry's StartupWMClass, $wm_class"
  else
    fail "the window's class is '$wm_class', the entry's StartupWMClass '$entry_class'"
  fi
  icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' ||
    true)
  if [ -n "$icons" ]; then pass "the window carries the icon: $icons"; else
    fail "the window carries no icon"
  fi
  xdotool mousemove --window "$window" "$exit_x" "$exit_y" click 1
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
else
  fail "$program showed no window \"$app_title\" within 20 s"
fi
if kill -0 "$app_pid" 2>/dev/null; then
  fail "$program is still running 10 s after \"Exit\""
  kill "$app_pid"
fi
set +e
wait "$app_pid"
rc=$?
set -e
app_pid=
if [ "$rc" -eq 0 ]; then pass "\"Exit\" ended the program with 0"; else
  fail "the program ended with $rc"
  cat "$work/app.log"
fi

if "${apt[@]}" purge kelmora >"$work/purge.log" 2>&1 && [ "$(state)" = not-installed ]; then
  pass "apt purged the package"
else
  cat "$work/purge.log"
  fail "the package did not purge"
fi
left=$(while IFS= read -r file; do [ -e "$file" ] && echo "$file"; done <"$work/files" || true)
snapshot >"$work/after"
if [ -z "$left" ] && cmp -s "$work/before" "$work/after"; then
  pass "nothing is left behind: the folders it touched list as before"
else
  [ -n "$left" ] && note "left behind: $left"
  diff "$work/before" "$work/after" | sed 's/^/  /' || true
  fail "the purge left something behind"
fi

note "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
