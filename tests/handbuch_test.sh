#!/usr/bin/env bash
# The manual pages as they are installed: groff reads them without a
# warning, lexgrog finds their name lines, and each tells every key the
# program's --help tells. Without groff the test is skipped (status 77).
# Arguments: the build directory, then kavor and kavor-edit.
set -euo pipefail
bau=$1
if ! command -v groff >/dev/null; then
  echo "SKIP: groff fehlt, die Handbuchseiten sind ungeprüft (bash tools/einrichten.sh installiert es)"
  exit 77
fi
fehler=0
falsch() {
  echo "FAIL: $1"
  fehler=1
}

for programm in "$2" "$3"; do
  name=$(basename "$programm")
  seite=$bau/man/$name.1.gz
  warnungen=$(zcat "$seite" | groff -man -ww -z 2>&1) || falsch "$name: groff endet mit Fehler"
  [ -z "$warnungen" ] || falsch "$name: groff warnt: $warnungen"
  if command -v lexgrog >/dev/null; then
    lexgrog "$seite" | grep -qF "\"$name - " || falsch "$name: lexgrog findet den Namen nicht"
  else
    echo "SKIP: lexgrog fehlt (Paket man-db)"
  fi
  # The keys of --help: indented by two, ended by two blanks.
  text=$(zcat "$seite" | groff -man -Tutf8 -P -cbou 2>/dev/null)
  while IFS= read -r taste; do
    grep -qF -- "$taste" <<<"$text" || falsch "$name: die Seite nennt die Taste $taste nicht"
  done < <("$programm" --help | sed -En 's/^  ([^ ]+( [^ ]+)*)  .*/\1/p')
done
[ "$fehler" = 0 ] && echo "ok: Handbuchseiten ohne Warnung, mit allen Tasten"
exit "$fehler"
