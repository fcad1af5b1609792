#!/usr/bin/env bash
# Checks the catalogs against their sources, as CI does (the CTest test "catalogs"), for the
# program's texts (po/) and the manual page's (po/man/):
# - every catalog passes msgfmt --check as it is;
# - every text of the sources (extracted afresh) is in every catalog, translated and not fuzzy;
# - every translation has the places of its English, by the marks the sources give (c-format),
#   whatever a catalog says of its own entries;
# - the templates hold the texts of the sources (else: cmake --build ... --target pot).
# Usage: po/check.sh [SCRATCH_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=${1:-$(mktemp -d)}
mkdir -p "$scratch"
failed=0
checked=0
fail() {
  echo "catalogs: $*" >&2
  failed=1
}

# check_catalogs DIR TEMPLATE EXTRACTOR: the catalogs DIR/*.po against what EXTRACTOR finds.
check_catalogs() {
  local dir=$1 template=$2 extractor=$3 work fresh po name merged untranslated fuzzy
  work="$scratch/$(basename "$template" .pot)"
  mkdir -p "$work"
  fresh="$work/sources.pot"
  "$extractor" "$fresh"
  if ! msgcmp --use-untranslated "$template" "$fresh" >/dev/null 2>&1 ||
     ! msgcmp --use-untranslated "$fresh" "$template" >/dev/null 2>&1; then
    fail "po/${template#"$here/"} does not hold the texts of the sources; make it anew with the target pot"
  fi
  shopt -s nullglob
  local catalogs=("$dir"/*.po)
  shopt -u nullglob
  [ ${#catalogs[@]} -gt 0 ] || fail "no catalog in po/${dir#"$here/"}"
  for po in "${catalogs[@]}"; do
    name=po/${po#"$here/"}
    checked=$((checked + 1))
    if ! msgfmt --check --output-file=/dev/null "$po"; then
      fail "$name does not pass msgfmt --check"
      continue
    fi
    # The catalog brought up to the sources, taking their marks: what it lacks comes out
    # untranslated, and a place it gets wrong fails msgfmt's check even where the catalog had
    # dropped the mark.
    merged="$work/$(basename "$po")"
    msgmerge --quiet --no-fuzzy-matching --no-wrap --output-file="$merged" "$po" "$fresh"
    untranslated=$(msgattrib --untranslated --no-obsolete --no-wrap "$merged" |
                   grep '^msgid ' | grep -v '^msgid ""$' || true)
    [ -z "$untranslated" ] || fail "$name lacks translations of:"$'\n'"$untranslated"
    # msgmerge marks fuzzy what the catalog had fuzzy, and a translation whose places its
    # catalog had not marked and do not match.
    fuzzy=$(msgattrib --only-fuzzy --no-obsolete --no-wrap "$merged" |
            grep '^msgid ' | grep -v '^msgid ""$' || true)
    [ -z "$fuzzy" ] ||
      fail "$name has fuzzy entries, or places that do not match their English:"$'\n'"$fuzzy"
    msgfmt --check --output-file=/dev/null "$merged" ||
      fail "$name has places that do not match their English"
  done
}

check_catalogs "$here" "$here/kelmora.pot" "$here/extract.sh"
# The manual page's, where its sources are (a tree of the program's texts alone has none).
if [ -f "$here/man/kelmora.1.pot" ]; then
  check_catalogs "$here/man" "$here/man/kelmora.1.pot" "$here/man/extract.sh"
fi

[ "$failed" -eq 0 ] && echo "catalogs: $checked checked, all sound"
exit "$failed"
