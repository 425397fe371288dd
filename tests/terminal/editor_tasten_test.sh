#!/usr/bin/env bash
# The editor in the real binary: every key of the key table reaches its
# command, typed umlauts are one character each and show as ä ö ü ß, and
# Esc ends the program with status 0 and the terminal given back.
source "$(dirname "$0")/lib.sh"
term_init "$1"
TERM_PAUSE=0.02

# Line 7 holds three words; an empty line ends the paragraph after line 8.
{
  for i in 1 2 3 4 5 6; do printf 'Zeile %d ist kurz.\r\n' "$i"; done
  printf 'eins zwei drei\r\n'
  printf 'vier\r\n'
  printf '\r\n'
  for i in $(seq 10 40); do printf 'Zeile %d\r\n' "$i"; done
} >"$TERM_DIR/ed.doc"

_reihe_zeigt() { term_zeile "$1" | grep -qF -- "$2"; }

# Keys, then the status line that must follow: line/column/limit.
status() {
  local erwartet=$1
  shift
  term_keys "$@"
  term_schritt "term_warte_auf 'Zeile/Spalte/Eingabegrenze:$erwartet'" "nach $*: nicht $erwartet"
}

# Screen row y (0..24) must come to show the text.
reihe() {
  term_schritt "_term_warte 10 _reihe_zeigt $1 '$2'" "Reihe $1 zeigt nicht: $2"
}

# Keys whose effect the status line does not show, then Right and Left:
# once the cursor has gone there and back, the keys before have been read.
still() {
  local zeile=$1 grenze=$2
  shift 2
  term_keys "$@"
  status "$zeile/2/$grenze " Right
  status "$zeile/1/$grenze " Left
}

term_start
term_schritt 'term_warte_auf KAVOR' "kein Intro"
term_keys Space
status "7/1/78 "
term_schritt '[ "$(term_zeile 3)" = "║eins zwei drei$(printf "%*s" 64 "")║" ]' "Zeile 7 nicht in Reihe 2"
term_schritt 'term_zeile 0 | grep -qF "Insert╗"' "Insert fehlt oben im Rahmen"

# Movement.
status "7/2/78 " Right
status "7/1/78 " Left
status "7/6/78 " C-Right
status "7/1/78 " C-Left
status "7/15/78 " End
status "7/1/78 " Home
status "8/1/78 " Down
status "7/1/78 " Up
status "29/1/78 " NPage
status "7/1/78 " PPage
status "40/1/78 " C-End
status "1/1/78 " C-Home
status "4/1/78 " Down Down Down
term_keys C-PPage
reihe 2 "║Zeile 2 ist kurz."
term_keys C-NPage
reihe 2 "║Zeile 1 ist kurz."

# Typing: each umlaut takes one column and is no word character.
term_text "äöüß"
status "4/5/78 "
reihe 5 "║äöüßZeile 4 ist kurz."
status "4/1/78 " Home
status "4/5/78 " C-Right
term_keys DC
reihe 5 "║äöüßeile 4 ist kurz."
status "4/4/78 " BSpace
reihe 5 "║äöüeile 4 ist kurz."
status "5/1/78 " Enter
reihe 6 "║eile 4 ist kurz."
term_keys C-y
reihe 6 "║Zeile 5 ist kurz."

# Ins; F2 in column 1 warns; F1 keeps "F1=HELP", any other key clears it.
term_keys IC
term_schritt 'term_warte_auf "Override╝"' "Override fehlt unten im Rahmen"
term_schritt '! term_zeile 0 | grep -qF Insert' "Insert bleibt nach Ins"
term_keys IC
term_schritt 'term_warte_auf "Insert╗"' "Insert kommt nicht zurück"
term_keys F2
term_schritt 'term_warte_auf F1=HELP' "F2 in Spalte 1 warnt nicht"
term_keys F1
sleep 0.3
term_schritt 'term_bild | grep -qF F1=HELP' "F1 nimmt F1=HELP weg"
term_keys C-q
term_schritt 'term_warte_weg F1=HELP' "F1=HELP bleibt nach Ctrl-Q"

# F7 and F8 at the limit 13 on the paragraph of line 7 (screen row 8).
status "7/1/78 " Down Down
status "7/13/78 " Right Right Right Right Right Right Right Right Right Right Right Right
status "7/13/13 " F2
status "7/1/13 " Home
term_keys F7
reihe 9 "║drei vier "
reihe 8 "║eins zwei "
term_keys F8
reihe 8 "║eins    zwei "
status "7/1/13 " C-Home Down Down Down Down Down Down Home

# Blocks: F3 and Alt-F3 mark without a warning, F4 is refused (12).
still 7 13 C-k F3 c
term_schritt '! term_bild | grep -qF F1=HELP' "F3 beim Markieren abgewiesen"
still 7 13 C-k M-F3 c
term_schritt '! term_bild | grep -qF F1=HELP' "Alt-F3 beim Markieren abgewiesen"
term_keys C-k F4 Escape
term_schritt 'term_warte_auf F1=HELP' "F4 beim Markieren nicht abgewiesen"
status "7/4/13 " C-k Right Right Right
status "7/1/13 " y
reihe 8 "║    zwei "

# F9, F10 and Alt-F1 do nothing; Esc ends with status 0.
still 7 13 F9 F10 M-F1
term_schritt '! term_bild | grep -qF F1=HELP' "F9, F10 oder Alt-F1 warnen"
term_keys Escape
term_schritt 'term_warte_ende' "Esc beendet das Programm nicht"
pruefe '[ "$(term_status)" = 0 ]' "Status $(term_status) statt 0"
pruefe '[ "$(term_format "#{alternate_on}")" = 0 ]' "der zweite Bildschirm bleibt"
pruefe '[ "$(term_format "#{cursor_flag}")" = 1 ]' "der Cursor bleibt verborgen"
pruefe '! term_bild | grep -qF Eingabegrenze' "das Editorbild bleibt stehen"
term_fertig
