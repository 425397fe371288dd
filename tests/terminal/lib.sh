# Drives the real kavor binary in tmux, for the terminal tests.
#
# Use:  source "$(dirname "$0")/lib.sh"; term_init "$1"
#
# Every tmux server runs on a private socket (tmux -L) with no user
# configuration and the status line off. The program runs under a shell
# that records its exit status and keeps the pane open afterwards, so that
# the state it left the terminal in can be read. Every wait has a timeout;
# the server and the working directory are removed on exit.
#
#   term_init BIN        Checks tmux (missing: "SKIP" and exit 0) and the
#                        binary; makes the working directory $TERM_DIR (put
#                        ed.doc there) and sets the cleanup trap.
#   term_start [ARG...]  Starts BIN ARG... in a detached window of
#                        $TERM_BREITE x $TERM_HOEHE (default 80x25), in
#                        $TERM_DIR, with TERM=$TERM_TERM (default
#                        xterm-256color) and the assignments in the array
#                        TERM_UMGEBUNG (e.g. TERM_UMGEBUNG=(NO_COLOR=1));
#                        standard output to the file $TERM_AUSGABE if set,
#                        behind the command in the array TERM_VORSATZ if
#                        set (e.g. TERM_VORSATZ=(prlimit --fsize=4096 --)).
#                        SIGPIPE and SIGXFSZ are at their defaults, as a
#                        shell starts a program, whatever the test's parent
#                        ignored. Ends a program started before.
#   term_keys KEY...     tmux send-keys with tmux key names (Escape, F1, Up,
#                        C-Left, C-s, Enter, BSpace, IC, DC, NPage, ...),
#                        then a pause of $TERM_PAUSE s (default 0.15), so
#                        that an Escape is not taken for Alt with the next.
#   term_text TEXT       Types TEXT literally (UTF-8), then the pause.
#   term_bytes HEX...    Sends raw bytes given in hex (1b 5b 41 = ESC [ A).
#   term_bild            The screen as plain text (one line per row).
#   term_bild_farbe      The screen with its attributes as escape sequences
#                        (capture-pane -e), for checking colours.
#   term_zeile N         Row N (0-based) of the screen as plain text.
#   term_warte_auf TEXT [SEK]     Waits until TEXT (fixed string) shows
#                        (default 10 s); on timeout prints the screen to
#                        stderr and returns 1.
#   term_warte_weg TEXT [SEK]     Waits until TEXT no longer shows.
#   _term_warte SEK BEFEHL...     Runs BEFEHL every 50 ms until it succeeds;
#                        returns 1 when SEK seconds have passed.
#   term_warte_ende [SEK]         Waits until the program has ended
#                        (default 10 s); returns 1 on timeout. The pane
#                        stays, showing what the program left behind.
#   term_laeuft          TRUE while the program runs.
#   term_status          The exit status of the ended program.
#   term_format FMT      tmux display -p FMT for the pane, such as
#                        '#{alternate_on}' or '#{cursor_flag}'.
#   term_pid             The process id of the program.
#   term_groesse B H     Resizes the window to B columns, H rows.
#   term_signal SIG      Sends SIG (TERM, HUP, ...) to the program.
#   term_ganz_rollend    TRUE when the whole screen scrolls: no scroll
#                        region is set.
#   term_bild_zurueck    TRUE when the program left the screen in good
#                        order: main screen, cursor shown, normal cursor
#                        keys and keypad, replace mode, the whole screen
#                        scrolling; prints what is wrong.
#   term_zurueck         The same, and the line discipline cooked again
#                        (not to be used while an interactive shell reads).
#   term_ende            Kills the tmux server (also done on exit).
#   pruefe BEDINGUNG TEXT...   Evaluates BEDINGUNG, a command line in one
#                        string (single-quoted, so that it is expanded when
#                        checked); if it fails, prints "FEHLER: TEXT" and
#                        counts a failure.
#   term_schritt BEDINGUNG TEXT   As pruefe, for steps that build on each
#                        other: the first failure ends the test (status 1).
#   term_hex TEXT, term_datei_hex DATEI   The bytes as hex digits.
#   term_fertig          Prints the summary; exits 1 if anything failed.

