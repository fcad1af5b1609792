#!/usr/bin/env bash
# The soak test at full length: random events and injected faults against the window with the
# simulated brick. CI runs the same test with its default count.
# Usage: scripts/soak.sh [--asan] [events, default 100000] [seed, default a fresh one]
# The seed is printed; the same seed and count replay the same run.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
if [ "${1:-}" = "--asan" ]; then
  preset=asan
  shift
fi
events=${1:-100000}
seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}

scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target kel_soak_tests

echo "soak: replay with scripts/soak.sh $([ "$preset" = asan ] && echo '--asan ')$events $seed"
KEL_SOAK_SEED=$seed KEL_SOAK_EVENTS=$events build/"$preset"/tests/soak/kel_soak_tests --gtest_brief=1
