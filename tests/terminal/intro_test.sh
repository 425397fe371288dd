#!/usr/bin/env bash
# The intro in the real binary: its glyphs and colours as the user sees
# them, in colour and in black and white; Esc ending the program with
# status 0 and the terminal given back; a key without a character leaving
# the intro whole, so that nothing of it reaches the editor.
# Usage: intro_test.sh path/to/kavor
source "$(dirname "$0")/lib.sh"
term_init "$1"
export LC_ALL=C.UTF-8

# The colours of cell x of row y as capture-pane -e shows them: "fg/bg" as
# SGR numbers (39/49: the terminal's own), then "+1" for bold and "+7" for
# reverse when set. The codes carry on from row to row, so the rows above
# are read as well.
farben_bei() {
  local zeile code i y=0 x fg=39 bg=49 fett="" invers=""
  local muster=$'^\e\\[([0-9;]*)m(.*)$'
  while IFS= read -r zeile; do
    x=0
    while [ -n "$zeile" ]; do
      if [[ $zeile =~ $muster ]]; then
        zeile=${BASH_REMATCH[2]}
        local codes=(${BASH_REMATCH[1]//;/ })
        [ ${#codes[@]} -eq 0 ] && codes=(0)
        i=0
        while [ $i -lt ${#codes[@]} ]; do
          code=${codes[$i]}
          case $code in
            0) fg=39 bg=49 fett="" invers="" ;;
            1) fett="+1" ;;
            7) invers="+7" ;;
            22) fett="" ;;
            27) invers="" ;;
            3[0-79] | 9[0-7]) fg=$code ;;
            4[0-79] | 10[0-7]) bg=$code ;;
            38) fg="38;5;${codes[$((i + 2))]}" i=$((i + 2)) ;;
            48) bg="48;5;${codes[$((i + 2))]}" i=$((i + 2)) ;;
          esac
          i=$((i + 1))
        done
      else
        if [ "$y" -eq "$2" ] && [ "$x" -eq "$1" ]; then
          echo "$fg/$bg$fett$invers"
          return
        fi
        zeile=${zeile:1}
        x=$((x + 1))
      fi
    done
    y=$((y + 1))
  done < <(term_bild_farbe)
  echo "nicht auf dem Bildschirm"
}

farbe_ist() {
  local ist
  ist=$(farben_bei "$1" "$2")
  [ "$ist" = "$3" ] || {
    echo "Zelle $1,$2: $ist statt $3" >&2
    return 1
  }
}

leer() { printf '%*s' "$1" ''; }

# TRUE when the screen shows any colour (an SGR colour code).
farbig() {
  term_bild_farbe | grep -qE $'\e\\[([0-9;]*;)?(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38|48)[;m]'
}

# The welcome window and the first small windows, whose cells no other
# window covers.
bild_pruefen() {
  pruefe '[[ "$(term_zeile 0)" == "┌─KAVOR──┐"* ]]' "Fenster 0, Rahmen oben: $(term_zeile 0)"
  pruefe '[[ "$(term_zeile 1)" == "│ Text-  │"* ]]' "Fenster 0, Zeile 1: $(term_zeile 1)"
  pruefe '[[ "$(term_zeile 2)" == "│ Editor │"* ]]' "Fenster 0, Zeile 2: $(term_zeile 2)"
  pruefe '[[ "$(term_zeile 3)" == "└────────┘"* ]]' "Fenster 0, Rahmen unten: $(term_zeile 3)"
  pruefe '[ "$(term_zeile 15)" = "╔═════════════════════ KAVOR: Ihr Modula2-Texteditor ══════════════════════╗" ]' \
    "Titelzeile: $(term_zeile 15)"
  pruefe '[ "$(term_zeile 18)" = "║              Willkommen zur KAVOR-Demo !$(leer 33)║" ]' \
    "Willkommen: $(term_zeile 18)"
  pruefe '[ "$(term_zeile 20)" = "║      Mit [SCROLL LOCK] können Sie die Intro-Fenster \"einfrieren\". $(leer 7)║" ]' \
    "Scroll Lock: $(term_zeile 20)"
  pruefe '[ "$(term_zeile 21)" = "║            Jede andere Taste startet KAVOR.$(leer 30)║" ]' \
    "andere Taste: $(term_zeile 21)"
  pruefe '[ "$(term_zeile 24)" = "╚$(printf "═%.0s" $(seq 74))╝" ]' "Rahmen unten: $(term_zeile 24)"
  for y in 16 17 19 22 23; do
    pruefe '[ "$(term_zeile $y)" = "║$(leer 74)║" ]' "Zeile $y nicht leer: $(term_zeile $y)"
  done
}

