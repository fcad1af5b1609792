#!/usr/bin/env bash
# Extracts the manual page's texts into a catalog template, with po4a.
# Usage: po/man/extract.sh OUT.pot   (the `pot` target writes po/man/kelmora.1.pot with it)
set -euo pipefail
out=${1:?usage: po/man/extract.sh OUT.pot}
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(Kelmora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
rm -f "$out"
# po4a-updatepo makes a template when there is none yet; it says it is deprecated in favour of a
# po4a.conf, which would write into the catalogs itself.
po4a-updatepo --format man --master "$root/packaging/kelmora.1.in" --master-charset UTF-8 \
  --po "$out" --package-name Kelmora --package-version "$version" \
  --copyright-holder "The Kelmora developers" --msgid-bugs-address "The Kelmora developers" \
  | { grep -v 'is deprecated' || true; }
# Locations as the file alone and no date, so that the template changes only with the page.
sed -i -e '/^"POT-Creation-Date: /d' -e "s|^#: $root/|#: |" -e 's/^\(#: [^:]*\):[0-9]*$/\1/' "$out"
