#!/usr/bin/env bash
# A signal during a save leaves no temporary file behind: the program is
# stopped while its temporary file exists (a large text takes a while to
# write), the signal is sent and the program continued; then the folder
# holds the file alone, with either its old bytes or the saved ones, and
# the program has ended with 128 + n.
source "$(dirname "$0")/lib.sh"
term_init "$1"
ulimit -c 0  # no core files from SIGQUIT

datei="$TERM_DIR/gross.txt"
ordner() { (cd "$TERM_DIR" && ls -A | grep -v '^tmux.conf$' | grep -v '^status$'); }
hilfsdatei() { compgen -G "$TERM_DIR/.gross.txt.kavor-*" >/dev/null; }
text() { yes 'Eine Zeile, die beim Sichern geschrieben wird' | head -n 1500000; }
alt=$(text | md5sum)
neu=$( (printf x; text) | md5sum)

for name in ALRM TERM QUIT USR1; do
  text >"$datei"
  term_start gross.txt
  term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/" 60' "SIG$name: der Editor öffnet nicht"
  term_text "x"
  programm=$(term_pid)
  _term send-keys -t kavor F10
  ende=$((SECONDS + 20))
  until hilfsdatei || [ "$SECONDS" -ge "$ende" ]; do :; done
  kill -STOP "$programm"
  term_schritt 'hilfsdatei' "SIG$name: keine temporäre Datei beim Sichern gesehen"
  kill -s "$name" "$programm"
  kill -CONT "$programm"
  erwartet=$((128 + $(kill -l "$name")))
  pruefe 'term_warte_ende 60' "SIG$name: das Programm endet nicht"
  pruefe '[ "$(term_status)" = "$erwartet" ]' "SIG$name: Status $(term_status) statt $erwartet"
  pruefe '[ "$(ordner)" = gross.txt ]' "SIG$name: im Ordner bleibt: $(ordner | tr '\n' ' ')"
  nachher=$(md5sum <"$datei")
  pruefe '[ "$nachher" = "$alt" ] || [ "$nachher" = "$neu" ]' \
    "SIG$name: die Datei ist weder alt noch ganz gesichert"
  pruefe 'term_zurueck' "SIG$name"
done

term_fertig
