#!/usr/bin/env bash
# Every signal whose default action ends the process (SIGKILL and SIGSTOP
# aside), the real-time signals included, gives the terminal back: the
# modes, the main screen, the cursor; then the program dies of it, and the
# shell sees 128 + n. SIGXFSZ is ignored: the program goes on.
source "$(dirname "$0")/lib.sh"
term_init "$1"
ulimit -c 0  # no core files from SIGQUIT

gestartet() {
  term_start
  pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "SIG$1: das Programm zeigt nichts"
}

for name in HUP INT QUIT TERM ALRM USR1 USR2 PIPE XCPU PROF VTALRM IO PWR STKFLT \
  RTMIN RTMIN+1 RTMAX-1 RTMAX; do
  erwartet=$((128 + $(kill -l "$name")))
  gestartet "$name"
  term_signal "$name"
  pruefe 'term_warte_ende' "SIG$name: das Programm endet nicht"
  pruefe '[ "$(term_status)" = "$erwartet" ]' "SIG$name: Status $(term_status) statt $erwartet"
  pruefe 'term_zurueck' "SIG$name"
done

gestartet XFSZ
term_signal XFSZ
sleep 0.3
pruefe 'term_laeuft' "SIGXFSZ beendet das Programm (Status $(term_status))"
term_keys Enter
pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:"' "nach SIGXFSZ öffnet der Editor nicht"

term_fertig
