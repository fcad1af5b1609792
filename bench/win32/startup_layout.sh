#!/usr/bin/env bash
# Makes cmake/win32_startup_layout.ld anew: the list of the sections of code the Windows program
# and kelmora-brick.dll run from their start until their window is closed, which their links put
# together (kel_startup_layout in cmake/ProjectDefaults.cmake). Run it when the start-up has
# changed; --check tells whether it has: it leaves the list as it is, names the code a start runs
# that the list does not, and fails when there is any.
#
# Both starts are run under callgrind as bench/win32/callgrind_startup.sh runs them (measured by
# measure_launch_win32.exe, with the built-in brick and with the DLL registered), recording the
# address of every instruction the program's process runs; the link maps beside the binaries tell
# which input section each address lies in. The list names them in the order of their place in
# the binary. Sections the list names that a link no longer has are left out by that link, so a
# list made for the exe and the DLL together serves both.
#
# Usage: bench/win32/startup_layout.sh [--check] [--out DIR]   (profiles in DIR, default
#   build/win32/bench/startup_layout)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/xvfb.sh"
. "$root/scripts/wine-prefix.sh"
build=$root/build/win32
layout=$root/cmake/win32_startup_layout.ld
out="" check=false
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=true ;;
    --out) out=${2:?}; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "startup_layout: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/install-deps.sh" windows test
[ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset win32 >/dev/null)
cmake --build "$build" --target kelmora kelmora-brick measure_launch_win32
exe_map=$build/app/kelmora.map
dll_map=$build/brick_dll/kelmora-brick.map

out=${out:-$build/bench/startup_layout}
bin=$out/bin
rm -rf "$out"
mkdir -p "$bin"
# Stripped, as they are shipped and measured: the debugging sections move no code, and an image
# that carries them is too large for Wine to load under valgrind.
for binary in app/kelmora.exe brick_dll/kelmora-brick.dll bench/win32/measure_launch_win32.exe; do
  i686-w64-mingw32-strip -o "$bin/$(basename "$binary")" "$build/$binary"
done

