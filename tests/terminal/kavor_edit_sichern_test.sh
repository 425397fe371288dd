#!/usr/bin/env bash
# kavor-edit's save in a real terminal when another program has written to
# the file since it was read: F10 asks, N writes nothing, J writes; then
# Alt-F10 saves under another name, which is from then on in the frame.
source "$(dirname "$0")/lib.sh"
term_init "$1"

datei="$TERM_DIR/text.txt"
printf 'abc\n' >"$datei"

term_start text.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/78 "' "kein Editor auf Zeile 1, Spalte 1"
term_text "x"
printf 'fremd\n' >>"$datei"

term_keys F10
term_schritt 'term_warte_auf "Die Datei wurde inzwischen geändert. Überschreiben? (J)a (N)ein"' \
  "F10 fragt nicht vor einer fremden Änderung"
term_keys n
term_schritt 'term_warte_weg "inzwischen geändert"' "N schließt die Frage nicht"
term_schritt '[ "$(term_datei_hex "$datei")" = "$(term_hex "abc"$'"'"'\n'"'"'"fremd"$'"'"'\n'"'"')" ]' \
  "N schreibt doch: $(od -c "$datei")"
term_keys F10
term_schritt 'term_warte_auf "inzwischen geändert"' "F10 fragt nach N nicht wieder"
term_keys j
term_schritt 'term_warte_auf "║gespeichert "' "J speichert nicht"
term_schritt '[ "$(term_datei_hex "$datei")" = "$(term_hex "xabc"$'"'"'\n'"'"')" ]' \
  "J schreibt nicht die erwarteten Bytes: $(od -c "$datei")"

term_text "y"
term_keys M-F10
term_schritt 'term_warte_auf "Speichern unter:"' "Alt-F10 fragt nicht nach dem Namen"
term_text "kopie.txt"
term_keys Enter
term_schritt 'term_warte_auf "║gespeichert "' "Alt-F10 speichert nicht"
term_schritt 'term_zeile 0 | grep -qF "╔ kopie.txt ═"' "der neue Name fehlt oben im Rahmen"
term_schritt '[ "$(term_datei_hex "$TERM_DIR/kopie.txt")" = "$(term_hex "xyabc"$'"'"'\n'"'"')" ]' \
  "Alt-F10 schreibt nicht die erwarteten Bytes: $(od -c "$TERM_DIR/kopie.txt")"
term_keys Escape
term_schritt 'term_warte_ende' "Esc beendet das gespeicherte Programm nicht"
term_schritt '[ "$(term_status)" = 0 ]' "Exit-Status $(term_status) statt 0"
term_schritt '[ "$(term_datei_hex "$datei")" = "$(term_hex "xabc"$'"'"'\n'"'"')" ]' \
  "Alt-F10 ändert die alte Datei: $(od -c "$datei")"

term_fertig
