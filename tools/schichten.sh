#!/usr/bin/env bash
# Checks the include rules of the layers: a file includes only its own
# folder and the folders below it, the terminal library only in the
# terminfo module, and main/ only in main/, the tests and the benchmarks. The
# test helpers in tests/hilfe (included as "hilfe/…") are a layer of their
# own below the tests, the benchmarks and the fuzz targets, which include
# nothing else of one another. Prints every include that breaks a rule;
# exit 1 if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layers from the ground up; a folder may include its rank and below.
declare -A rang=([platform]=0 [zustand]=1 [util]=2 [text]=3 [editor]=4
                 [main]=5 [fileedit]=5 [examples]=5 [tests/hilfe]=6
                 [tests]=7 [bench]=7 [fuzz]=7 [man]=7)
terminfo_datei=platform/terminfo.cpp
fehler=0

# The layer of a file or an include: tests/hilfe for the test helpers,
# else the first folder of its path.
schicht() {
  case $1 in
    hilfe/* | tests/hilfe/*) echo tests/hilfe ;;
    *) echo "${1%%/*}" ;;
  esac
}

melde() {
  echo "$1: $2"
  fehler=1
}

while IFS= read -r datei; do
  ordner=$(schicht "$datei")
  [ -n "${rang[$ordner]+x}" ] || continue
  while IFS= read -r zeile; do
    ziel=$(sed -E 's/^#include [<"]([^>"]*)[>"].*/\1/' <<<"$zeile")
    case $ziel in
      curses.h | ncurses*.h | ncursesw/* | term.h | terminfo.h)
        [ "$datei" = "$terminfo_datei" ] || melde "$datei" "terminal library outside $terminfo_datei: $ziel"
        continue ;;
    esac
    [[ $zeile == *'"'* ]] || continue
    zielordner=$(schicht "$ziel")
    [ -n "${rang[$zielordner]+x}" ] || continue
    if [ "$zielordner" != "$ordner" ] && [ "${rang[$zielordner]}" -ge "${rang[$ordner]}" ]; then
      melde "$datei" "includes $ziel from a layer above or beside it"
    fi
  done < <(grep -E '^#include [<"]' "$datei" || true)
done < <(for o in "${!rang[@]}"; do [[ $o != */* && -d $o ]] && find "$o" -name '*.cpp' -o -name '*.h'; done)

exit $fehler
