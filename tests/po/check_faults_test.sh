#!/usr/bin/env bash
# po/check.sh finds each fault of a catalog a translator or a developer can make: a small tree of
# sources and catalogs, sound at first, then damaged one way at a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0

make_tree() {
  local tree=$1
  rm -rf "$tree"
  mkdir -p "$tree/po" "$tree/platform"
  cp "$root/po/extract.sh" "$root/po/check.sh" "$tree/po/"
  echo 'project(Kelmora VERSION 1.2.3 LANGUAGES CXX)' > "$tree/CMakeLists.txt"
  cat > "$tree/platform/texts.cpp" <<'CPP'
void texts(int n) {
  tr("Pause");
  format(tr("Task %1$s of program %2$s"), 1, 2);
  trn("%1$s pass", "%1$s passes", n);
}
CPP
  "$tree/po/extract.sh" "$tree/po/kelmora.pot"
  cat > "$tree/po/de.po" <<'PO'
msgid ""
msgstr ""
"Project-Id-Version: Kelmora 1.2.3\n"
"PO-Revision-Date: 2027-01-04 12:00+0000\n"
"Last-Translator: The Kelmora developers\n"
"Language-Team: German\n"
"Language: de\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "Pause"
msgstr "Anhalten"

#, c-format
msgid "Task %1$s of program %2$s"
msgstr "Task %1$s von Programm %2$s"

#, c-format
msgid "%1$s pass"
msgid_plural "%1$s passes"
msgstr[0] "%1$s Durchlauf"
msgstr[1] "%1$s Durchläufe"
PO
}

# expect NAME WANT(pass|fail) TEXT: the check's verdict on the tree, and the words it must say.
expect() {
  local name=$1 want=$2 words=$3 out status=0
  out=$("$scratch/tree/po/check.sh" "$scratch/work" 2>&1) || status=$?
  if { [ "$want" = pass ] && [ $status -eq 0 ]; } || { [ "$want" = fail ] && [ $status -ne 0 ]; }; then
    if grep -qF -- "$words" <<<"$out"; then
      passed=$((passed + 1))
      return
    fi
  fi
  failed=$((failed + 1))
  echo "FAILED: $name (wanted $want saying \"$words\", exit $status):" >&2
  echo "$out" >&2
}

tree=$scratch/tree
make_tree "$tree"
expect "a sound tree" pass "1 checked, all sound"

make_tree "$tree"
sed -i 's/tr("Pause");/tr("Pause"); tr("Resume");/' "$tree/platform/texts.cpp"
"$tree/po/extract.sh" "$tree/po/kelmora.pot"
expect "a new text of the sources" fail 'lacks translations of:'

make_tree "$tree"
sed -i 's/tr("Pause");/tr("Pause"); tr("Resume");/' "$tree/platform/texts.cpp"
expect "a template older than the sources" fail "po/kelmora.pot does not hold the texts"

make_tree "$tree"
sed -i 's/^msgid "Pause"/#, fuzzy\nmsgid "Pause"/' "$tree/po/de.po"
expect "a fuzzy entry" fail "has fuzzy entries"

make_tree "$tree"
sed -i 's/^msgstr "Anhalten"/msgstr ""/' "$tree/po/de.po"
expect "an untranslated entry" fail 'msgid "Pause"'

make_tree "$tree"
sed -i 's/Programm %2\$s"/Programm %3$s"/' "$tree/po/de.po"
expect "a place that does not match" fail "does not pass msgfmt --check"

make_tree "$tree"
# The same, with the mark dropped from the catalog so that msgfmt alone would not look.
sed -i 's/Programm %2\$s"/Programm %3$s"/' "$tree/po/de.po"
sed -i '0,/^#, c-format$/{/^#, c-format$/d}' "$tree/po/de.po"
expect "a wrong place without its mark" fail 'msgid "Task %1$s of program %2$s"'

make_tree "$tree"
sed -i 's/^msgstr "Anhalten"/msgstr "Anhalten/' "$tree/po/de.po"
expect "a broken catalog" fail "does not pass msgfmt --check"

echo "catalog checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