TERM_BREITE=${TERM_BREITE:-80}
TERM_HOEHE=${TERM_HOEHE:-25}
TERM_TERM=${TERM_TERM:-xterm-256color}
TERM_PAUSE=${TERM_PAUSE:-0.15}
TERM_UMGEBUNG=()
TERM_VORSATZ=()
TERM_FEHLER=0
TERM_PRUEFUNGEN=0

_term() {
  timeout 10 tmux -L "$TERM_SOCKET" -f "$TERM_DIR/tmux.conf" "$@"
}

term_init() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux ist nicht installiert"
    exit 0
  fi
  TERM_BIN=$(realpath "$1" 2>/dev/null)
  if [ ! -x "$TERM_BIN" ]; then
    echo "FEHLER: kein ausführbares Programm: $1" >&2
    exit 1
  fi
  TERM_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kavor-terminal.XXXXXX")
  TERM_SOCKET="kavor-test-$$-$RANDOM"
  cat >"$TERM_DIR/tmux.conf" <<'EOF'
set -g status off
set -g default-shell /bin/sh
set -g escape-time 0
set -g history-limit 0
EOF
  trap term_aufraeumen EXIT
}

term_aufraeumen() {
  term_ende
  rm -rf "$TERM_DIR"
}

term_start() {
  local befehl
  befehl=$(printf '%q ' env --default-signal=PIPE,XFSZ "TERM=$TERM_TERM" "${TERM_UMGEBUNG[@]}" \
    "${TERM_VORSATZ[@]}" "$TERM_BIN" "$@")
  if [ -n "${TERM_AUSGABE:-}" ]; then
    befehl+=" >$(printf '%q' "$TERM_AUSGABE")"
  fi
  rm -f "$TERM_DIR/status"
  _term kill-session -t kavor >/dev/null 2>&1
  # The shell stays in the pane after the program, as a user's would: it
  # writes the exit status, then keeps the pane open.
  _term new-session -d -s kavor -x "$TERM_BREITE" -y "$TERM_HOEHE" -c "$TERM_DIR" \
    "$befehl; echo \$? >$(printf '%q' "$TERM_DIR/status"); exec cat >/dev/null"
}

term_keys() {
  _term send-keys -t kavor "$@"
  sleep "$TERM_PAUSE"
}

term_text() {
  _term send-keys -t kavor -l -- "$1"
  sleep "$TERM_PAUSE"
}

term_bytes() {
  _term send-keys -t kavor -H "$@"
  sleep "$TERM_PAUSE"
}

term_bild() {
  _term capture-pane -p -t kavor
}

term_bild_farbe() {
  _term capture-pane -p -e -t kavor
}

term_zeile() {
  term_bild | sed -n "$(($1 + 1))p"
}

term_format() {
  _term display -p -t kavor "$1"
}

# The program is the child of the pane's shell.
_term_kind() {
  TERM_KIND=$(cat "/proc/$1/task/$1/children" 2>/dev/null)
  [ -n "$TERM_KIND" ]
}

term_pid() {
  _term_warte 5 _term_kind "$(term_format '#{pane_pid}')" && echo "${TERM_KIND%% *}"
}

# Polls every 50 ms until the command succeeds or the seconds run out.
_term_warte() {
  local sekunden=$1
  shift
  local ende=$((SECONDS + sekunden))
  while ! "$@"; do
    if [ "$SECONDS" -ge "$ende" ]; then
      return 1
    fi
    sleep 0.05
  done
}

_term_zeigt() {
  term_bild | grep -qF -- "$1"
}

_term_zeigt_nicht() {
  ! _term_zeigt "$1"
}

