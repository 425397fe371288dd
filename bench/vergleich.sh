#!/usr/bin/env bash
# Bytes per key of kavor and of other editors, run as black boxes in the pty
# driver (80x25, TERM=xterm-256color) on the same text of 60,000 lines, for
# the same cases. Every case runs in a fresh process.
#
#   bench/vergleich.sh [-d PTY_TREIBER] [-s BxH] [-c | -l] [NAME=PROGRAMM ...] [EDITOR ...]
#
# -s runs the pty at another size than 80x25 (such as 200x60): a kavor
# binary is then best kavor-edit, as the demo keeps its 80x25 screen.
#
# NAME=PROGRAMM is a kavor binary (e.g. vorher=/tmp/alt/kavor); EDITOR is one
# of nano vim joe mg ne jed, taken from PATH. Without arguments: build/kavor
# and every one of the others that is installed. Prints one table: bytes per
# key (per command where an editor needs several keys for it); "-" where an
# editor has no such command.
#
# With -l the table gives the median time in ms from sending a key to the
# last byte of its answer, each key sent once the one before is answered;
# compare the programs of one run, on a quiet machine. RUNDEN=N runs every
# case N times, the programs in turn each round, and gives the median of
# the rounds' medians: on a shared machine one round can be off by 15 %.
#
# With -c the table gives CPU instructions per key instead (valgrind's
# callgrind): each case runs twice, with and without its measured keys; the
# difference over the keys is the cost of a key. Every key waits for its
# answer, however slow the program runs under valgrind. kavor is counted
# from the start of its editing session (past the intro, whose cost depends
# on time) and ended with Esc (kavor-edit's question about unsaved changes
# answered N; a character is typed before it in both runs, so that both ask
# and the question does not count with the keys); another
# editor is counted whole and ended by the hang-up. Without arguments -c
# counts kavor only.
#
# The cases, from the top of the text (each key answered before the next);
# FAELLE="bewegung unten" runs only these:
#   bewegung        20 Right, 20 Left in the middle of the window
#   rollbewegung    4 times 20 Right, 5 Down, 20 Left, 5 Down on the last row
#                   (reached with as many Down as the pty has rows, and 5 more)
#   tippen          50 times 40 characters and Enter into an emptied line 10
#   zeichen         20 characters typed in column 20 of a line in the middle
#                   with room for them (kavor keeps a line within its limit)
#   enter           5 Enter in the middle of the window, the first in column 20
#   zeile_loeschen  5 times the line removed (Ctrl-Y) in the middle
#   verbinden       Del behind the last line of a paragraph: the empty line goes
#   rollen_auf/_ab  5 times the text one row up (Ctrl-PgUp) or down (Ctrl-PgDn)
#   unten           5 Down on the last row of the window
#   bild_ab         5 PgDn
#   absatz          F8 on a paragraph in the middle of the window
#   block           a copy of three lines inserted in the middle (Ctrl-K C)
set -euo pipefail
cd "$(dirname "$0")/.."
treiber=build/pty_treiber
if [ "${1:-}" = -d ]; then
  treiber=$2
  shift 2
fi
groesse=80x25
if [ "${1:-}" = -s ]; then
  groesse=$2
  shift 2
