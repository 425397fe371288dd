#!/usr/bin/env bash
# A session in the real binary that changes the structure of a letter: F8
# and F7 at a limit set with F2, Enter, Backspace, Del, Ctrl-Y and the block
# commands, with the marked block shown white on black.
source "$(dirname "$0")/lib.sh"
term_init "$1"
TERM_PAUSE=0.02

# The letter, in code page 437 with CR LF; the cursor starts on line 7.
{
  printf 'Brief an die Redaktion\r\n\r\nSehr geehrte Damen und Herren,\r\n\r\n'
  printf '   mit gro\xe1em Interesse habe ich Ihren Artikel\r\n'
  printf '\x81ber die Sprache gelesen, der mir sehr\r\n'
  printf 'gefallen hat. Die Beispiele waren gut gew\x84hlt.\r\n\r\n'
  printf 'Mit freundlichen Gr\x81\xe1en\r\nAnna Beispiel\r\n'
} >"$TERM_DIR/ed.doc"

# The steps build on each other: the first failure ends the test.
abbruch() {
  pruefe false "$1"
  term_fertig
  exit 1
}

# Keys, then the status line that must follow: line/column/limit.
status() {
  local erwartet=$1
  shift
  term_keys "$@"
  term_warte_auf "Zeile/Spalte/Eingabegrenze:$erwartet " || abbruch "Status $erwartet"
}

_reihe_ist() { [ "$(term_zeile "$1")" = "$2" ]; }

# Waits until text row r of the edit window (screen row r + 1) holds
# exactly the text, blanks up to the frame.
zeigt() {
  local r=$1 text=$2
  local soll
  soll="║${text}$(printf '%*s' $((78 - ${#text})) '')║"
  _term_warte 10 _reihe_ist $((r + 1)) "$soll" || abbruch "Textreihe $r ist nicht: $text"
}

# Colours as tmux reports them (capture-pane -e): a marked cell is white
# (97, or bold 37 on an 8-colour terminal) on black (40, also inherited
# from the frame), a normal cell has the light grey background 47. Blanks
# may come with any foreground.
esc=$'\e'
sgr="(${esc}\\[[0-9;]*m)*"
weiss="${esc}\\[(97|1)m"
schwarz="(${esc}\\[(40|37)m)*"
weiss_auf_schwarz="^║${schwarz}${weiss}${schwarz}"

# Screen row y (0-based) with its colours matches the extended regex.
_farbe() { term_bild_farbe | sed -n "$(($1 + 1))p" | grep -qE -- "$2"; }
# The same with the foreground colours taken out: on blanks they cannot be
# seen, and erased cells carry the terminal's default one.
_hintergrund() {
  term_bild_farbe | sed -n "$(($1 + 1))p" | sed -E "s/${esc}\[(30|39)m//g" | grep -qE -- "$2"
}
_ohne_farbe() { ! term_bild_farbe | sed -n "$(($1 + 1))p" | grep -q -- "$2"; }
_farblos() { ! term_bild_farbe | sed -n 3,24p | grep -qE "$weiss"; }

term_start
term_warte_auf "KAVOR" || abbruch "kein Intro"
term_keys Space
term_warte_auf "Zeile/Spalte/Eingabegrenze:7/1/78 " || abbruch "kein Editor"

# The paragraph from its first line, limit 30: justified, then ragged.
status "5/1/78" Up Up
rechts=()
for _ in $(seq 29); do rechts+=(Right); done
status "5/30/78" "${rechts[@]}"
status "5/30/30" F2
term_keys F8
zeigt 1 "   mit  großem Interesse habe "
zeigt 2 "   ich Ihren Artikel über die "
zeigt 3 "   Sprache  gelesen,  der mir "
zeigt 4 "   sehr   gefallen  hat.  Die "
zeigt 5 "   Beispiele     waren    gut "
zeigt 6 "   gewählt. "
zeigt 7 ""
zeigt 8 "Mit freundlichen Grüßen"
term_keys F7
zeigt 1 "   mit großem Interesse habe "
zeigt 3 "   Sprache gelesen, der mir "
zeigt 5 "   Beispiele waren gut "

# Enter before "Artikel" keeps the indentation; Backspace in column 1
# joins the lines again and takes the blank left of the cursor with it.
status "7/4/30" Down Home C-Right C-Right Enter
zeigt 2 "   ich Ihren "
zeigt 3 "   Artikel über die"
status "6/13/30" Left Left Left BSpace
zeigt 2 "   ich IhrenArtikel über die"
zeigt 3 "   Sprache gelesen, der mir "
# Del behind the end joins the next line; Ctrl-Y removes a line.
status "6/29/30" End DC
zeigt 2 "   ich IhrenArtikel über dieSprache gelesen, der mir "
status "7/29/30" Down C-y
zeigt 3 "   Beispiele waren gut "

# Marking the two closing lines shows them white on black up to the
# cursor; the rest of the window stays black on light grey.
status "10/1/30" Down Down Down Home
status "11/14/30" C-k Down End
_term_warte 10 _farbe 7 "${weiss_auf_schwarz}Mit freundlichen Grüßen" ||
  abbruch "Zeile 10 nicht markiert"
pruefe "_ohne_farbe 7 '47m'" "Zeile 10 nicht bis zum Fensterrand markiert"
pruefe "_farbe 8 '${weiss_auf_schwarz}Anna Beispiel ${sgr}${esc}\\[47m${sgr} {64}'" \
  "Zeile 11 nicht bis zum Cursor markiert"
pruefe "_hintergrund 6 '^║${sgr}${esc}\\[47m {78}'" "Zeile 9 nicht schwarz auf hellgrau"
pruefe "! _farbe 6 '$weiss'" "Zeile 9 markiert"
# C copies them and the marking goes.
term_keys c
_term_warte 10 _farblos || abbruch "die Markierung bleibt nach C"

# Insert the copy at the top of the letter, then once more from an emptied
# block store: that only splits the line.
status "1/1/30" C-Home Home
term_keys C-k c
zeigt 1 ""
zeigt 2 "Mit freundlichen Grüßen"
zeigt 3 "Anna Beispiel"
zeigt 4 "Brief an die Redaktion"
term_keys C-k y C-k c
zeigt 2 ""
zeigt 3 "Mit freundlichen Grüßen"

# Delete the inserted lines as a block.
status "3/1/30" Down Down
status "4/14/30" C-k Down End
status "3/1/30" y
zeigt 3 ""
zeigt 4 "Brief an die Redaktion"

# PgDn while marking is refused; "F1=HELP" shows once the block command
# has ended, until the next key.
term_keys C-k Right NPage Escape
term_warte_auf "F1=HELP" || abbruch "kein F1=HELP nach Warnung 12"
status "3/1/30" Left
term_warte_weg "F1=HELP" || abbruch "F1=HELP bleibt"

term_keys Escape
term_warte_ende || abbruch "Esc beendet das Programm nicht"
pruefe '[ "$(term_status)" = 0 ]' "Status nicht 0"
term_fertig
