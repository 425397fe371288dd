# What only a real terminal shows: no terminal at all, a terminal too small,
# and the terminal given back when the program is killed.
source "$(dirname "$0")/lib.sh"
term_init "$1"

# Without a terminal: a message on stderr and a non-zero status.
meldung=$("$TERM_BIN" </dev/null 2>&1 >/dev/null)
status=$?
pruefe '[ "$status" -ne 0 ]' "ohne Terminal endet das Programm mit Status $status"
pruefe '[[ "$meldung" == *"braucht ein Terminal"* ]]' "ohne Terminal meldet es: \"$meldung\""
# Input from the terminal, output elsewhere: the message shows in the pane.
TERM_AUSGABE=/dev/null term_start
pruefe 'term_warte_ende' "ohne Terminal als Ausgabe endet das Programm nicht"
pruefe '[ "$(term_status)" != 0 ]' "ohne Terminal als Ausgabe: Status $(term_status)"
pruefe 'term_bild | grep -qF "braucht ein Terminal"' "ohne Terminal als Ausgabe fehlt die Meldung"

# 80x24: the notice, centred, in words, instead of a broken picture; keys
# typed meanwhile are dropped; it follows the size; at 80x25 the program
# goes on.
TERM_HOEHE=24 term_start
pruefe 'term_warte_auf "Das Terminal ist zu klein."' "kein Hinweis bei 80x24"
pruefe '[ "$(term_zeile 8)" = "$(printf "%27s%s" "" "Das Terminal ist zu klein.")" ]' \
  "die Überschrift steht nicht in der Mitte: \"$(term_zeile 8)\""
pruefe 'term_bild | grep -qx " *Gebraucht werden 80 Spalten und 25 Zeilen, *"' \
  "der Hinweis nennt die gebrauchte Größe nicht"
pruefe 'term_bild | grep -qx " *vorhanden sind 80 Spalten und 24 Zeilen. *"' \
  "der Hinweis nennt die vorhandene Größe nicht"
pruefe '[ "$(term_zeile 14)" = "$(printf "%27s%s" "" "Esc beendet das Programm.")" ]' \
  "der Hinweis auf Esc fehlt: \"$(term_zeile 14)\""
pruefe '[ "$(term_format "#{cursor_flag}")" = 0 ]' "beim Hinweis ist der Cursor zu sehen"
pruefe '! term_bild | grep -qF KAVOR' "bei 80x24 erscheint schon das Bild"
term_keys x Enter F1
term_groesse 60 10
pruefe 'term_warte_auf "vorhanden sind 60 Spalten und 10 Zeilen."' "der Hinweis folgt der Größe nicht"
pruefe '[ "$(term_zeile 1)" = "$(printf "%17s%s" "" "Das Terminal ist zu klein.")" ]' \
  "bei 60x10 steht die Überschrift nicht in der Mitte: \"$(term_zeile 1)\""
term_groesse 80 25
pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "bei 80x25 geht es nicht weiter"
pruefe '! term_bild | grep -qF "zu klein"' "der Hinweis bleibt stehen"
sleep 1.5
pruefe 'term_laeuft && term_bild | grep -qF Willkommen' \
  "eine Taste während des Hinweises hat gewirkt"

# A larger terminal shows the screen at the top left.
term_groesse 100 30
pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "bei 100x30 fehlt das Bild"
pruefe '[[ "$(term_zeile 15)" == "╔"* ]]' "das Bild steht nicht oben links: $(term_zeile 15)"
pruefe '[ -z "$(term_zeile 27 | tr -d " ")" ]' "unter dem Bild steht etwas"

# Esc on the notice ends the program as Esc in the editor does: status 0,
# the terminal given back.
TERM_HOEHE=24 term_start
pruefe 'term_warte_auf "Esc beendet das Programm."' "kein Hinweis bei 80x24"
term_keys Escape
pruefe 'term_warte_ende' "Esc auf dem Hinweis beendet das Programm nicht"
pruefe '[ "$(term_status)" = 0 ]' "Esc auf dem Hinweis: Status $(term_status)"
pruefe 'term_zurueck' "Esc auf dem Hinweis"

# A terminal that cannot address the cursor, an entry without cup or
# without clear, an unknown one: a message, status 1, and not a single
# control byte sent (script records what reaches the terminal).
cat >"$TERM_DIR/eintraege" <<'EOF'
kavor-ohne-cup|xterm without cursor addressing,
	cup@, use=xterm,
kavor-ohne-clear|xterm without clearing the screen,
	clear@, use=xterm,
