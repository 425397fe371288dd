#!/usr/bin/env bash
# The editor in the real binary under tmux: every key of the key table
# reaches its command, typed umlauts land as single characters and show as
# ä ö ü ß, and Esc ends the program with status 0 and the terminal given
# back. Usage: editor_tasten_test.sh path/to/kavor
set -euo pipefail

kavor=$(realpath "$1")
ort=$(mktemp -d)
sitzung="kavor-editor-$$"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

aufraeumen() {
  tmux -L "$sitzung" kill-server 2>/dev/null || true
  rm -rf "$ort"
}
trap aufraeumen EXIT

fehler() {
  echo "FEHLER: $*" >&2
  echo "--- Bildschirm ---" >&2
  tmux -L "$sitzung" capture-pane -p -t k >&2 2>/dev/null || true
  exit 1
}

bild() { tmux -L "$sitzung" capture-pane -p -t k; }

# Waits up to 10 s until the screen shows the text.
warte_auf() {
  for _ in $(seq 200); do
    bild | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fehler "nicht erschienen: $1"
}

# Screen row y (0..24).
reihe() { bild | sed -n "$(($1 + 1))p"; }

# Waits up to 10 s until screen row y holds the text.
warte_reihe() {
  for _ in $(seq 200); do
    reihe "$1" | grep -qF -- "$2" && return 0
    sleep 0.05
  done
  fehler "Reihe $1 zeigt nicht: $2"
}

# Waits up to 10 s until the screen no longer shows the text.
warte_ohne() {
  for _ in $(seq 200); do
    bild | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fehler "bleibt stehen: $1"
}

taste() { tmux -L "$sitzung" send-keys -t k "$@"; }

# Keys, then the status line that must follow them.
pruefe() {
  local erwartet=$1
  shift
  taste "$@"
  warte_auf "Zeile/Spalte/Eingabegrenze:$erwartet"
}

# Keys whose effect the status line does not show, then Right and Left:
# once the cursor has moved there and back, the keys before have been read.
still() {
  local zeile=$1 grenze=$2
  shift 2
  taste "$@"
  pruefe "$zeile/2/$grenze " Right
  pruefe "$zeile/1/$grenze " Left
}

# Line 7 holds three words; an empty line ends the paragraph after line 8.
{
  for i in 1 2 3 4 5 6; do printf 'Zeile %d ist kurz.\r\n' "$i"; done
  printf 'eins zwei drei\r\n'
  printf 'vier\r\n'
  printf '\r\n'
  for i in $(seq 10 40); do printf 'Zeile %d\r\n' "$i"; done
} >"$ort/ed.doc"

tmux -L "$sitzung" -f /dev/null new-session -d -s k -x 80 -y 25 -c "$ort" \
  "printf 'VORHER\\n'; '$kavor'; echo \"ENDE:\$?\"; sleep 60"
tmux -L "$sitzung" set-option -t k status off >/dev/null

# The intro: any key but Esc goes on to the editor.
warte_auf "KAVOR"
taste Space
warte_auf "Zeile/Spalte/Eingabegrenze:7/1/78 "
[ "$(reihe 3)" = "║eins zwei drei$(printf '%*s' 64 '')║" ] || fehler "Zeile 7 nicht in Reihe 2"
reihe 0 | grep -qF "Insert╗" || fehler "Insert fehlt im Rahmen"

# Movement.
pruefe "7/2/78 " Right
pruefe "7/1/78 " Left
pruefe "7/6/78 " C-Right
pruefe "7/1/78 " C-Left
pruefe "7/15/78 " End
pruefe "7/1/78 " Home
pruefe "8/1/78 " Down
pruefe "7/1/78 " Up
pruefe "29/1/78 " NPage
pruefe "7/1/78 " PPage
pruefe "40/1/78 " C-End
pruefe "1/1/78 " C-Home
pruefe "4/1/78 " Down Down Down
taste C-PPage
warte_reihe 2 "║Zeile 2 ist kurz."
taste C-NPage
warte_reihe 2 "║Zeile 1 ist kurz."

# Typing: each umlaut is one column and no word character.
taste -l "äöüß"
warte_auf "Zeile/Spalte/Eingabegrenze:4/5/78 "
warte_reihe 5 "║äöüßZeile 4 ist kurz."
pruefe "4/1/78 " Home
pruefe "4/5/78 " C-Right
taste DC
warte_reihe 5 "║äöüßeile 4 ist kurz."
pruefe "4/4/78 " BSpace
warte_reihe 5 "║äöüeile 4 ist kurz."
pruefe "5/1/78 " Enter
warte_reihe 6 "║eile 4 ist kurz."
taste C-y
warte_reihe 6 "║Zeile 5 ist kurz."

# Ins, F2 in column 1 (a warning), F1 keeps "F1=HELP", any key clears it.
taste IC
warte_auf "Override╝"
reihe 0 | grep -qF "Insert" && fehler "Insert bleibt nach Ins"
taste IC
warte_auf "Insert╗"
taste F2
warte_auf "F1=HELP"
# A key that did not arrive as F1 would clear it.
taste F1
sleep 0.3
bild | grep -qF "F1=HELP" || fehler "F1 nimmt F1=HELP weg"
taste F2
warte_auf "F1=HELP"
taste C-q
warte_ohne "F1=HELP"

# F7 and F8 at the limit 13, on the paragraph of line 7.
pruefe "7/1/78 " Down Down
pruefe "7/13/78 " Right Right Right Right Right Right Right Right Right Right Right Right
pruefe "7/13/13 " F2
pruefe "7/1/13 " Home
taste F7
warte_reihe 9 "║drei vier "
warte_reihe 8 "║eins zwei "
taste F8
warte_reihe 8 "║eins    zwei "
pruefe "7/1/13 " C-Home Down Down Down Down Down Down Home

# Blocks: F3 and Alt-F3 mark without a warning, F4 is refused (warning 12).
still 7 13 C-k F3 c
bild | grep -qF "F1=HELP" && fehler "F3 beim Markieren abgewiesen"
still 7 13 C-k M-F3 c
bild | grep -qF "F1=HELP" && fehler "Alt-F3 beim Markieren abgewiesen"
taste C-k F4 Escape
warte_auf "F1=HELP"
pruefe "7/4/13 " C-k Right Right Right
pruefe "7/1/13 " y
warte_reihe 8 "║    zwei "

# F9, F10 and Alt-F1 do nothing; Esc ends with status 0.
still 7 13 F9 F10 M-F1
bild | grep -qF "F1=HELP" && fehler "F9, F10 oder Alt-F1 warnen"
taste Escape
warte_auf "ENDE:"
bild | grep -qF "ENDE:0" || fehler "Status nicht 0"
bild | grep -qF "VORHER" || fehler "Bildschirm nicht zurueckgegeben"
bild | grep -qF "Eingabegrenze" && fehler "Editorbild bleibt stehen"
echo "1 passed, 0 failed"
