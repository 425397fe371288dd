#!/usr/bin/env bash
# kavor-edit's undo, redo, find and replace in a real terminal: typing and
# Ctrl-Y undone with F9 (the mark of unsaved changes going with the text),
# Alt-F9 redoing, F5 finding an umlaut word in the other case, F6 going on
# from the start, Alt-F5 with A replacing all; the file's bytes are checked
# after F10.
source "$(dirname "$0")/lib.sh"
term_init "$1"

datei="$TERM_DIR/text.txt"
printf 'Gr\xc3\xbc\xc3\x9fe aus K\xc3\xb6ln\nzweite Zeile\ndritte Zeile\n' >"$datei"

term_start text.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/78 "' "kein Editor auf Zeile 1, Spalte 1"

term_text "neu "
term_keys Down C-y
term_schritt 'term_warte_auf "║dritte Zeile "' "Strg-Y entfernt die Zeile nicht"
term_schritt 'term_zeile 0 | grep -qF "╔ text.txt * ═"' "keine Marke nach dem Tippen"

term_keys F9
term_schritt 'term_warte_auf "║zweite Zeile "' "F9 bringt die Zeile nicht zurück"
term_schritt 'term_zeile 2 | grep -qF "║neu Grüße aus Köln "' "F9 nimmt mehr als Strg-Y zurück"
term_keys F9
term_schritt 'term_warte_auf "║Grüße aus Köln "' "F9 nimmt das Tippen nicht zurück"
term_schritt 'term_warte_auf "╔ text.txt ═"' "die Marke bleibt beim gespeicherten Text"
term_keys M-F9
term_schritt 'term_warte_auf "║neu Grüße aus Köln "' "Alt-F9 wiederholt das Tippen nicht"
term_schritt 'term_warte_auf "╔ text.txt * ═"' "die Marke fehlt nach Alt-F9"
term_schritt 'term_zeile 3 | grep -qF "║zweite Zeile "' "Alt-F9 wiederholt mehr als einen Schritt"

term_keys F5
term_schritt 'term_warte_auf "Suchen nach:"' "F5 fragt nicht"
term_text "KÖLN"
term_keys Enter
term_schritt 'term_warte_weg "Suchen nach:"' "Enter schließt die Frage nicht"
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/15/78 "' "F5 findet „Köln“ nicht"
term_keys F6
term_schritt 'term_warte_auf "║vom Anfang an gesucht "' "F6 meldet nicht, dass es vom Anfang an sucht"

term_keys M-F5
term_schritt 'term_warte_auf "Suchen nach: KÖLN"' "Alt-F5 bietet den letzten Suchtext nicht an"
term_keys BSpace BSpace BSpace BSpace
term_text "e"
term_keys Enter
term_schritt 'term_warte_auf "Ersetzen durch:"' "Alt-F5 fragt nicht nach dem Ersatz"
term_text "E"
term_keys Enter
term_schritt 'term_warte_auf "║Ersetzen? (J)a (N)ein (A)lle (Esc)"' "Alt-F5 fragt nicht beim Fund"
term_keys a
term_schritt 'term_warte_auf "║9 ersetzt, 0 übersprungen "' "A ersetzt nicht alle"
term_schritt 'term_zeile 4 | grep -qF "║drittE ZEilE "' "die dritte Zeile ist nicht ersetzt"

term_keys F10
term_schritt 'term_warte_auf "║gespeichert "' "F10 bestätigt nicht"
term_schritt '[ "$(term_datei_hex "$datei")" = "$(term_hex "nEu GrüßE aus Köln"$'"'"'\n'"'"'"zwEitE ZEilE"$'"'"'\n'"'"'"drittE ZEilE"$'"'"'\n'"'"')" ]' \
  "F10 schreibt nicht die erwarteten Bytes: $(od -c "$datei")"
term_keys Escape
term_schritt 'term_warte_ende' "Esc beendet das gespeicherte Programm nicht"
term_schritt '[ "$(term_status)" = 0 ]' "Exit-Status $(term_status) statt 0"

term_fertig
