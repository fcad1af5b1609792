#!/usr/bin/env bash
# Installs what is missing, builds the program and makes its Debian package in build/packages/.
# The last line it prints is the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package
# A package made earlier from other sources must not be taken for this one.
rm -f build/packages/kelmora_*.deb
mkdir -p build
echo "package: configuring, building and packaging (log in build/package.log)" >&2
cmake --workflow --preset package >build/package.log 2>&1 || { cat build/package.log >&2; exit 1; }
deb=$(find build/packages -maxdepth 1 -name 'kelmora_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "package: cpack made no .deb (see build/package.log)" >&2; exit 1; }
echo "$PWD/$deb"
