#!/usr/bin/env bash
# Checks the include rules of the layers: a file includes only its own
# folder and the folders below it, the terminal library only in the
# terminfo module, and main/ only in main/, the tests and the benchmarks.
# Prints every include that breaks a rule; exit 1 if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layers from the ground up; a folder may include its rank and below.
declare -A rang=([platform]=0 [zustand]=1 [util]=2 [text]=3 [editor]=4
                 [main]=5 [fileedit]=5 [examples]=5 [man]=6 [tests]=6 [bench]=6 [fuzz]=6)
terminfo_datei=platform/terminfo.cpp
fehler=0

melde() {
  echo "$1: $2"
  fehler=1
}

while IFS= read -r datei; do
  ordner=${datei%%/*}
  [ -n "${rang[$ordner]+x}" ] || continue
  while IFS= read -r zeile; do
    ziel=$(sed -E 's/^#include [<"]([^>"]*)[>"].*/\1/' <<<"$zeile")
    case $ziel in
      curses.h | ncurses*.h | ncursesw/* | term.h | terminfo.h)
        [ "$datei" = "$terminfo_datei" ] || melde "$datei" "terminal library outside $terminfo_datei: $ziel"
        continue ;;
    esac
    [[ $zeile == *'"'* ]] || continue
    zielordner=${ziel%%/*}
    [ -n "${rang[$zielordner]+x}" ] || continue
    if [ "$zielordner" != "$ordner" ] && [ "${rang[$zielordner]}" -ge "${rang[$ordner]}" ]; then
      melde "$datei" "includes $ziel from a layer above or beside it"
    fi
  done < <(grep -E '^#include [<"]' "$datei" || true)
done < <(for o in "${!rang[@]}"; do [ -d "$o" ] && find "$o" -name '*.cpp' -o -name '*.h'; done)

exit $fehler
