#!/usr/bin/env bash
# Installs what is missing, builds the program and packages it in build/packages/: the Debian
# package, or with `windows` the zip and the installer package of the 32-bit Windows program. It
# ends by printing the packages' paths, one a line (the .msi's last).
# Usage: scripts/package.sh [windows]
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
log=build/package.log
if [ "${1:-}" = windows ]; then
  scripts/install-deps.sh windows
  patterns=('kelmora-*-win32.zip' 'kelmora-*-win32.msi')
  build_package() {
    cmake --preset win32 && cmake --build --preset win32 && cpack --preset win32 &&
      cmake --build --preset win32 --target msi
  }
else
  scripts/install-deps.sh package
  patterns=('kelmora_*.deb')
  build_package() { cmake --workflow --preset package; }
fi
# A package made earlier from other sources must not be taken for this one.
for pattern in "${patterns[@]}"; do
  find build/packages -maxdepth 1 -name "$pattern" -delete 2>/dev/null || true
done
echo "package: configuring, building and packaging (log in $log)" >&2
if ! build_package >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
for pattern in "${patterns[@]}"; do
  made=$(find build/packages -maxdepth 1 -name "$pattern" | head -n 1)
  [ -n "$made" ] || { echo "package: no $pattern was made (see $log)" >&2; exit 1; }
  echo "$PWD/$made"
done
