#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake --preset ci
cmake --build --preset ci
# As many tests at once as this machine has cores (CTEST_PARALLEL_LEVEL, if set, says otherwise).
ctest --preset ci -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
