#!/usr/bin/env bash
# kavor-edit fills the terminal at any size: the frame on its edges, the
# status line on the first inner row, the input limit at the inner width.
# It follows every resize while typing and while a dialog is open, in
# either direction; the cursor stays on its line and column, the dialog in
# the middle, and F10 afterwards saves exactly the text typed.
source "$(dirname "$0")/lib.sh"
term_init "$1"

datei="$TERM_DIR/text.txt"

# The frame of a terminal of $1 x $2 on its edges.
rahmen_pruefen() {
  local breite=$1 hoehe=$2 oben unten
  oben=$(term_zeile 0)
  unten=$(term_zeile $((hoehe - 1)))
  pruefe '[ "${#oben}" = "$breite" ] && [ "${oben: -1}" = "╗" ] && [ "${oben:0:1}" = "╔" ]' \
    "${breite}x$hoehe: die oberste Zeile ist nicht der Rahmen: $oben"
  pruefe '[ "${#unten}" = "$breite" ] && [ "${unten: -1}" = "╝" ] && [ "${unten:0:1}" = "╚" ]' \
    "${breite}x$hoehe: die unterste Zeile ist nicht der Rahmen: $unten"
}

# Whether the frame stands on the terminal's edges at breite x hoehe yet:
# a resize is answered once the program has read it.
rahmen_steht() {
  local breite=$1 hoehe=$2 oben unten
  oben=$(term_zeile 0)
  unten=$(term_zeile $((hoehe - 1)))
  [ "${#oben}" = "$breite" ] && [ "${oben: -1}" = "╗" ] && [ "${#unten}" = "$breite" ] &&
    [ "${unten: -1}" = "╝" ]
}

for groesse in "80 24" "120 40" "400 150"; do
  read -r TERM_BREITE TERM_HOEHE <<<"$groesse"
  printf 'eins\nzwei\n' >"$datei"
  term_start text.txt
  term_schritt "term_warte_auf \"Zeile/Spalte/Eingabegrenze:1/1/$((TERM_BREITE - 2)) \"" \
    "$groesse: kein Editor mit der Eingabegrenze der inneren Breite"
  rahmen_pruefen "$TERM_BREITE" "$TERM_HOEHE"
  pruefe 'term_zeile 1 | grep -qF "║Zeile/Spalte/Eingabegrenze:1/1/"' \
    "$groesse: die Statuszeile steht nicht in der ersten inneren Zeile"
  term_keys Escape
  pruefe 'term_warte_ende' "$groesse: Esc beendet den Editor nicht"
done

TERM_BREITE=80
TERM_HOEHE=24
printf 'eins\nzwei\n' >"$datei"
term_start text.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/78 "' "80x24: kein Editor"

# Typing with resizes in between, larger and smaller.
term_keys Down End
term_text "abc"
term_groesse 120 40
term_text "def"
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:2/11/118 "' \
  "120x40: der Cursor oder die Eingabegrenze folgt nicht"
rahmen_pruefen 120 40
term_groesse 60 20
term_text "ghi"
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:2/14/58 "' \
  "60x20: der Cursor oder die Eingabegrenze folgt nicht"
rahmen_pruefen 60 20
pruefe 'term_zeile 3 | grep -qF "║zweiabcdefghi "' "60x20: der Text: $(term_zeile 3)"
pruefe '[ "$(term_format "#{cursor_x},#{cursor_y}")" = "14,3" ]' \
  "60x20: der Cursor steht bei $(term_format "#{cursor_x},#{cursor_y}")"

# A dialog open across a resize comes back in the middle, and leaves the
# text as it was.
term_keys F1
term_schritt 'term_warte_auf "─ Hilfe ─"' "F1 zeigt keine Hilfe"
term_groesse 100 30
term_schritt '_term_warte 10 rahmen_steht 100 30' "100x30: kein Rahmen am Rand"
term_schritt 'rahmen_pruefen 100 30; [ "$TERM_FEHLER" = 0 ]' "100x30 mit der Hilfe"
hilfe=$(term_bild | grep -n "┌" | head -1)
zeile=$(( ${hilfe%%:*} - 1 ))
oben=$(term_zeile "$zeile")
links=${oben%%┌*}
rechts=${oben#*┐}
pruefe '[ $(( ${#links} - ${#rechts} )) -ge -1 ] && [ $(( ${#links} - ${#rechts} )) -le 1 ]' \
  "die Hilfe steht nicht in der Mitte: $oben"
term_keys Space
term_schritt 'term_warte_weg "─ Hilfe ─"' "die Hilfe bleibt stehen"
term_text "j"
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:2/15/98 "' "nach der Hilfe: der Cursor"
pruefe 'term_zeile 3 | grep -qF "║zweiabcdefghij "' "nach der Hilfe: der Text: $(term_zeile 3)"

term_keys F10
term_schritt 'term_warte_auf "╔ text.txt ═"' "F10 speichert nicht"
pruefe '[ "$(term_datei_hex "$datei")" = "$(term_hex "eins"$'"'"'\n'"'"'"zweiabcdefghij"$'"'"'\n'"'"')" ]' \
  "F10 schreibt nicht den Text: $(od -c "$datei")"
term_keys Escape
pruefe 'term_warte_ende' "Esc beendet den Editor nicht"

term_fertig
