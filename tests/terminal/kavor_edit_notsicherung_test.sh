#!/usr/bin/env bash
# An end from outside loses no text. SIGHUP, SIGINT, SIGQUIT, SIGTERM,
# SIGUSR1 and SIGUSR2 with unsaved changes: the terminal is given back,
# the text goes to FILE.save (then FILE.save.1, ...) in the file's encoding
# and line ends with mode 0600, a line on stderr names it, the status is 1
# and the file itself keeps its bytes. Without unsaved changes they end the
# program as any signal does (128 + n, nothing written); so do the other
# signals that end a process. Where the folder cannot take the file, it
# goes to $HOME; closing the terminal saves as well, also while the program
# is stopped.
source "$(dirname "$0")/lib.sh"
term_init "$1"
ulimit -c 0  # no core files from SIGQUIT

datei="$TERM_DIR/text.txt"
# UTF-8, CR LF, no line end after the last line: the .save file keeps all.
original=$'Gr\xc3\xbc\xc3\x9fe\r\nzweite'
gesichert=$'\xc3\xa4Gr\xc3\xbc\xc3\x9fe\r\nzweite'
ordner() { (cd "$TERM_DIR" && ls -A | grep -v '^tmux.conf$' | grep -v '^status$' | tr '\n' ' '); }
modus() { stat -c %a "$1"; }

# Starts kavor-edit on the file in a folder of only that file, with a
# change typed when $1 is "geaendert".
gestartet() {
  find "$TERM_DIR" -maxdepth 1 -name 'text.txt*' -delete
  printf '%s' "$original" >"$datei"
  term_start text.txt
  term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/"' "$2: der Editor öffnet nicht"
  if [ "$1" = geaendert ]; then
    term_text "ä"
    term_schritt 'term_warte_auf "╔ text.txt * ═"' "$2: die Änderung kommt nicht an"
  fi
}

beendet() {
  erwartet=$2
  pruefe 'term_warte_ende' "$1: das Programm endet nicht"
  pruefe '[ "$(term_status)" = "$erwartet" ]' "$1: Status $(term_status) statt $erwartet"
  pruefe 'term_zurueck' "$1"
  pruefe '[ "$(term_datei_hex "$datei")" = "$(term_hex "$original")" ]' "$1: die Datei ist verändert"
}

# With unsaved changes: the .save file and the line on stderr, on the
# main screen once the terminal is back.
for name in HUP INT QUIT TERM USR1 USR2; do
  gestartet geaendert "SIG$name"
  term_signal "$name"
  beendet "SIG$name" 1
  pruefe '[ "$(ordner)" = "text.txt text.txt.save " ]' "SIG$name: im Ordner: $(ordner)"
  pruefe '[ "$(term_datei_hex "$datei.save")" = "$(term_hex "$gesichert")" ]' \
    "SIG$name: .save enthält $(od -c "$datei.save" 2>&1)"
  pruefe '[ "$(modus "$datei.save")" = 600 ]' "SIG$name: .save hat Modus $(modus "$datei.save")"
  pruefe 'term_bild | grep -qF "kavor-edit: ungespeicherte Änderungen gesichert in \"text.txt.save\""' \
    "SIG$name: keine Meldung: $(term_bild | grep -v '^$')"
done

# Without unsaved changes, and every other signal that ends a process:
# nothing is written.
for fall in HUP:ungeaendert TERM:ungeaendert USR1:ungeaendert ALRM:geaendert PIPE:geaendert \
  PWR:geaendert RTMIN:geaendert RTMAX:geaendert; do
  name=${fall%%:*}
  gestartet "${fall##*:}" "SIG$name ${fall##*:}"
  term_signal "$name"
  beendet "SIG$name ${fall##*:}" $((128 + $(kill -l "$name")))
  pruefe '[ "$(ordner)" = "text.txt " ]' "SIG$name ${fall##*:}: im Ordner: $(ordner)"
done

# Never over an existing file: the next free number, a dangling link
# left alone.
gestartet geaendert "vorhanden"
printf 'alt' >"$datei.save"
ln -s "$TERM_DIR/nirgends" "$datei.save.1"
term_signal TERM
beendet "vorhanden" 1
pruefe '[ "$(ordner)" = "text.txt text.txt.save text.txt.save.1 text.txt.save.2 " ]' \
  "vorhanden: im Ordner: $(ordner)"
