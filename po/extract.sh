#!/usr/bin/env bash
# Extracts every text of the program's own from the sources into a catalog template.
# Usage: po/extract.sh OUT.pot   (the `pot` target writes po/kelmora.pot with it)
# The keywords are the lookups of platform/text/translate.h and the sentences of
# platform/error/message.h; a text of a place marks a value with %s or %N$s (c-format).
set -euo pipefail
out=${1:?usage: po/extract.sh OUT.pot}
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(Kelmora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cd "$root"
# The program's folders; tests and benchmarks say nothing to a user.
folders=()
for folder in app brick brick_dll debugger editor engine language panel platform simulator; do
  [ -d "$folder" ] && folders+=("$folder")
done
find "${folders[@]}" -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$out.files"
trap 'rm -f "$out.files"' EXIT
xgettext --language=C++ --from-code=UTF-8 --files-from="$out.files" --output="$out" \
  --keyword= --keyword=tr:1 --keyword=trc:1c,2 --keyword=trn:1,2 --keyword=trcn:1c,2,3 --keyword=marked:1 \
  --keyword=Message:1 --keyword=counted:1,2 \
  --flag=format:1:c-format --flag=Message:1:c-format \
  --flag=counted:1:c-format --flag=counted:2:c-format \
  --add-comments=TRANSLATORS: --add-location=file --sort-by-file --no-wrap \
  --package-name=Kelmora --package-version="$version" \
  --copyright-holder="The Kelmora developers" --msgid-bugs-address="The Kelmora developers"
# The date of making says nothing about the texts and would change the file on every run.
sed -i '/^"POT-Creation-Date: /d' "$out"
