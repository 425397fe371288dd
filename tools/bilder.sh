#!/usr/bin/env bash
# Takes the README's two pictures of the demonstration, docs/intro.png and
# docs/editor.png, in a real xterm (80x25, UTF-8, DejaVu Sans Mono,
# TERM=xterm-256color) on a virtual X server of its own: the intro three
# seconds after the start, and the editor once a key has ended the intro
# and the screen has come to rest. Each picture is the xterm window alone,
# as an 8-bit palette PNG. Installs xterm, Xvfb, ImageMagick and xdotool
# where they are missing (Debian); the tests do not need them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/einrichten.sh
bash tools/einrichten.sh xterm xvfb imagemagick xdotool fonts-dejavu-core
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kavor >/dev/null

arbeit=$(mktemp -d)
prozesse=()
aufraeumen() {
  for p in "${prozesse[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

# Xvfb picks a free display and names it once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/anzeige" 2>"$arbeit/xvfb.log" &
prozesse=("$!" "${prozesse[@]}")
for _ in $(seq 100); do
  [ -s "$arbeit/anzeige" ] && break
  sleep 0.1
done
[ -s "$arbeit/anzeige" ] || { cat "$arbeit/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$arbeit/anzeige")

LANG=C.UTF-8 LC_ALL=C.UTF-8 xterm -name kavorbild -geometry 80x25+0+0 -u8 \
  -fa 'DejaVu Sans Mono' -fs 12 -tn xterm-256color -e build/kavor &
xterm=$!
prozesse=("$xterm" "${prozesse[@]}")
fenster=$(timeout 20 xdotool search --sync --classname kavorbild | head -n 1)

# The xterm window as it is now, into $1.
aufnehmen() {
  import -window "$fenster" "$1"
}

# Waits until two pictures half a second apart are the same (at most 20 s).
ruhe_abwarten() {
  aufnehmen "$arbeit/vorher.png"
  for _ in $(seq 40); do
    sleep 0.5
    aufnehmen "$arbeit/jetzt.png"
    compare -metric AE "$arbeit/vorher.png" "$arbeit/jetzt.png" null: 2>/dev/null && return
    mv "$arbeit/jetzt.png" "$arbeit/vorher.png"
  done
  echo "the screen did not come to rest"
  exit 1
}

# Small: no metadata, the colours in a palette of at most 256.
ablegen() {
  convert "$1" -strip -colors 256 "PNG8:$2"
  echo "$2: $(identify -format '%wx%h, %k colours' "$2"), $(stat -c %s "$2") bytes"
}

mkdir -p docs
sleep 3
aufnehmen "$arbeit/intro.png"
ablegen "$arbeit/intro.png" docs/intro.png
xdotool windowfocus --sync "$fenster" key space
sleep 1
ruhe_abwarten
ablegen "$arbeit/jetzt.png" docs/editor.png
# Esc ends the program, and with it the xterm.
xdotool key Escape
for _ in $(seq 50); do
  kill -0 "$xterm" 2>/dev/null || break
  sleep 0.1
done