xvfb_pid=
cleanup() {
  local rc=$?
  set +e
  remove_wine_prefix
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  start_xvfb "$out" || { echo "startup_layout: Xvfb did not start" >&2; exit 1; }
fi
make_wine_prefix "$out" || { echo "startup_layout: the Wine prefix could not be made" >&2; exit 1; }

# Numbers in hexadecimal as the tools print them (with or without 0x), for awk.
hex_awk='
  function hex(s,   n, i) {
    n = 0
    s = tolower(s)
    sub(/^0x/, "", s)
    for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
    return n
  }'

# addresses <log> <profile>...: "exe <address>" and "dll <address>" for every instruction the
# profiles record in the exe's and the DLL's code, at the addresses the images ask to be loaded
# at; <log> has Wine's word of where it loaded them (under valgrind the DLL may be moved). The
# images are modules valgrind cannot name; positions in the profiles are either absolute
# (0x...) or relative to the line before (+n, -n, *).
addresses() {
  local log=$1
  shift
  awk -v exe_image="$exe_image" -v dll_image="$dll_image" "$hex_awk"'
    BEGIN { exe_at = hex(exe_image); dll_at = -1; span = 32 * 1024 * 1024 }
    FILENAME == ARGV[1] {
      at = $(NF - 1)
      sub(/:$/, "", at)
      if ($0 ~ /Loaded .*kelmora\.exe" at /) exe_at = hex(at)
      if ($0 ~ /Loaded .*kelmora-brick\.dll" at /) dll_at = hex(at)
      next
    }
    /^c?ob=/ {
      id = $1
      sub(/^c?ob=/, "", id)
      if (NF > 1) name[id] = $2
      if ($1 ~ /^ob=/) unnamed = name[id] == "???"
      next
    }
    /^(0x|\+|-|\*)/ {
      if ($1 ~ /^0x/) at = hex($1)
      else if ($1 ~ /^\+/) at += substr($1, 2)
      else if ($1 ~ /^-/) at -= substr($1, 2)
      if (!unnamed) next
      if (at >= exe_at && at < exe_at + span) print "exe", at - exe_at + hex(exe_image)
      else if (dll_at >= 0 && at >= dll_at && at < dll_at + span)
        print "dll", at - dll_at + hex(dll_image)
    }' "$log" "$@"
}

# run <phase>: the addresses of one start, from the program's profiles, one for each time its
# loop asked for a message, the last one ending as the window closes; what runs after that is
# left out.
run() {
  local dir=$out/$1
  mkdir -p "$dir"
  (cd "$bin" && WINEDEBUG=+loaddll timeout 600 valgrind --tool=callgrind --trace-children=yes \
    --trace-children-skip-by-arg='*explorer*' --dump-before=NtUserGetMessage --dump-instr=yes \
    --callgrind-out-file="$dir/callgrind.%p" wine measure_launch_win32.exe Kelmora kelmora.exe \
    >"$dir/valgrind.log" 2>&1) || { echo "startup_layout: the run of $1 failed" >&2; exit 1; }
  local first
  for first in "$dir"/callgrind.*.1; do
    if grep -q "^cmd: .*wine kelmora.exe\$" "$first"; then
      addresses "$dir/valgrind.log" "${first%.1}".[0-9]*
      return 0
    fi
  done
  echo "startup_layout: no start of kelmora.exe was recorded (see $dir)" >&2
  exit 1
}

# touched <map>: the input sections of <map>'s code that the addresses on standard input lie in,
# as patterns of a linker script.
touched() {
  awk -v map="$1" "$hex_awk"'
    # A section of a file from an archive is named by both, one compiled without a section of
    # its own for each function by its file.
    function pattern(section, file,   archive, member) {
      if (section != ".text") return "*(" section ")"
      if (match(file, /\([^()]*\)$/)) {
        member = substr(file, RSTART + 1, RLENGTH - 2)
        archive = substr(file, 1, RSTART - 1)
        sub(/.*\//, "", archive)
        return "*" archive ":" member "(" section ")"
      }
      sub(/.*\//, "", file)
      return "*" file "(" section ")"
    }
    BEGIN {
      while ((getline line < map) > 0) {
        if (line ~ /^\.(text|startup)[ \t]/ || line ~ /^\.(text|startup)$/) { code = 1; continue }
        if (line ~ /^\./) code = 0
        if (!code) continue
        n = split(line, f, /[ \t]+/)
        if (line ~ /^ [^ \t*][^ \t]*$/) { pending = f[2]; continue }
        if (line ~ /^ [^ \t*]+[ \t]+0x/ && f[4] != "") { sec = f[2]; a = f[3]; z = f[4]; file = f[5] }
        else if (line ~ /^[ \t]+0x[0-9a-f]+[ \t]+0x[0-9a-f]+[ \t]+[^ \t]/ && pending != "") {
          sec = pending; a = f[2]; z = f[3]; file = f[4]
        } else continue
        pending = ""
        if (hex(z) == 0) continue
        count++
        start[count] = hex(a); end[count] = hex(a) + hex(z); name[count] = pattern(sec, file)
      }
      i = 1
    }
    {
      while (i <= count && end[i] <= $1) i++
      if (i <= count && start[i] <= $1 && !(name[i] in seen)) { seen[name[i]] = 1; print name[i] }
    }' 
}

image_base() { i686-w64-mingw32-objdump -p "$1" | awk '$1 == "ImageBase" { print $2 }'; }
exe_image=$(image_base "$bin/kelmora.exe")
dll_image=$(image_base "$bin/kelmora-brick.dll")
run built-in >"$out/addresses"
timeout 120 wine regsvr32 /s "$bin/kelmora-brick.dll"
run dll >>"$out/addresses"
timeout 120 wine regsvr32 /s /u "$bin/kelmora-brick.dll"
for image in exe dll; do
  awk -v image=$image '$1 == image { print $2 }' "$out/addresses" | sort -n -u >"$out/$image.addresses"
done
(touched "$exe_map" <"$out/exe.addresses"; touched "$dll_map" <"$out/dll.addresses") | awk '!seen[$0]++' \
  >"$out/sections"
[ -s "$out/sections" ] || { echo "startup_layout: no code of the program was recorded" >&2; exit 1; }

if $check; then
  # What runs and is not named lies amid the code no start runs: each such place may cost the
  # working set a window of its own. Names the list has that no start runs cost nothing.
  sed -n 's/^    \(\*.*\)$/\1/p' "$layout" | sort -u >"$out/listed"
  sort -u "$out/sections" | comm -23 - "$out/listed" >"$out/missing"
  if [ -s "$out/missing" ]; then
    echo "startup_layout: $(wc -l <"$out/missing") sections a start runs are not in $layout:" >&2
    sed 's/^/  /' "$out/missing" >&2
    echo "startup_layout: make it anew with bench/win32/startup_layout.sh" >&2
    exit 1
  fi
  echo "startup_layout: every section a start runs is in $layout"
  exit 0
fi

{
  cat <<'EOF'
/* What the Windows program and kelmora-brick.dll run from their start until their window is
   closed lies together: under Wine every page of an image a start touches brings the part of
   the image around it into the working set (64 KiB around it, or the whole large page of the
   file's cache it lies in), so a start should touch few such parts.

   .startup: the code a start runs, after the rest of the code. Made by
   bench/win32/startup_layout.sh from a recorded start; a link leaves out the names it does not
   have.
   .except: the tables only a thrown exception reads, taken from the end of the code, where they
   kept the list of static constructors every start reads amid code no start runs.

   Used by kel_startup_layout (cmake/ProjectDefaults.cmake). */
SECTIONS
{
  .startup BLOCK(__section_alignment__) :
  {
EOF
  sed 's/^/    /' "$out/sections"
  cat <<'EOF'
  }
  .except BLOCK(__section_alignment__) (READONLY) :
  {
    KEEP (*(.gcc_except_table))
  }
}
INSERT AFTER .text;
EOF
} >"$layout"
echo "startup_layout: $(wc -l <"$out/sections") sections named in $layout"
