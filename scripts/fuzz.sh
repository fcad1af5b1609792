#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
# Kept inputs in tests/fuzz/corpus/<target>/ seed each run; new finds go to build/fuzz/finds/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh test
cmake --preset fuzz >/dev/null
mapfile -t targets < <(cmake --build --preset fuzz --target help | sed -n 's/^\([a-z_]*_fuzzer\):.*/\1/p')
cmake --build --preset fuzz --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  name=${target%_fuzzer}
  work=build/fuzz/corpus/$name
  finds=build/fuzz/finds/$name
  mkdir -p "$work" "$finds"
  cp -n tests/fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  log=build/fuzz/$name.log
  # A single input that runs for seconds counts as a hang.
  if build/fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$finds/" "$work" >"$log" 2>&1; then
    result=clean
  else
    result="FOUND A FAULT (see $log and $finds)"
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "fuzz $name: ${execs:-?} executions in ${seconds}s, $result"
done
exit "$status"