_term_beendet() {
  [ -s "$TERM_DIR/status" ]
}

term_laeuft() {
  ! _term_beendet
}

_term_bild_melden() {
  echo "--- Bildschirm ---" >&2
  term_bild >&2
  echo "------------------" >&2
}

term_warte_auf() {
  if ! _term_warte "${2:-10}" _term_zeigt "$1"; then
    echo "Zeitablauf: \"$1\" erscheint nicht" >&2
    _term_bild_melden
    return 1
  fi
}

term_warte_weg() {
  if ! _term_warte "${2:-10}" _term_zeigt_nicht "$1"; then
    echo "Zeitablauf: \"$1\" bleibt stehen" >&2
    _term_bild_melden
    return 1
  fi
}

term_warte_ende() {
  if ! _term_warte "${1:-10}" _term_beendet; then
    echo "Zeitablauf: das Programm endet nicht" >&2
    _term_bild_melden
    return 1
  fi
}

term_status() {
  cat "$TERM_DIR/status" 2>/dev/null
}

term_groesse() {
  _term resize-window -t kavor -x "$1" -y "$2"
}

term_signal() {
  local pid
  pid=$(term_pid) && kill -s "$1" "$pid"
}

term_ganz_rollend() {
  [ "$(term_format '#{scroll_region_upper},#{scroll_region_lower}')" = \
    "0,$(($(term_format '#{pane_height}') - 1))" ]
}

term_bild_zurueck() {
  local falsch=()
  [ "$(term_format '#{alternate_on}')" = 0 ] || falsch+=("zweiter Bildschirm")
  [ "$(term_format '#{cursor_flag}')" = 1 ] || falsch+=("Cursor verborgen")
  [ "$(term_format '#{keypad_cursor_flag}#{keypad_flag}')" = 00 ] || falsch+=("Tastenmodus")
  [ "$(term_format '#{insert_flag}')" = 0 ] || falsch+=("Einfügemodus")
  term_ganz_rollend || falsch+=("Rollbereich")
  [ ${#falsch[@]} -eq 0 ] || echo "Bildschirm nicht zurückgegeben: ${falsch[*]}" >&2
  [ ${#falsch[@]} -eq 0 ]
}

term_zurueck() {
  local falsch=() modi m
  term_bild_zurueck || falsch+=("Bildschirm")
  modi=" $(stty -a <"$(term_format '#{pane_tty}')" | tr ';\n' '  ') "
  for m in icanon echo isig iexten icrnl ixon opost onlcr; do
    [[ $modi == *" $m "* ]] || falsch+=("stty -$m")
  done
  [ ${#falsch[@]} -eq 0 ] || echo "Terminal nicht zurückgegeben: ${falsch[*]}" >&2
  [ ${#falsch[@]} -eq 0 ]
}

term_ende() {
  if [ -n "${TERM_SOCKET:-}" ]; then
    _term kill-server >/dev/null 2>&1
  fi
  return 0
}

pruefe() {
  local bedingung=$1
  shift
  TERM_PRUEFUNGEN=$((TERM_PRUEFUNGEN + 1))
  if ! eval "$bedingung"; then
    echo "FEHLER: $*" >&2
    TERM_FEHLER=$((TERM_FEHLER + 1))
  fi
}

# A check in a sequence of steps that build on each other: the first
# failure ends the test with status 1.
term_schritt() {
  pruefe "$1" "$2"
  if [ "$TERM_FEHLER" -ne 0 ]; then
    term_fertig
    exit 1
  fi
}

# The bytes of TEXT, or of the file DATEI, as one string of hex digits.
term_hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
term_datei_hex() { od -An -tx1 "$1" | tr -d ' \n'; }

term_fertig() {
  echo "$((TERM_PRUEFUNGEN - TERM_FEHLER)) passed, $TERM_FEHLER failed"
  [ "$TERM_FEHLER" -eq 0 ]
}
