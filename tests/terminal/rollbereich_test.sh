#!/usr/bin/env bash
# The scroll region given back: while the text scrolls, the renderer keeps
# one set from picture to picture; Esc, a signal and a stop with Ctrl-Z
# leave the whole terminal scrolling again, for the height it has then.
source "$(dirname "$0")/lib.sh"
term_init "$1"
TERM_PAUSE=0.02

for i in $(seq 1 200); do printf 'Zeile %d\r\n' "$i"; done >"$TERM_DIR/ed.doc"

# Down n times from line $2; the status line shows where the cursor went.
runter() {
  local n=$1 von=$2 i
  for ((i = 0; i < n; i++)); do term_keys Down; done
  term_schritt "term_warte_auf 'Zeile/Spalte/Eingabegrenze:$((von + n))/1/'" \
    "$3: der Cursor geht nicht auf Zeile $((von + n))"
}

# The editor shown, the text scrolled at the bottom of the window: a
# scroll region stays set, which the way out must undo.
rollen() {
  term_schritt 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "$1: kein Intro"
  term_keys Enter
  term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:7/1/"' "$1: kein Editor"
  runter 30 7 "$1"
  term_schritt '! term_ganz_rollend' "$1: beim Rollen bleibt kein Rollbereich gesetzt"
}

term_start
rollen Esc
term_keys Escape
pruefe 'term_warte_ende' "Esc beendet das Programm nicht"
pruefe 'term_zurueck' "Esc nach dem Rollen"

term_start
rollen SIGTERM
term_signal TERM
pruefe 'term_warte_ende' "SIGTERM beendet das Programm nicht"
pruefe 'term_zurueck' "SIGTERM nach dem Rollen"

# Ctrl-Z at an interactive shell, which sets its own line discipline: the
# terminal is given back at the stop; fg takes it again.
_term kill-session -t kavor >/dev/null 2>&1
_term new-session -d -s kavor -x 80 -y 25 -c "$TERM_DIR" \
  "exec env --default-signal=PIPE,XFSZ PS1='bereit\$ ' TERM=xterm-256color bash --norc --noprofile -i"
term_schritt 'term_warte_auf "bereit\$"' "keine Eingabeaufforderung"
term_text "$(printf %q "$TERM_BIN")"
term_keys Enter
rollen Strg-Z
term_keys C-z
term_schritt 'term_warte_auf "Stopped"' "Strg-Z hält das Programm nicht an"
pruefe 'term_bild_zurueck' "Strg-Z nach dem Rollen"
term_text fg
term_keys Enter
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:37/1/"' "nach fg kein Editor"
runter 3 37 "nach fg"
term_schritt '! term_ganz_rollend' "nach fg bleibt beim Rollen kein Rollbereich gesetzt"

# A higher terminal: the whole of it scrolls again at the end.
term_groesse 80 30
term_schritt '_term_warte 10 term_ganz_rollend' "nach dem Vergrößern ist der Rollbereich nicht ganz"
runter 3 40 "bei 80x30"
term_schritt '! term_ganz_rollend' "bei 80x30 bleibt beim Rollen kein Rollbereich gesetzt"
term_keys Escape
term_schritt 'term_warte_weg "Eingabegrenze"' "Esc beendet das Programm bei 80x30 nicht"
pruefe 'term_bild_zurueck' "Esc bei 80x30"

term_fertig
