#!/usr/bin/env bash
# kavor-edit in a real terminal: a UTF-8 file opens at line 1 with its name
# in the frame, typed umlauts go in, F10 saves, F1 shows the help and gives
# the text back, Esc asks before unsaved changes are lost and J saves; the
# file's bytes are checked after each save; +2,5 opens on line 2, column
# 5. Then the command line: --help, --version, a wrong option, a malformed
# line, two files, a folder, no terminal: every message begins with the
# program's name; names that no save could create.
source "$(dirname "$0")/lib.sh"
term_init "$1"

datei="$TERM_DIR/text.txt"
printf 'Gr\xc3\xbc\xc3\x9fe \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\nzweite Zeile\n' >"$datei"

term_start text.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/78 "' "kein Editor auf Zeile 1, Spalte 1"
term_schritt 'term_zeile 0 | grep -qF "╔ text.txt ═"' "der Name fehlt oben im Rahmen"
term_schritt 'term_zeile 0 | grep -qF "Insert╗"' "Insert fehlt oben im Rahmen"
term_schritt 'term_zeile 2 | grep -qF "║Grüße ╔═╗ "' "die UTF-8-Zeile erscheint nicht"

term_text "äöü"
term_schritt 'term_warte_auf "╔ text.txt * ═"' "keine Marke für ungespeicherte Änderungen"
term_schritt 'term_zeile 2 | grep -qF "║äöüGrüße ╔═╗ "' "die Umlaute fehlen im Text"

term_keys F10
term_schritt 'term_warte_auf "║gespeichert "' "F10 bestätigt nicht"
term_schritt 'term_zeile 0 | grep -qF "╔ text.txt ═"' "die Marke bleibt nach dem Speichern"
term_schritt '[ "$(term_datei_hex "$datei")" = "$(term_hex "äöüGrüße ╔═╗"$'"'"'\n'"'"'"zweite Zeile"$'"'"'\n'"'"')" ]' \
  "F10 schreibt nicht die erwarteten Bytes: $(od -c "$datei")"

term_keys Down End
term_text " ß"
term_keys F1
term_schritt 'term_warte_auf "─ Hilfe ─"' "F1 zeigt keine Hilfe"
term_schritt 'term_warte_auf "F10          Speichern"' "die Hilfe nennt F10 nicht"
term_keys Space
term_schritt 'term_warte_weg "─ Hilfe ─"' "die Hilfe bleibt stehen"
term_schritt 'term_zeile 3 | grep -qF "║zweite Zeile ß "' "nach der Hilfe fehlt der Text"
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:2/15/78 "' "nach der Hilfe steht der Cursor anders"

term_keys Escape
term_schritt 'term_warte_auf "Änderungen speichern? (J)a (N)ein (Esc) zurück"' "Esc fragt nicht"
term_keys Escape
term_schritt 'term_warte_weg "Änderungen speichern?"' "Esc führt nicht zurück"
term_schritt 'term_laeuft' "das Programm endet nach Esc in der Frage"
term_keys Escape
term_schritt 'term_warte_auf "Änderungen speichern?"' "Esc fragt nicht zum zweiten Mal"
term_keys j
term_schritt 'term_warte_ende' "J beendet das Programm nicht"
term_schritt '[ "$(term_status)" = 0 ]' "Exit-Status $(term_status) statt 0"
term_schritt '[ "$(term_datei_hex "$datei")" = "$(term_hex "äöüGrüße ╔═╗"$'"'"'\n'"'"'"zweite Zeile ß"$'"'"'\n'"'"')" ]' \
  "J schreibt nicht die erwarteten Bytes: $(od -c "$datei")"
term_schritt '[ "$(term_format "#{alternate_on}")" = 0 ]' "das Terminal ist nicht zurückgegeben"

term_start +2,5 text.txt
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:2/5/78 "' "+2,5 öffnet nicht in Zeile 2, Spalte 5"
term_keys Escape
term_schritt 'term_warte_ende' "Esc beendet das Programm nicht"

# The command line, without the terminal.
hilfe=$("$TERM_BIN" --help)
pruefe '[ $? -eq 0 ] && grep -qF "Aufruf: kavor-edit" <<<"$hilfe"' "--help"
pruefe '[ "$("$TERM_BIN" --version)" = "kavor-edit $(sed -n "s/^project(kavor VERSION \([0-9.]*\) .*/\1/p" "$(dirname "$0")/../../CMakeLists.txt")" ]' \
  "--version"
for falsch in "-x" "a b" "+x text.txt" "+0 text.txt"; do
  # shellcheck disable=SC2086
  meldung=$("$TERM_BIN" $falsch 2>&1 >/dev/null)
  status=$?
  pruefe '[ "$status" -eq 2 ] && [[ "$meldung" == kavor-edit:* ]]' \
    "$falsch: Status $status, Meldung '$meldung'"
done
meldung=$("$TERM_BIN" "$datei" </dev/null 2>&1 >/dev/null)
status=$?
pruefe '[ "$status" -eq 1 ] && [ "$meldung" = "kavor-edit: braucht ein Terminal (Standardein- und -ausgabe)" ]' \
  "ohne Terminal: Status $status, Meldung '$meldung'"
meldung=$("$TERM_BIN" "$TERM_DIR" 2>&1 >/dev/null)
status=$?
pruefe '[ "$status" -eq 1 ] && [[ "$meldung" == "kavor-edit: $TERM_DIR: ist ein Ordner" ]]' \
  "Ordner: Status $status, Meldung '$meldung'"

# Names under which no save could create a file are refused before the
# screen is taken.
for name in "" "$TERM_DIR/fehlt/" "$TERM_DIR/fehlt/neu.txt"; do
  meldung=$("$TERM_BIN" "$name" 2>&1 </dev/null >/dev/null)
  status=$?
  gezeigt=${name:-'""'}
  pruefe '[ "$status" -eq 1 ] && grep -qF "kavor-edit: $gezeigt: " <<<"$meldung"' \
    "\"$name\": Status $status, Meldung '$meldung'"
done
pruefe '[ ! -e "$TERM_DIR/fehlt" ]' "ein Ordner ist angelegt"

term_fertig