# In colour: each window in its colours.
term_start
pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "das Intro erscheint nicht"
pruefe '[ "$(term_format "#{alternate_on}")" = 1 ]' "kein zweiter Bildschirm"
bild_pruefen
pruefe 'farbe_ist 0 0 37/42' "Fenster 0: Rahmen hellgrau auf grün"
pruefe 'farbe_ist 3 0 37/42' "Fenster 0: Titel in den Rahmenfarben"
pruefe 'farbe_ist 2 1 97/40' "Fenster 0: weiß auf schwarz"
pruefe 'farbe_ist 0 4 37/44' "Fenster 1: Rahmen hellgrau auf blau"
pruefe 'farbe_ist 2 5 93/44' "Fenster 1: gelb auf blau"
pruefe 'farbe_ist 0 15 34/47' "Willkommen: Rahmen blau auf hellgrau"
pruefe 'farbe_ist 24 15 34/47' "Willkommen: Titel in den Rahmenfarben"
pruefe 'farbe_ist 15 18 97/40' "Willkommen: weiße Schrift"

# Esc: the windows glide together and close, then the program ends with
# status 0 and the terminal is given back.
term_keys Escape
pruefe 'term_warte_ende' "Esc beendet das Programm nicht"
pruefe '[ "$(term_status)" = 0 ]' "Status nach Esc: $(term_status)"
pruefe '[ "$(term_format "#{alternate_on}")" = 0 ]' "zweiter Bildschirm bleibt"
pruefe '[ "$(term_format "#{cursor_flag}")" = 1 ]' "Cursor bleibt verborgen"
pruefe '! term_bild | grep -qF KAVOR' "das Intro bleibt stehen"

# In black and white: no colour at all; even windows and the welcome frame
# (black on light grey) look alike, odd ones (light grey on black) differ.
TERM_UMGEBUNG=(NO_COLOR=1)
term_start
pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "das Intro erscheint nicht (NO_COLOR)"
bild_pruefen
pruefe '! farbig' "NO_COLOR: Farben auf dem Bildschirm"
pruefe '[ "$(farben_bei 0 0)" = "$(farben_bei 0 15)" ]' \
  "NO_COLOR: Fenster 0 $(farben_bei 0 0), Willkommensrahmen $(farben_bei 0 15)"
pruefe '[ "$(farben_bei 0 0)" != "$(farben_bei 0 4)" ]' \
  "NO_COLOR: Fenster 0 und 1 gleich: $(farben_bei 0 4)"
term_keys Escape
pruefe 'term_warte_ende' "Esc beendet das Programm nicht (NO_COLOR)"
pruefe '[ "$(term_status)" = 0 ]' "Status nach Esc (NO_COLOR): $(term_status)"
TERM_UMGEBUNG=()

# F1 and Up deliver 0 and a scan code (";" and "H"); leaving the intro
# with them must type nothing into the text.
for i in 1 2 3 4 5 6 7 8 9; do printf 'Zeile %d\r\n' "$i"; done >"$TERM_DIR/ed.doc"
for taste in F1 Up; do
  term_start
  pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "$taste: das Intro erscheint nicht"
  term_keys "$taste"
  pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:7/1/"' "$taste: der Editor beginnt nicht in 7/1"
  sleep 0.3
  pruefe 'term_bild | grep -qF "Zeile/Spalte/Eingabegrenze:7/1/"' "$taste: ein Rest der Taste ging an den Editor"
  pruefe '[[ "$(term_zeile 3)" == "║Zeile 7 "* ]]' "$taste: Zeile 7 verändert: $(term_zeile 3)"
  pruefe '! term_bild | grep -qF "F1=HELP"' "$taste: F1=HELP nach dem Intro"
  term_keys Escape
  pruefe 'term_warte_ende' "$taste: Esc beendet den Editor nicht"
  pruefe '[ "$(term_status)" = 0 ]' "$taste: Status $(term_status)"
done

term_fertig