EOF
tic -o "$TERM_DIR/terminfo" "$TERM_DIR/eintraege"
esc=$'\033'
for fall in "dumb:kann den Cursor nicht setzen" "kavor-ohne-cup:kann den Cursor nicht setzen" \
  "kavor-ohne-clear:kann den Bildschirm nicht löschen" "gibt-es-nicht:ist unbekannt"; do
  name=${fall%%:*}
  protokoll="$TERM_DIR/protokoll-$name"
  (cd "$TERM_DIR" && TERMINFO="$TERM_DIR/terminfo" TERM=$name \
    timeout 10 script -q -e -O "$protokoll" -c "$(printf %q "$TERM_BIN")" </dev/null >/dev/null 2>&1)
  status=$?
  pruefe '[ "$status" = 1 ]' "TERM=$name: Status $status"
  pruefe 'grep -qF "kavor: das Terminal (TERM=$name) ${fall#*:}" "$protokoll"' \
    "TERM=$name: keine Meldung: $(tail -n +2 "$protokoll")"
  pruefe '! grep -qF "$esc" "$protokoll"' "TERM=$name: es wurde gezeichnet"
done

# A locale that is not UTF-8 still gives the frames as frames.
TERM_UMGEBUNG=(LC_ALL=C LANG=C)
term_start
TERM_UMGEBUNG=()
pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "mit LC_ALL=C fehlt das Bild"
pruefe '[[ "$(term_zeile 15)" == "╔═"* ]]' "mit LC_ALL=C kein Rahmen: $(term_zeile 15)"

# The bell, on a terminal with colours and on vt100: a key that is no
# movement while a block is being marked rings it.
printf 'eins zwei drei\r\n' >"$TERM_DIR/ed.doc"
_geklingelt() { [ "$(term_format '#{window_bell_flag}')" = 1 ]; }
for name in xterm-256color vt100; do
  TERM_TERM=$name term_start
  pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "TERM=$name: kein Intro"
  term_keys Enter
  pruefe 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/"' "TERM=$name: kein Editor"
  pruefe '[ "$(term_format "#{window_bell_flag}")" = 0 ]' "TERM=$name: die Glocke klingelt zu früh"
  term_keys C-k x
  pruefe '_term_warte 5 _geklingelt' "TERM=$name: die Glocke klingelt nicht"
done

# Killed by a signal: the terminal comes back (main screen, cursor shown)
# and the status is 128 + the signal.
for signal in TERM:143 HUP:129 INT:130 QUIT:131; do
  name=${signal%%:*}
  term_start
  pruefe 'term_warte_auf KAVOR' "SIG$name: das Programm zeigt nichts"
  pruefe '[ "$(term_format "#{alternate_on}")" = 1 ]' "SIG$name: kein zweiter Bildschirm"
  term_signal "$name"
  pruefe 'term_warte_ende' "SIG$name: das Programm endet nicht"
  pruefe '[ "$(term_status)" = "${signal##*:}" ]' "SIG$name: Status $(term_status)"
  pruefe 'term_zurueck' "SIG$name"
done

# A terminal without an alternate screen keeps no picture of the program:
# after Esc in the intro and after a signal the screen is blank.
for ende in Escape TERM; do
  TERM_TERM=linux term_start
  pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "TERM=linux ($ende): kein Bild"
  if [ "$ende" = Escape ]; then
    term_keys Escape
  else
    term_signal TERM
  fi
  pruefe 'term_warte_ende' "TERM=linux ($ende): das Programm endet nicht"
  pruefe '! term_bild | grep -qF KAVOR' "TERM=linux ($ende): das Bild bleibt stehen"
  pruefe 'term_zurueck' "TERM=linux ($ende)"
done

# The terminal closed under a program that ignores SIGHUP: the end of its
# input ends it with status 1 instead of a wait for ever. The pty driver
# beside the binary closes the terminal.
treiber="$(dirname "$TERM_BIN")/pty_treiber"
if [ -x "$treiber" ]; then
  ausgabe=$(cd "$TERM_DIR" && timeout 30 "$treiber" w:1000 x -- \
    sh -c 'trap "" HUP; exec "$0"' "$TERM_BIN")
  pruefe '[[ "$ausgabe" == *"Programmende: Status 1"* ]]' \
    "am Ende der Eingabe: $(echo "$ausgabe" | tail -1)"
else
  echo "übersprungen: Ende der Eingabe (kein pty_treiber neben $TERM_BIN)"
fi

term_fertig
