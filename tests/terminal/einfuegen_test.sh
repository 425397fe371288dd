#!/usr/bin/env bash
# Text pasted in the real terminal (tmux pastes in brackets, as the program
# asks) comes out as it was pasted: indented lines keep their own
# indentation and gain none from the line above. A typed Enter still
# carries the indentation over, and the house ⌂ typed as UTF-8 is a
# character like any other.
source "$(dirname "$0")/lib.sh"
term_init "$1"

# Line 7, where the cursor starts, is empty.
{
  for i in 1 2 3 4 5 6; do printf 'Zeile %d\r\n' "$i"; done
  printf '\r\n'
  printf 'Zeile 8\r\n'
} >"$TERM_DIR/ed.doc"

# Screen row y (0..24) shows exactly the text inside the frame.
_reihe_ist() {
  local innen
  innen=$(term_zeile "$1")
  innen=${innen#║}
  innen=${innen%║}
  [ "${innen%"${innen##*[! ]}"}" = "$2" ]
}
reihe() {
  pruefe "_term_warte 5 _reihe_ist $1 '$2'" "Reihe $1 zeigt nicht \"$2\": \"$(term_zeile "$1")\""
}

term_start
pruefe 'term_warte_auf KAVOR' "kein Intro"
term_keys Space
pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:7/1/78 "' "der Editor öffnet nicht"

# Line 7 stands in screen row 3.
_term set-buffer -b text -- "$(printf '  eins\n  zwei\n    drei')"
_term paste-buffer -p -b text -t kavor
pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:9/9/78 "' "nach dem Einfuegen nicht in Zeile 9, Spalte 9"
reihe 3 "  eins"
reihe 4 "  zwei"
reihe 5 "    drei"
reihe 6 "Zeile 8"

term_text "⌂"
pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:9/10/78 "' "⌂ tippt kein Zeichen"
reihe 5 "    drei⌂"
term_keys Enter
pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:10/5/78 "' "getipptes Enter uebernimmt den Einzug nicht"
term_keys BSpace
pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:10/4/78 "' "Backspace wirkt nicht"

term_keys Escape
pruefe 'term_warte_ende' "Esc beendet das Programm nicht"
pruefe '[ "$(term_status)" = 0 ]' "Status $(term_status) statt 0"
term_fertig
