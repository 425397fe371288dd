#!/usr/bin/env bash
# Ctrl-Z and SIGTSTP stop the program as a shell with job control expects:
# the terminal given back, the job stopped. fg takes the terminal again,
# draws the whole screen anew and the keys work as before; bg leaves the
# terminal to the shell until fg. Runs in an interactive bash in the pane.
source "$(dirname "$0")/lib.sh"
term_init "$1"

printf 'eins zwei drei\r\nvier\r\n' >"$TERM_DIR/ed.doc"
for i in $(seq 3 30); do printf 'Zeile %d\r\n' "$i"; done >>"$TERM_DIR/ed.doc"

# An interactive bash without user files, TERM=xterm-256color, with a
# prompt to wait for, in a pane of $1 x $2.
shell_starten() {
  _term kill-session -t kavor >/dev/null 2>&1
  _term new-session -d -s kavor -x "$1" -y "$2" -c "$TERM_DIR" \
    "exec env --default-signal=PIPE,XFSZ PS1='bereit\$ ' TERM=xterm-256color bash --norc --noprofile -i"
  term_schritt 'term_warte_auf "bereit\$"' "keine Eingabeaufforderung"
}

# A command typed at the prompt.
eingeben() {
  term_text "$1"
  term_keys Enter
}

# Whether the program's process is stopped.
steht() {
  [ "$(ps -o stat= -p "$PROGRAMM" | cut -c1)" = T ]
}

laeuft() {
  ! steht
}

zeigt() {
  [ "$(term_bild)" = "$1" ]
}

# The program stopped, the shell at its prompt, the terminal in order.
angehalten() {
  term_schritt '_term_warte 10 steht' "$1: das Programm hält nicht an"
  term_schritt 'term_warte_auf "Stopped"' "$1: die Shell meldet keinen Halt"
  term_schritt 'term_bild_zurueck' "$1"
  term_schritt '[ "$(term_format "#{cursor_x}")" = 8 ]' "$1: die Shell hat keine Eingabezeile"
}

# (The line discipline is the shell's business here: bash sets its own
# modes at the prompt and puts back its saved ones after a stop.)

# fg: the program runs again and has drawn the whole screen, as it was.
fortgesetzt() {
  local vorher=$1
  eingeben fg
  term_schritt '_term_warte 10 laeuft' "$2: das Programm läuft nicht weiter"
  term_schritt '_term_warte 10 zeigt "$vorher"' \
    "$2: nach fg fehlt das Bild: $(term_bild)"
  term_schritt '[ "$(term_format "#{alternate_on}")" = 1 ]' "$2: kein zweiter Bildschirm"
}

shell_starten 80 25
eingeben "$(printf %q "$TERM_BIN")"
term_schritt 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "das Intro erscheint nicht"
PROGRAMM=$(term_pid)
term_keys Enter
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:7/1/"' "der Editor öffnet nicht"
term_keys Down Down
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:9/1/"' "der Cursor geht nicht abwärts"
bild=$(term_bild)
cursor=$(term_format '#{cursor_x},#{cursor_y}')

# Ctrl-Z in the editor; fg brings the same screen, cursor included.
term_keys C-z
angehalten "Strg-Z"
fortgesetzt "$bild" "Strg-Z"
term_schritt '[ "$(term_format "#{cursor_x},#{cursor_y}")" = "$cursor" ]' \
  "nach fg steht der Cursor nicht bei $cursor"
term_keys Down
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:10/1/"' "nach fg wirken die Tasten nicht"
term_keys Up
bild=$(term_bild)

# SIGTSTP from outside does the same.
kill -TSTP "$PROGRAMM"
angehalten "SIGTSTP"
fortgesetzt "$bild" "SIGTSTP"

# bg: the program would take the terminal from the background and is
# stopped by it instead, until fg.
term_keys C-z
angehalten "Strg-Z vor bg"
eingeben bg
sleep 0.5
term_schritt '_term_warte 10 steht' "bg: das Programm hält nicht wieder an"
term_schritt '! term_bild | grep -qF Zeile' "bg: das Programm zeichnet über die Shell"
term_schritt 'term_bild_zurueck' "bg"
fortgesetzt "$bild" "bg"

# SIGSTOP cannot be caught: on SIGCONT the program takes the terminal anew.
kill -STOP "$PROGRAMM"
term_schritt 'term_warte_auf "Stopped"' "SIGSTOP: die Shell meldet keinen Halt"
fortgesetzt "$bild" "SIGSTOP"

term_keys Escape
term_schritt 'term_warte_auf "bereit\$"' "Esc beendet das Programm nicht"
eingeben 'echo "Status=$?"'
term_schritt 'term_warte_auf "Status=0"' "Esc nach dem Anhalten: $(term_bild | grep Status=)"
term_schritt 'term_bild_zurueck' "Esc nach dem Anhalten"

# On the notice of a terminal too small: Ctrl-Z, fg, the notice again,
# and Esc there still ends the program.
shell_starten 80 24
eingeben "$(printf %q "$TERM_BIN")"
term_schritt 'term_warte_auf "Das Terminal ist zu klein."' "kein Hinweis bei 80x24"
PROGRAMM=$(term_pid)
bild=$(term_bild)
term_keys C-z
angehalten "Strg-Z beim Hinweis"
fortgesetzt "$bild" "Strg-Z beim Hinweis"
term_keys Escape
term_schritt 'term_warte_auf "bereit\$"' "Esc auf dem Hinweis beendet das Programm nicht"
term_schritt 'term_bild_zurueck' "Esc auf dem Hinweis nach dem Anhalten"

term_fertig