pruefe '[ "$(cat "$datei.save")" = alt ] && [ ! -e "$TERM_DIR/nirgends" ]' \
  "vorhanden: eine vorhandene Datei ist überschrieben"
pruefe '[ "$(term_datei_hex "$datei.save.2")" = "$(term_hex "$gesichert")" ]' \
  "vorhanden: .save.2 enthält $(od -c "$datei.save.2" 2>&1)"
pruefe 'term_bild | grep -qF "gesichert in \"text.txt.save.2\""' "vorhanden: keine Meldung"

# Closing the terminal: the hang-up saves, whichever the program notices
# first, the signal or the end of its input.
gestartet geaendert "Terminal geschlossen"
_term kill-server
pruefe '_term_warte 10 test -s "$datei.save"' "Terminal geschlossen: keine .save-Datei"
sleep 0.2
pruefe '[ "$(term_datei_hex "$datei.save")" = "$(term_hex "$gesichert")" ]' \
  "Terminal geschlossen: .save enthält $(od -c "$datei.save" 2>&1)"
pruefe '[ "$(term_datei_hex "$datei")" = "$(term_hex "$original")" ]' \
  "Terminal geschlossen: die Datei ist verändert"

# Closing the terminal while the program is stopped (Ctrl-Z) in an
# interactive shell: the shell continues it with the hang-up, and it saves.
find "$TERM_DIR" -maxdepth 1 -name 'text.txt*' -delete
printf '%s' "$original" >"$datei"
_term new-session -d -s kavor -x 80 -y 25 -c "$TERM_DIR" \
  "exec env --default-signal=PIPE,XFSZ PS1='bereit\$ ' TERM=xterm-256color bash --norc --noprofile -i"
term_schritt 'term_warte_auf "bereit\$"' "angehalten: keine Eingabeaufforderung"
term_text "$(printf %q "$TERM_BIN") text.txt"
term_keys Enter
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/"' "angehalten: der Editor öffnet nicht"
term_text "ä"
term_keys C-z
term_schritt 'term_warte_auf "Stopped"' "angehalten: die Shell meldet keinen Halt"
_term kill-server
pruefe '_term_warte 10 test -s "$datei.save"' "angehalten: keine .save-Datei"
sleep 0.2
pruefe '[ "$(term_datei_hex "$datei.save")" = "$(term_hex "$gesichert")" ]' \
  "angehalten: .save enthält $(od -c "$datei.save" 2>&1)"
pruefe '[ "$(term_datei_hex "$datei")" = "$(term_hex "$original")" ]' \
  "angehalten: die Datei ist verändert"

# A folder that cannot take the file: $HOME gets it. As root, the program
# runs as nobody, whom the folder does not let write.
ordner_nur_lesen="$TERM_DIR/nurlesen"
heim="$TERM_DIR/heim"
mkdir -p "$ordner_nur_lesen" "$heim"
printf '%s' "$original" >"$ordner_nur_lesen/text.txt"
chmod 0777 "$heim" "$ordner_nur_lesen/text.txt"
chmod 0555 "$ordner_nur_lesen"
chmod 0755 "$TERM_DIR"
if [ "$(id -u)" = 0 ]; then
  TERM_VORSATZ=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
TERM_UMGEBUNG=("HOME=$heim")
term_start nurlesen/text.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/"' "\$HOME: der Editor öffnet nicht"
term_text "ä"
term_schritt 'term_warte_auf "text.txt * ═"' "\$HOME: die Änderung kommt nicht an"
term_signal TERM
pruefe 'term_warte_ende' "\$HOME: das Programm endet nicht"
pruefe '[ "$(term_status)" = 1 ]' "\$HOME: Status $(term_status) statt 1"
pruefe '[ "$(ls -A "$ordner_nur_lesen")" = text.txt ]' "\$HOME: im Ordner: $(ls -A "$ordner_nur_lesen")"
pruefe '[ "$(term_datei_hex "$heim/text.txt.save")" = "$(term_hex "$gesichert")" ]' \
  "\$HOME: .save enthält $(od -c "$heim/text.txt.save" 2>&1)"
pruefe 'term_bild | tr -d "\n" | grep -qF "gesichert in \"$heim/text.txt.save\""' \
  "\$HOME: keine Meldung: $(term_bild | grep -v '^$')"
TERM_VORSATZ=()
TERM_UMGEBUNG=()
chmod 0755 "$ordner_nur_lesen"

term_fertig
