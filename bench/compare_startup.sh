#!/usr/bin/env bash
# Whole-program comparison of Kelmora against a bare Qt 6 window with the same widgets
# (bench/bare_window): time from process start to the first painted window under Xvfb and under
# the offscreen platform, peak RSS, and CPU used over 30 s of polling with "Timer an".
#
# Both programs are measured by the same code: bench/bare_window/measure_launch starts each one,
# reads CLOCK_MONOTONIC in the forked child right before execve and collects the child's rusage;
# the probe plugin (first_paint_probe.cpp, loaded by Qt through QT_QPA_GENERIC_PLUGINS) notes the
# first paint, clicks "Timer an" (objectName Button7) and quits. Neither program holds measuring
# code. Runs alternate A B A B after discarded warm-up runs. A benchmark, not a test: goals are
# reported, not enforced; the exit code is non-zero only when a run fails.
#
# Usage: bench/compare_startup.sh [--quick] [options]
#   --quick             3 start-up runs each, 1 CPU run of 5 s each (a smoke run, not figures)
#   --preset NAME       CMake preset whose build is measured (default dev)
#   --build-dir DIR     build there instead of build/<preset> (configured like dev if new)
#   --other PATH|bare   second program (default <build>/app/kelmora); "bare" compares the bare
#                       window with itself, which shows the noise of the set-up
#   --other-args "..."  arguments for the second program
#   --bare-args "..."   arguments for the bare window (e.g. --changing)
#   --runs N            start-up runs per program and platform (default 20)
#   --cpu-runs N        polling runs per program (default 3)
#   --cpu-seconds S     length of one polling run (default 30)
#   --platforms "..."   Qt platforms for start-up and RSS (default "xcb offscreen")
#   --cpu-platforms "..."  Qt platforms for the polling runs (default "xcb")
#   --pin CPUS          run both programs under taskset -c CPUS (steadier on a busy machine)
#   --out DIR           raw figures and program logs (default <build>/bench/compare_startup)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=dev build_dir="" other="" other_args="" bare_args="" out=""
runs=20 cpu_runs=3 cpu_seconds=30 warmups=2
platforms="xcb offscreen" cpu_platforms="xcb" pin=""

die() { echo "compare_startup: $*" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) runs=3 cpu_runs=1 cpu_seconds=5 warmups=1 ;;
    --preset) preset=${2:?}; shift ;;
    --build-dir) build_dir=${2:?}; shift ;;
    --other) other=${2:?}; shift ;;
    --other-args) other_args=$2; shift ;;
    --bare-args) bare_args=$2; shift ;;
    --runs) runs=${2:?}; shift ;;
    --cpu-runs) cpu_runs=${2:?}; shift ;;
    --cpu-seconds) cpu_seconds=${2:?}; shift ;;
    --platforms) platforms=$2; shift ;;
    --cpu-platforms) cpu_platforms=$2; shift ;;
    --pin) pin=${2:?}; shift ;;
    --out) out=${2:?}; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown option $1 (see --help)" ;;
  esac
  shift
done

# --- build -----------------------------------------------------------------------------------
if [ -z "$build_dir" ]; then
  build_dir=$root/build/$preset
  [ -f "$build_dir/CMakeCache.txt" ] || (cd "$root" && cmake --preset "$preset")
