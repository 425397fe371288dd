#!/usr/bin/env bash
# The system refuses memory (an address-space limit, prlimit --as, set on
# the running program): the message says that the system gave no more,
# and the unsaved text is kept in FILE.save by the emergency save. The
# file keeps its bytes, the terminal is given back, the status is 1.
source "$(dirname "$0")/lib.sh"
term_init "$1"

# A sanitizer's runtime maps far more address space than any limit leaves.
if grep -qaF __asan_init "$TERM_BIN"; then
  echo "SKIP: mit Sanitizer läuft kein Programm unter einer Adressraumgrenze"
  exit 0
fi

datei="$TERM_DIR/gross.txt"
zeile=$(printf 'x%.0s' $(seq 1 249))
for i in $(seq 1 4000); do printf '%s\n' "$zeile"; done >"$datei"
vorher=$(sha256sum <"$datei")
ordner() { (cd "$TERM_DIR" && ls -A | grep -v '^tmux.conf$' | grep -v '^status$' | tr '\n' ' '); }

term_start gross.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/"' "der Editor öffnet nicht"
pid=$(term_pid)
groesse=$(awk '/^VmSize:/ { print $2 * 1024 }' "/proc/$pid/status")
term_schritt 'prlimit --pid "$pid" --as=$((groesse + 48 * 1024 * 1024))' "prlimit --as scheitert"

# The whole text into the block store, then in again and again until the
# system gives no more.
term_keys C-k C-End c
TERM_PAUSE=0.05
for i in $(seq 1 100); do
  term_laeuft || break
  term_keys C-k c
done
TERM_PAUSE=0.15

pruefe 'term_warte_ende 20' "das Programm endet nicht"
pruefe '[ "$(term_status)" = 1 ]' "Status $(term_status) statt 1"
pruefe 'term_zurueck' "nach dem Ende"
pruefe 'term_bild | grep -qF "Speicher erschöpft: das System gibt keinen Speicher mehr"' \
  "keine Meldung der Verweigerung: $(term_bild | grep -v '^$')"
pruefe 'term_bild | grep -qF "kavor-edit: ungespeicherte Änderungen gesichert in \"gross.txt.save\""' \
  "nicht gesichert: $(term_bild | grep -v '^$')"
pruefe '[ "$(sha256sum <"$datei")" = "$vorher" ]' "die Datei ist verändert"
pruefe '[ "$(ordner)" = "gross.txt gross.txt.save " ]' "im Ordner: $(ordner)"
# The text as it stood: copies of the file's lines, the last one split
# where the store went in, and many more of them.
pruefe '! grep -qvx -e "$zeile" -e x -e "" "$datei.save"' "die Sicherung hält andere Zeilen"
pruefe '[ "$(wc -l <"$datei.save")" -gt 8000 ]' \
  "die Sicherung hat nur $(wc -l <"$datei.save") Zeilen"

term_fertig
