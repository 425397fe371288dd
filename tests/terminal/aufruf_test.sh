#!/usr/bin/env bash
# The command line: --help shows the usage (--version the name and version)
# on standard output and ends with status 0, without needing a terminal;
# any other argument ends with status 2 and a German message on standard error that lets no control code
# through. And an "ed.doc" that is no regular file (a FIFO nobody writes
# to) does not hold up the start: the editor opens on one empty line.
source "$(dirname "$0")/lib.sh"
term_init "$1"

# Runs the binary without a terminal; sets status, aus and fehler.
aufruf() {
  "$TERM_BIN" "$@" </dev/null >"$TERM_DIR/aus" 2>"$TERM_DIR/fehler"
  status=$?
  aus=$(cat "$TERM_DIR/aus")
  fehler=$(cat "$TERM_DIR/fehler")
}

aufruf --help
pruefe '[ "$status" = 0 ]' "--help: Status $status statt 0"
for text in "Aufruf: kavor [--help | --version]" '"ed.doc"' "Esc " "Strg-K C" "Strg-Z" "Exit-Status: 0" \
  "2 bei einem falschen Aufruf"; do
  pruefe 'grep -qF -- "$text" "$TERM_DIR/aus"' "--help zeigt nicht: $text"
done
pruefe '[ -z "$fehler" ]' "--help schreibt auf stderr: $fehler"
pruefe '[ "$(wc -L <"$TERM_DIR/aus")" -le 80 ]' "--help: Zeilen breiter als 80"

aufruf --version
pruefe '[ "$status" = 0 ] && [ "$aus" = "kavor $(sed -n "s/^project(kavor VERSION \([0-9.]*\) .*/\1/p" "$(dirname "$0")/../../CMakeLists.txt")" ]' \
  "--version: Status $status, Ausgabe $aus"

for argumente in "--bla" "-h" "--help x" "x --help" "--version x" "--"; do
  # shellcheck disable=SC2086  # the words are the arguments
  aufruf $argumente
  erstes=${argumente%% *}
  [ "$erstes" = "--help" ] && erstes=${argumente#--help }
  [ "$erstes" = "--version" ] && erstes=${argumente#--version }
  pruefe '[ "$status" = 2 ]' "$argumente: Status $status statt 2"
  pruefe '[ "$fehler" = "kavor: unbekanntes Argument \"$erstes\" (kavor --help zeigt den Aufruf)" ]' \
    "$argumente: Meldung \"$fehler\""
  pruefe '[ -z "$aus" ]' "$argumente: Ausgabe auf stdout"
done

aufruf "$(printf '\033]0;x\007\033[2J')"
pruefe '[ "$status" = 2 ]' "Steuerzeichen im Argument: Status $status statt 2"
pruefe '! grep -q "$(printf "[\001-\011\013-\037\177]")" "$TERM_DIR/fehler"' \
  "ein Steuerzeichen des Arguments erreicht stderr"

# "ed.doc" is a FIFO without a writer: opening it must not wait.
mkfifo "$TERM_DIR/ed.doc"
term_start
pruefe 'term_warte_auf KAVOR' "kein Intro"
term_keys Space
pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/78 "' "der Editor öffnet nicht"
term_keys Escape
pruefe 'term_warte_ende' "Esc beendet das Programm nicht"
pruefe '[ "$(term_status)" = 0 ]' "Status $(term_status) statt 0"
term_fertig