fi
# Down keys that surely reach the window's last row from the top.
bisUnten=$((${groesse#*x} + 5))
zaehlen=false
antwort=false
if [ "${1:-}" = -c ]; then
  zaehlen=true
  shift
elif [ "${1:-}" = -l ]; then
  antwort=true
  shift
fi
treiber=$(realpath "$treiber")
programme=("$@")
if [ ${#programme[@]} -eq 0 ]; then
  programme=(kavor=build/kavor)
  if ! $zaehlen; then
    for e in nano vim joe mg ne jed; do
      command -v "$e" >/dev/null && programme+=("$e")
    done
  fi
fi

ordner=$(mktemp -d "${TMPDIR:-/tmp}/kavor-vergleich.XXXXXX")
trap 'rm -rf "$ordner"' EXIT

# The text: paragraphs of 3 to 8 lines of words, 50 to 76 characters a line,
# an empty line between them; made by a fixed pseudo-random sequence
# (bench/beispieltext.h), by the program built beside the pty driver.
"$(dirname "$treiber")/vergleichstext" >"$ordner/ed.doc"
ABSATZ=$(awk 'NR > 8 && $0 == "" { print NR + 1; exit }' "$ordner/ed.doc")
KURZ=$(awk 'NR > 8 && length($0) > 0 && length($0) <= 52 { print NR; exit }' "$ordner/ed.doc")

# Keys as an xterm sends them in keypad mode.
RECHTS='\eOC' LINKS='\eOD' RUNTER='\eOB' ENDE='\eOF' ENTF='\e[3~' BILDAB='\e[6~' ZEILENENDE='\r'

# The keys of one editor: Start (steps until the text shows), Vorweg (a key
# before the cases: vim's insert mode), Loeschen (remove the current line),
# RollenAuf and RollenAb (the text one row up, down), Absatz (reformat the
# paragraph), Block (mark three lines from the cursor's and copy them; not
# measured) and Einsetzen (insert the copy at the cursor). Empty: no such
# command.
tasten() {
  Start='q:1500' Vorweg='' Loeschen='' RollenAuf='' RollenAb='' Absatz='' Block='' Einsetzen=''
  Befehl=("$1" ed.doc)
  local r=$RUNTER
  case "$1" in
    kavor)
      # The intro ends with a key; then Ctrl-Home: the first line on top.
      Start='w:1500 k:x q:700 k:\e[1;5H q:300'
      [ "$(basename "$2")" != kavor-edit ] || Start='q:1500'
      Loeschen='\x19' RollenAuf='\e[5;5~' RollenAb='\e[6;5~' Absatz='\e[19~'
      Block="\\x0b $r $r $r c" Einsetzen='\x0bc' ;;
    nano)
      Loeschen='\x0b' RollenAuf='\e[1;3B' RollenAb='\e[1;3A' Absatz='\x0a'
      Block="\\ea $r $r $r \\e6" Einsetzen='\x15' ;;
    vim)
      Befehl=(vim --clean ed.doc)
      # Everything in insert mode; a line command is one from normal mode.
      Vorweg='i' Loeschen='\x0fdd' RollenAuf='\x0f\x05' RollenAb='\x0f\x19' Absatz='\x0fgqip'
      Block="\\e 3yy i" Einsetzen='\x0fP' ;;
    joe)
      Loeschen='\x19' RollenAuf='\ez' RollenAb='\ew' Absatz='\x0bj'
      Block="\\x0bb $r $r $r \\x0bk" Einsetzen='\x0bc' ;;
    mg | jed)
      Loeschen='\x01\x0b\x0b' Absatz='\eq' Block="\\x00 $r $r $r \\ew" Einsetzen='\x19' ;;
    ne)
      Loeschen='\x19' Block="\\x02 $r $r $r \\x03" Einsetzen='\x16' ;;
  esac
}

# Step files: each case starts the editor anew and leads up to the keys it
# measures, which count under the case's name; a key is answered before the
# next is sent.
schritt() { printf '%s\n' "$@" >>"$datei"; }
taste() { schritt "k:$1" q:40; }
oft() {
  for ((i = 0; i < $1; i++)); do taste "$2"; done
}
gemessen() {
  schritt "f:$1"
  oft "$2" "$3"
  schritt f:
}

fall() {
  datei="$ordner/$1.schritte"
  : >"$datei"
  schritt $Start
  [ -z "$Vorweg" ] || taste "$Vorweg"
  case "$1" in
    bewegung)
      oft 10 "$RUNTER"
      schritt f:bewegung
      oft 20 "$RECHTS"
      oft 20 "$LINKS"
      schritt f: ;;
    rollbewegung)
      oft "$bisUnten" "$RUNTER"
      schritt f:rollbewegung
      for ((r = 0; r < 4; r++)); do
        oft 20 "$RECHTS"
        oft 5 "$RUNTER"
        oft 20 "$LINKS"
        oft 5 "$RUNTER"
      done
      schritt f: ;;
    tippen)
      # Line 10 made empty, then 50 times 40 characters and Enter.
      oft 9 "$RUNTER"
      taste "$ZEILENENDE"
      taste '\eOA'
      schritt f:tippen
      for ((r = 0; r < 50; r++)); do
        for c in d e r ' ' t e x t ' ' w a e c h s t ' ' z e i l e ' ' u m ' ' z e i l e \
          ' ' b i s ' ' z u m; do
          taste "$c"
        done
        taste "$ZEILENENDE"
      done
      schritt f: ;;
    enter)
      oft 10 "$RUNTER"
      oft 19 "$RECHTS"
      gemessen enter 5 "$ZEILENENDE" ;;
    zeichen)
      oft $((KURZ - 1)) "$RUNTER"
      oft 19 "$RECHTS"
      gemessen zeichen 20 x ;;
    zeile_loeschen)
      oft 10 "$RUNTER"
      gemessen zeile_loeschen 5 "$Loeschen" ;;
    verbinden)
      # The last line of a paragraph joined with the empty line after it.
      oft $((ABSATZ - 3)) "$RUNTER"
      taste "$ENDE"
      gemessen verbinden 1 "$ENTF" ;;
    rollen_auf)
      oft 10 "$RUNTER"
      gemessen rollen_auf 5 "$RollenAuf" ;;
    rollen_ab)
      taste "$BILDAB"
      oft 10 "$RUNTER"
      gemessen rollen_ab 5 "$RollenAb" ;;
    unten)
      oft "$bisUnten" "$RUNTER"
      gemessen unten 5 "$RUNTER" ;;
    bild_ab)
      gemessen bild_ab 5 "$BILDAB" ;;
    absatz)
      # The first line of a paragraph in the middle of the window.
      oft $((ABSATZ - 1)) "$RUNTER"
      gemessen absatz 1 "$Absatz" ;;
    block)
      oft 10 "$RUNTER"
      for t in $Block; do schritt "k:$t" q:300; done
      gemessen block 1 "$Einsetzen" ;;
  esac
  schritt q:300 x
}

