#!/usr/bin/env bash
# Installs what is missing, builds the program and packages it in build/packages/: the Debian
# package, or with `windows` the zip of the 32-bit Windows program. The last line it prints is
# the package's path.
# Usage: scripts/package.sh [windows]
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
log=build/package.log
if [ "${1:-}" = windows ]; then
  scripts/install-deps.sh windows
  pattern='kelmora-*-win32.zip'
  build_package() { cmake --preset win32 && cmake --build --preset win32 && cpack --preset win32; }
else
  scripts/install-deps.sh package
  pattern='kelmora_*.deb'
  build_package() { cmake --workflow --preset package; }
fi
# A package made earlier from other sources must not be taken for this one.
find build/packages -maxdepth 1 -name "$pattern" -delete 2>/dev/null || true
echo "package: configuring, building and packaging (log in $log)" >&2
if ! build_package >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
made=$(find build/packages -maxdepth 1 -name "$pattern" | head -n 1)
[ -n "$made" ] || { echo "package: cpack made no $pattern (see $log)" >&2; exit 1; }
echo "$PWD/$made"
