#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing.
# Usage: scripts/install-deps.sh [base|test|windows|package|bench]...  (base is always included)
set -euo pipefail

# librsvg2-bin: the build renders the program's icon from its drawing to every size it installs.
# gettext: the build compiles the catalogs (msgfmt), and po/ extracts and checks them; po4a
# makes each language's manual page from its catalog.
# qt6-translations-l10n: Qt's own texts (standard buttons, file dialogs) in the user's language.
base=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
      libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-apps x11-utils imagemagick
      librsvg2-bin gettext po4a qt6-translations-l10n)
# What a screen reader reads is tested through AT-SPI itself: a private session bus (dbus), the
# accessibility bus and its registry (at-spi2-core), and libatspi as the test's reader.
test=(clang libclang-rt-14-dev valgrind dbus at-spi2-core libatspi2.0-dev)
# wixl makes the installer package, msitools' msibuild and msiinfo finish and read it; locales
# has the sources of a German locale, which Wine needs to speak German.
windows=(g++-mingw-w64-i686-posix wine wine32:i386 fonts-wine wixl msitools locales)
# Making the Debian package (dpkg-shlibdeps works out its dependencies, CPack needs `file` to
# find the binaries) and checking it: the validators, xdotool to press "Exit", and man to read the
# installed manual pages as a person does.
package=(dpkg-dev file desktop-file-utils appstream lintian xdotool man-db)
# Measuring: xdotool clicks the window.
bench=(xdotool)

want=("${base[@]}")
for group in "$@"; do
  case "$group" in
    base) ;;
    test) want+=("${test[@]}") ;;
    windows) want+=("${windows[@]}") ;;
    package) want+=("${package[@]}") ;;
    bench) want+=("${bench[@]}") ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120)

for pkg in "${missing[@]}"; do
  if [[ "$pkg" == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
done

echo "Installing missing packages: ${missing[*]}"
"${apt[@]}" update
"${apt[@]}" install --no-install-recommends "${missing[@]}"
