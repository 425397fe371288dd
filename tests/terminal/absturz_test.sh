#!/usr/bin/env bash
# A crash gives the terminal back: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT
# (abort, a failed assertion, an uncaught exception), SIGTRAP and SIGSYS
# sent to the running program leave the terminal in good order, and the
# program then dies of the signal as it would have: the shell sees
# 128 + n. Under the sanitizers their own handlers take SIGSEGV, SIGBUS
# and SIGFPE; their death callback gives the terminal back.
source "$(dirname "$0")/lib.sh"
term_init "$1"
ulimit -c 0  # no core files from the deaths below

# The program must run and show its picture before the signal comes.
absturz() {
  local name=$1 erwartet=$2
  term_start
  pruefe 'term_warte_auf "Willkommen zur KAVOR-Demo !"' "SIG$name: das Programm zeigt nichts"
  pruefe '[ "$(term_format "#{alternate_on}#{cursor_flag}")" = 10 ]' \
    "SIG$name: das Programm hat das Terminal nicht übernommen"
  term_signal "$name"
  pruefe 'term_warte_ende' "SIG$name: das Programm endet nicht"
  pruefe '[ "$(term_status)" = "$erwartet" ]' "SIG$name: Status $(term_status) statt $erwartet"
  pruefe 'term_zurueck' "SIG$name${TERM_UMGEBUNG[*]:+ (${TERM_UMGEBUNG[*]})}"
}

# With the sanitizers' handlers off (no effect without them), the
# program's own handlers run.
TERM_UMGEBUNG=(ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0)
for signal in SEGV:139 BUS:135 FPE:136 ILL:132 ABRT:134 TRAP:133 SYS:159; do
  absturz "${signal%%:*}" "${signal##*:}"
done
TERM_UMGEBUNG=()

# A sanitizer's runtime reports the signal and ends the program with
# status 1 through its death callback.
if grep -qaF __asan_init "$TERM_BIN"; then
  for signal in SEGV BUS FPE; do
    absturz "$signal" 1
  done
fi

term_fertig
