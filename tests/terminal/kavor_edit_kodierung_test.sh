#!/usr/bin/env bash
# kavor-edit writes the bytes the user meant, typed in a real terminal: in
# a file of ASCII alone "Grüße" is saved as UTF-8, and a line's trailing
# blanks stay through a touch (x, Backspace); in a code page 437 file whose
# bytes would open as UTF-8 once "Γé¼" replaces its ü, F10 asks first and
# U saves UTF-8.
source "$(dirname "$0")/lib.sh"
term_init "$1"

ascii="$TERM_DIR/ascii.txt"
printf 'abc\nZeile  \n' >"$ascii"
term_start ascii.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/78 "' "kein Editor auf Zeile 1, Spalte 1"
term_text "Grüße "
term_keys Down
term_text "x"
term_keys BSpace F10
term_schritt 'term_warte_auf "║gespeichert "' "F10 bestätigt nicht"
term_schritt '[ "$(term_datei_hex "$ascii")" = "$(term_hex "Grüße abc"$'"'"'\n'"'"'"Zeile  "$'"'"'\n'"'"')" ]' \
  "F10 schreibt nicht UTF-8 mit den Leerzeichen am Zeilenende: $(od -c "$ascii")"
term_keys Escape
term_schritt 'term_warte_ende' "Esc beendet das Programm nicht"

cp437="$TERM_DIR/cp437.txt"
printf 'Gr\x81\xe1e\n' >"$cp437"
term_start cp437.txt
term_schritt 'term_warte_auf "║Grüße "' "die Codepage-437-Datei erscheint nicht"
term_keys Right Right Delete Delete
term_text "Γé¼"
term_keys F10
term_schritt 'term_warte_auf "║Würde als UTF-8 gelesen: speichern als (U)TF-8 (C)P437 (Esc) zurück"' \
  "F10 fragt nicht vor dem Speichern"
term_schritt '[ "$(term_datei_hex "$cp437")" = "477281e1650a" ]' \
  "vor der Antwort ist die Datei geändert: $(od -c "$cp437")"
term_keys u
term_schritt 'term_warte_auf "║gespeichert "' "U speichert nicht"
term_schritt '[ "$(term_datei_hex "$cp437")" = "$(term_hex "GrΓé¼e"$'"'"'\n'"'"')" ]' \
  "U schreibt nicht UTF-8: $(od -c "$cp437")"
term_keys Escape
term_schritt 'term_warte_ende' "Esc beendet das Programm nicht"
term_schritt '[ "$(term_status)" = 0 ]' "Exit-Status $(term_status) statt 0"

term_fertig
