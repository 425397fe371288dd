#!/usr/bin/env bash
# The notice of a terminal too small (below 40x8) never ends kavor-edit unasked: with
# unsaved changes it says so, and Esc on it does nothing; once the terminal
# is large enough again the editor is back with its text, its cursor and
# the mark of unsaved changes. Without unsaved changes Esc on the notice
# ends the program as before.
source "$(dirname "$0")/lib.sh"
term_init "$1"

datei="$TERM_DIR/text.txt"
printf 'eins\nzwei\ndrei\n' >"$datei"

term_start text.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/"' "der Editor öffnet nicht"
term_keys Down End
term_text "XY"
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:2/7/"' "der Cursor steht nicht auf 2/7"
term_schritt 'term_warte_auf "╔ text.txt * ═"' "keine Marke für ungespeicherte Änderungen"
bild=$(term_bild)
cursor=$(term_format '#{cursor_x},#{cursor_y}')

for groesse in "39 25" "80 7" "39 12"; do
  # shellcheck disable=SC2086
  term_groesse $groesse
  term_schritt 'term_warte_auf "Es gibt ungespeicherte Änderungen:"' \
    "$groesse: der Hinweis nennt die ungespeicherten Änderungen nicht"
  pruefe '! term_bild | grep -qF "Esc beendet das Programm."' "$groesse: der Hinweis bietet Esc an"
  term_keys Escape
  term_keys Escape
  sleep 0.3
  term_schritt 'term_laeuft' "$groesse: Esc auf dem Hinweis beendet das Programm (Status $(term_status))"
  pruefe 'term_bild | grep -qF "Das Terminal ist zu klein."' "$groesse: der Hinweis ist fort"
done

term_groesse 80 25
term_schritt '_term_warte 10 test "$(term_bild)" = "$bild"' \
  "bei 80x25 kommt der Editor nicht zurück: $(term_bild)"
pruefe '[ "$(term_format "#{cursor_x},#{cursor_y}")" = "$cursor" ]' \
  "der Cursor steht bei $(term_format "#{cursor_x},#{cursor_y}") statt $cursor"
term_text "Z"
term_schritt 'term_zeile 3 | grep -qF "║zweiXYZ "' "die Tasten wirken nicht: $(term_zeile 3)"

# Saved, the notice offers Esc again, and Esc ends the program.
term_keys F10
term_schritt 'term_warte_auf "╔ text.txt ═"' "F10 speichert nicht"
term_groesse 39 24
term_schritt 'term_warte_auf "Esc beendet das Programm."' "gespeichert: der Hinweis bietet Esc nicht an"
pruefe '! term_bild | grep -qF "ungespeicherte"' "gespeichert: der Hinweis nennt ungespeicherte Änderungen"
term_keys Escape
pruefe 'term_warte_ende' "gespeichert: Esc auf dem Hinweis beendet das Programm nicht"
pruefe '[ "$(term_status)" = 0 ]' "gespeichert: Status $(term_status) statt 0"
pruefe 'term_zurueck' "nach Esc auf dem Hinweis"
pruefe '[ "$(cat "$datei")" = "$(printf "eins\nzweiXYZ\ndrei")" ]' "die Datei: $(cat "$datei")"

term_fertig
