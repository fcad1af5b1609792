#!/usr/bin/env bash
# Checks the catalogs against the sources, as CI does (the CTest test "catalogs"):
# - every catalog passes msgfmt --check as it is;
# - every text of the sources (extracted afresh) is in every catalog, translated and not fuzzy;
# - every translation has the places of its English, by the marks the sources give (c-format),
#   whatever a catalog says of its own entries;
# - po/kelmora.pot holds the texts of the sources (else: cmake --build ... --target pot).
# Usage: po/check.sh [SCRATCH_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=${1:-$(mktemp -d)}
mkdir -p "$scratch"
failed=0
fail() {
  echo "catalogs: $*" >&2
  failed=1
}

"$here/extract.sh" "$scratch/sources.pot"

if ! msgcmp --use-untranslated "$here/kelmora.pot" "$scratch/sources.pot" >/dev/null 2>&1 ||
   ! msgcmp --use-untranslated "$scratch/sources.pot" "$here/kelmora.pot" >/dev/null 2>&1; then
  fail "po/kelmora.pot does not hold the texts of the sources; make it anew with the target pot"
fi

shopt -s nullglob
catalogs=("$here"/*.po)
[ ${#catalogs[@]} -gt 0 ] || fail "no catalog in po/"
for po in "${catalogs[@]}"; do
  name=$(basename "$po")
  if ! msgfmt --check --output-file=/dev/null "$po"; then
    fail "$name does not pass msgfmt --check"
    continue
  fi
  # The catalog brought up to the sources, taking their marks: what it lacks comes out
  # untranslated, and a place it gets wrong fails msgfmt's check even where the catalog had
  # dropped the mark.
  merged="$scratch/$name"
  msgmerge --quiet --no-fuzzy-matching --no-wrap --output-file="$merged" "$po" "$scratch/sources.pot"
  untranslated=$(msgattrib --untranslated --no-obsolete --no-wrap "$merged" | grep '^msgid ' | grep -v '^msgid ""$' || true)
  [ -z "$untranslated" ] || fail "$name lacks translations of:"$'\n'"$untranslated"
  # msgmerge marks fuzzy what the catalog had fuzzy, and a translation whose places its
  # catalog had not marked and do not match.
  fuzzy=$(msgattrib --only-fuzzy --no-obsolete --no-wrap "$merged" | grep '^msgid ' | grep -v '^msgid ""$' || true)
  [ -z "$fuzzy" ] || fail "$name has fuzzy entries, or places that do not match their English:"$'\n'"$fuzzy"
  msgfmt --check --output-file=/dev/null "$merged" || fail "$name has places that do not match their English"
done

[ "$failed" -eq 0 ] && echo "catalogs: ${#catalogs[@]} checked, all sound"
exit "$failed"
