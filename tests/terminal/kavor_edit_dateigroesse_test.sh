#!/usr/bin/env bash
# A file-size limit (prlimit --fsize, as ulimit -f) is a failed save, not
# the end of the program: F10 on a text larger than the limit shows "die
# Datei wird zu groß", the file keeps its bytes, no temporary file stays in
# the folder, and the program goes on with its text.
source "$(dirname "$0")/lib.sh"
term_init "$1"

datei="$TERM_DIR/gross.txt"
for i in $(seq 1 400); do printf 'Zeile %03d mit etwas Text\n' "$i"; done >"$datei"
vorher=$(term_datei_hex "$datei")
ordner() { (cd "$TERM_DIR" && ls -A | grep -v '^tmux.conf$' | grep -v '^status$'); }

TERM_VORSATZ=(prlimit --fsize=4096 --)
term_start gross.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/"' "der Editor öffnet nicht"
term_text "x"
term_keys F10
term_schritt 'term_warte_auf "die Datei wird zu groß"' "F10 meldet die Größengrenze nicht"
term_schritt 'term_laeuft' "das Programm endet beim Sichern (Status $(term_status))"
pruefe '[ "$(term_datei_hex "$datei")" = "$vorher" ]' "die Datei ist verändert"
pruefe '[ "$(ordner)" = gross.txt ]' "im Ordner bleibt: $(ordner | tr '\n' ' ')"

term_keys Space
term_schritt 'term_warte_weg "die Datei wird zu groß"' "die Meldung bleibt stehen"
term_schritt 'term_zeile 2 | grep -qF "║xZeile 001 mit etwas Text"' "der Text ist nicht mehr da"
term_keys Escape
term_schritt 'term_warte_auf "Änderungen speichern?"' "Esc fragt nicht"
term_keys n
term_schritt 'term_warte_ende' "N beendet das Programm nicht"
pruefe '[ "$(term_status)" = 0 ]' "Status $(term_status) statt 0"
pruefe 'term_zurueck' "nach dem Ende"

term_fertig
