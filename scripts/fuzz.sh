#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them for a while.
# Usage: scripts/fuzz.sh [-t|--target NAME] [-j|--workers N] [seconds per target, default 60]
#   --target NAME  runs only that target (bstr, control_data, invoke, program_text, variant); default: each
#   --workers N    runs N fuzzing processes side by side on the target's corpus (default 1)
# Kept inputs in tests/fuzz/corpus/<target>/ seed each run; new finds go to build/fuzz/finds/.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

usage() { sed -n '2,6s/^# \{0,1\}//p' "$0" >&2; exit 2; }
only=
workers=1
seconds=60
while [ $# -gt 0 ]; do
  case $1 in
    -t | --target) [ $# -ge 2 ] || usage; only=$2; shift 2 ;;
    -j | --workers) [ $# -ge 2 ] || usage; workers=$2; shift 2 ;;
    -h | --help) usage ;;
    -*) echo "fuzz: unknown option $1" >&2; usage ;;
    *) seconds=$1; shift ;;
  esac
done
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: seconds must be a positive number" >&2; exit 2; }
[[ "$workers" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: workers must be a positive number" >&2; exit 2; }

scripts/install-deps.sh test
cmake --preset fuzz >/dev/null
mapfile -t targets < <(cmake --build --preset fuzz --target help | sed -n 's/^\([a-z_]*_fuzzer\):.*/\1/p')
if [ -n "$only" ]; then
  if [[ " ${targets[*]} " != *" ${only}_fuzzer "* ]]; then
    echo "fuzz: no target '$only'; there are: $(printf '%s ' "${targets[@]%_fuzzer}")" >&2
    exit 2
  fi
  targets=("${only}_fuzzer")
fi
cmake --build --preset fuzz --target "${targets[@]}"

root=$PWD
status=0
for target in "${targets[@]}"; do
  name=${target%_fuzzer}
  work=$root/build/fuzz/corpus/$name
  finds=$root/build/fuzz/finds/$name
  logs=$root/build/fuzz/logs/$name
  mkdir -p "$work" "$finds" "$logs"
  rm -f "$logs"/*.log
  cp -n tests/fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  log=$root/build/fuzz/$name.log
  # A single input that runs for seconds counts as a hang.
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$finds/")
  # Side by side, every worker writes its own fuzz-<n>.log where it runs and they share the corpus.
  [ "$workers" -gt 1 ] && options+=(-jobs="$workers" -workers="$workers")
  if (cd "$logs" && "$root/build/fuzz/tests/fuzz/$target" "${options[@]}" "$work") >"$log" 2>&1; then
    result=clean
  else
    result="FOUND A FAULT (see $log, $logs and $finds)"
    status=1
  fi
  worker_logs=("$logs"/fuzz-*.log)
  # One worker reports in $log; several each in their own log, and the counts add up.
  execs=$(cat "$log" "${worker_logs[@]}" | sed -n 's/^stat::number_of_executed_units: *//p' |
    awk '{ n += $1 } END { if (NR) print n }')
  echo "fuzz $name: ${execs:-?} executions in ${seconds}s with $workers worker(s), $result"
done
exit "$status"