# Runs the editor on the steps of file $1 in a directory of its own: no file
# an editor left behind (a swap file, a backup) changes what the next one shows.
treiben() {
  local lauf
  lauf=$(mktemp -d "$ordner/lauf.XXXXXX")
  cp "$ordner/ed.doc" "$lauf/"
  (cd "$lauf" && "$treiber" -s "$groesse" -f "$1" -- "${Befehl[@]}")
  rm -rf "$lauf"
}

# Instructions per measured key of case $1: its steps with every key waiting
# for its answer, run with and without the measured keys.
anweisungen() {
  local mit="$ordner/$1.mit" ohne="$ordner/$1.ohne" ir_mit ir_ohne tasten
  sed -e '$d' "$ordner/$1.schritte" | sed -e '$d' -e 's/^q:/a:/' >"$mit"
  if [ ${#Sitzung[@]} -gt 0 ]; then
    # Esc ends the session; kavor-edit asks first about unsaved changes,
    # answered N (the demo has ended by then). A character typed before in
    # both runs makes both ask.
    [ "$(basename "${Befehl[0]}")" != kavor-edit ] || printf '%s\n' k:x a:300 >>"$mit"
    printf '%s\n' 'k:\e' a:300 k:n e:120000 >>"$mit"
  else
    printf '%s\n' x e:120000 >>"$mit"
  fi
  sed "/^f:$1\$/,/^f:\$/d" "$mit" >"$ohne"
  tasten=$(sed -n "/^f:$1\$/,/^f:\$/p" "$mit" | grep -c '^k:')
  ir_mit=$(callgrind "$mit")
  ir_ohne=$(callgrind "$ohne")
  awk -v a="$ir_mit" -v b="$ir_ohne" -v n="$tasten" 'BEGIN { printf "%.0f", (a - b) / n }'
}

# The instructions of the editor on the steps of file $1: of kavor's
# editing session (Sitzung holds callgrind's options for it), of another
# editor whole.
callgrind() {
  local aus="$ordner/callgrind.out" programm=("${Befehl[@]}")
  Befehl=(valgrind --tool=callgrind --callgrind-out-file="$aus" "${Sitzung[@]}" "${programm[@]}")
  treiben "$1" >/dev/null
  Befehl=("${programm[@]}")
  awk '/^summary:/ { print $2 }' "$aus"
  rm -f "$aus"
}

read -r -a faelle <<<"${FAELLE:-bewegung rollbewegung tippen zeichen enter zeile_loeschen verbinden \
  rollen_auf rollen_ab unten bild_ab absatz block}"
printf '%-14s' Fall
for p in "${programme[@]}"; do printf '%10s' "${p%%=*}"; done
echo
declare -A wert
runden=1
! $antwort || runden=${RUNDEN:-1}
for ((runde = 1; runde <= runden; runde++)); do
  for p in "${programme[@]}"; do
    name=${p%%=*}
    Sitzung=()
    if [[ "$p" == *=* ]]; then
      tasten kavor "${p#*=}"
      Befehl=("$(realpath "${p#*=}")")
      [ "$(basename "${p#*=}")" != kavor-edit ] || Befehl+=(ed.doc)
      Sitzung=(--collect-atstart=no '--toggle-collect=editor::Editieren*')
    else
      tasten "$p"
    fi
    for f in "${faelle[@]}"; do
      case "$f" in
        zeile_loeschen) k=$Loeschen ;;
        rollen_auf) k=$RollenAuf ;;
        rollen_ab) k=$RollenAb ;;
        absatz) k=$Absatz ;;
        block) k=$Einsetzen ;;
        *) k=x ;;
      esac
      if [ -z "$k" ]; then
        wert[$name,$f]=-
        continue
      fi
      fall "$f"
      if $zaehlen; then
        wert[$name,$f]=$(anweisungen "$f")
      elif $antwort; then
        ms=$(treiben "$ordner/$f.schritte" | awk -v f="$f" '$1 == "Antwort" && $2 == f { print $3 }')
        wert[$name,$f]="${wert[$name,$f]:-} ${ms:-?}"
        continue
      else
        zeile=$(treiben "$ordner/$f.schritte" | grep "^Fall $f " || true)
        wert[$name,$f]=$(echo "$zeile" | awk '{print $(NF-3)}')
      fi
      wert[$name,$f]=${wert[$name,$f]:-?}
    done
  done
done
# The median of the rounds' values; ? if a round gave none.
median() {
  if [[ " $1 " == *" ? "* ]]; then
    echo "?"
    return
  fi
  tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -n |
    awk '{ v[++n] = $1 } END { print n % 2 ? v[(n + 1) / 2] : sprintf("%.3f", (v[n / 2] + v[n / 2 + 1]) / 2) }'
}
for f in "${faelle[@]}"; do
  printf '%-14s' "$f"
  for p in "${programme[@]}"; do
    w=${wert[${p%%=*},$f]}
    if $antwort && [ "$w" != - ]; then w=$(median "$w"); fi
    printf '%10s' "$w"
  done
  echo
done