elif [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=(bare_window kelmeasure measure_launch)
if [ -z "$other" ]; then
  other=$build_dir/app/kelmora
  targets+=(kelmora)
fi
cmake --build "$build_dir" --target "${targets[@]}" ||
  die "build failed; '--other bare' measures the bare window alone, '--other PATH' a given binary"

tools=$build_dir/bench/bare_window
bare=$tools/bare_window
launch=$tools/measure_launch
[ "$other" = bare ] && other=$bare
[ -x "$other" ] || die "no program at $other"
name_a=bare
name_b=$(basename "$other")
[ "$other" = "$bare" ] && name_b=bare2

out=${out:-$build_dir/bench/compare_startup}
mkdir -p "$out"
raw=$out/raw.txt
: > "$raw"
: > "$out/warmup.txt"
: > "$out/$name_a.log"
: > "$out/$name_b.log"

# --- environment both programs share --------------------------------------------------------
xvfb_pid="" runtime_dir=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$runtime_dir" ] && rm -rf "$runtime_dir"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

runtime_dir=$(mktemp -d /tmp/kel-bench-runtime.XXXXXX)  # mode 0700, as Qt wants it
export XDG_RUNTIME_DIR=$runtime_dir

display=${DISPLAY:-}
if [[ " $platforms $cpu_platforms " == *" xcb "* ]] && [ -z "$display" ]; then
  command -v Xvfb >/dev/null || die "Xvfb is missing (scripts/install-deps.sh installs it)"
  fifo=$runtime_dir/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 10 number <"$fifo" || die "Xvfb did not start (see $out/xvfb.log)"
  display=:$number
  echo "Started Xvfb on $display"
fi

# run_one MODE WHO PLATFORM LAUNCHER-OPTIONS...: one run; its line goes to the raw file, that of a
# warm-up run to warmup.txt.
run_one() {
  local mode=$1 who=$2 platform=$3
  shift 3
  local program=$bare args=$bare_args
  if [ "$who" = b ]; then program=$other args=$other_args; fi
  local name=$name_a
  [ "$who" = b ] && name=$name_b
  local -a env_cmd=(env -u DISPLAY QT_QPA_PLATFORM=offscreen)
  [ "$platform" = xcb ] && env_cmd=(env DISPLAY="$display" QT_QPA_PLATFORM=xcb)
  [ -n "$pin" ] && env_cmd=(taskset -c "$pin" "${env_cmd[@]}")
  local line
  # shellcheck disable=SC2086  # program arguments are split on purpose
  if ! line=$("${env_cmd[@]}" "$launch" --plugin-dir "$tools/plugins" "$@" -- "$program" $args \
              2>>"$out/$name.log"); then
    die "run of $name on $platform failed: ${line:-no output} (log: $out/$name.log)"
  fi
  local sink=$raw
  [ "$mode" = warm ] && sink=$out/warmup.txt
  echo "mode=$mode who=$name platform=$platform $line" >>"$sink"
}

# --- runs ------------------------------------------------------------------------------------
echo "A: $bare $bare_args"
echo "B: $other $other_args"
[ -n "$pin" ] && echo "Both pinned to CPUs $pin"
for platform in $platforms; do
  echo "Start-up on $platform: $warmups warm-up and $runs measured runs each, alternating"
  for ((i = 0; i < warmups; i++)); do
    run_one warm a "$platform" --quit; run_one warm b "$platform" --quit
  done
  for ((i = 0; i < runs; i++)); do
    run_one start a "$platform" --quit; run_one start b "$platform" --quit
  done
done
for platform in $cpu_platforms; do
  echo "Polling on $platform: $cpu_runs runs of ${cpu_seconds} s each, alternating"
  for ((i = 0; i < cpu_runs; i++)); do
    for who in a b; do
      run_one poll "$who" "$platform" --click Button7 --run-ms $((cpu_seconds * 1000)) \
        --timeout-s $((cpu_seconds + 30))
    done
  done
done

# --- report ----------------------------------------------------------------------------------
# Per metric and platform: median [min..max] of each program, the ratio of the medians (judged
# against the goal) and the median of the ratios of neighbouring runs, which load drifting on a
# shared machine disturbs less.
awk -v a="$name_a" -v b="$name_b" -v secs="$cpu_seconds" '
function field(key,   i, kv) {
  for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == key) return kv[2] }
  return "NA"
}
function add(metric, platform, who, value,   key, n) {
  if (value == "NA") return
  key = metric SUBSEP platform
  n = ++count[key, who]; vals[key, who, n] = value + 0
  if (!(key in seen)) { seen[key] = 1; order[++nkeys] = key }
}
function sorted(arr, n,   i, j, t) {
  for (i = 2; i <= n; i++) {
    t = arr[i]
    for (j = i - 1; j >= 1 && arr[j] > t; j--) arr[j + 1] = arr[j]
    arr[j + 1] = t
  }
}
function median(arr, n) { return n % 2 ? arr[(n + 1) / 2] : (arr[n / 2] + arr[n / 2 + 1]) / 2 }
function summary(key, who,   arr, n, i) {
  n = count[key, who]
  if (n == 0) { med[who] = "NA"; return "-" }
  for (i = 1; i <= n; i++) arr[i] = vals[key, who, i]
  sorted(arr, n)
  med[who] = median(arr, n)
  return sprintf("%8.2f [%7.2f..%7.2f] n=%d", med[who], arr[1], arr[n], n)
}
function paired(key,   arr, n, i) {
  n = count[key, a] < count[key, b] ? count[key, a] : count[key, b]
  for (i = 1; i <= n; i++) {
    if (vals[key, a, i] <= 0) return "     -"
    arr[i] = vals[key, b, i] / vals[key, a, i]
  }
  if (n == 0) return "     -"
  sorted(arr, n)
  return sprintf("%6.3f", median(arr, n))
}
{
  who = field("who"); platform = field("platform")
  if (field("mode") == "poll") {
    cpu = field("poll_cpu_us"); wall = field("poll_wall_ns")
    # Scaled to exactly secs seconds: the run ends a little late, never early.
    if (cpu != "NA" && wall > 0)
      add("polling CPU ms per " secs " s", platform, who, cpu / 1000 * secs * 1e9 / wall)
    add("peak RSS MiB after polling", platform, who, field("maxrss_kb") / 1024)
    # A 200 ms timer wakes the GUI thread five times a second; far fewer means polling was off.
    wake = field("poll_wakeups")
    add("GUI thread wake-ups per " secs " s", platform, who, wake)
    if (wake != "NA" && wake < secs * 5 * 0.8)
      warn = warn sprintf("warning: %s on %s woke only %d times in %d s: was polling on?\n",
                          who, platform, wake, secs)
    if (field("windows") != 1)
      warn = warn sprintf("warning: %s on %s ended polling with %s windows open (an error box?)\n",
                          who, platform, field("windows"))
  } else {
    add("start-up to first paint ms", platform, who, field("startup_ns") / 1e6)
    cpu = field("startup_cpu_us")
    add("CPU until first paint ms", platform, who, cpu == "NA" ? "NA" : cpu / 1000)
    add("peak RSS MiB (start-up run)", platform, who, field("maxrss_kb") / 1024)
  }
}
END {
  goal["start-up to first paint ms"] = 1.10
  goal["peak RSS MiB (start-up run)"] = 1.10
  goal["polling CPU ms per " secs " s"] = 1.20
  printf "%-30s %-9s %-37s %-37s %6s %6s %s\n",
         "median [min..max]", "platform", a, b, "ratio", "paired", "goal"
  for (k = 1; k <= nkeys; k++) {
    key = order[k]; split(key, part, SUBSEP)
    sa = summary(key, a); sb = summary(key, b)
    ratio = "     -"
    if (med[a] != "NA" && med[b] != "NA" && med[a] > 0) ratio = sprintf("%6.3f", med[b] / med[a])
    verdict = ""
    if ((part[1] in goal) && ratio !~ /-/)
      verdict = sprintf("<= %.2f %s", goal[part[1]],
                        (ratio + 0 <= goal[part[1]]) ? "met" : "MISSED")
    printf "%-30s %-9s %-37s %-37s %s %s %s\n",
           part[1], part[2], sa, sb, ratio, paired(key), verdict
  }
  printf "%s", warn
}' "$raw" | tee "$out/summary.txt"
echo "ratio = $name_b/$name_a of the medians; paired = median of the run-by-run ratios"
echo "Raw figures: $raw; program output: $out/$name_a.log, $out/$name_b.log"
