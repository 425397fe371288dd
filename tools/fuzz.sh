#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++, AddressSanitizer and UBSan in
# build-fuzz, then runs all of them at once for SECONDS seconds each
# (default 60): each starts from its seeds in fuzz/korpus/<target> and from
# what it found in earlier runs (build-fuzz/korpus/<target>). The input of
# a fault is kept in build-fuzz/funde/; the exit status is then 1.
#
#   bash tools/fuzz.sh [SECONDS]
#   bash tools/fuzz.sh --korpus    writes fuzz/korpus anew from the test tables
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/einrichten.sh
ziele=(tastendecoder laden bildausgabe editor suchen rundreise journal)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVOR_SANITIZE=ON -DKAVOR_FUZZ=ON -DKAVOR_BENCHMARKS=OFF >/dev/null

if [ "${1:-}" = "--korpus" ]; then
  cmake --build build-fuzz -j 8
  for z in "${ziele[@]}"; do
    rm -rf "fuzz/korpus/$z"
    mkdir -p "fuzz/korpus/$z"
  done
  build-fuzz/korpus_erzeugen . fuzz/korpus
  # The editor's seeds: every case the scenario tests run (the soak aside).
  KAVOR_KORPUS="$PWD/fuzz/korpus/editor" ctest --test-dir build-fuzz -j 8 \
    -E '^(schichten|terminal\.|Dauerlauf\.)' >/dev/null
  for z in "${ziele[@]}"; do
    echo "$z: $(ls "fuzz/korpus/$z" | wc -l) Saaten"
  done
  exit 0
fi

sekunden=${1:-60}
cmake --build build-fuzz --target fuzz -j 8
mkdir -p build-fuzz/funde build-fuzz/log
declare -A pid
for z in "${ziele[@]}"; do
  mkdir -p "build-fuzz/korpus/$z"
  optionen=(-max_total_time="$sekunden" -timeout=30 -print_final_stats=1
            -artifact_prefix="build-fuzz/funde/$z-")
  # Files larger than the read buffer of the loader, so that lines cross it.
  [ "$z" = laden ] && optionen+=(-max_len=12000)
  # The scenario runner keeps each script until the next one, so a run
  # allocates more than it frees; libFuzzer would then run it again to look
  # for a leak. The lines' memory is accounted for by the target itself.
  [ "$z" = editor ] || [ "$z" = journal ] && optionen+=(-detect_leaks=0)
  "build-fuzz/fuzz_$z" "${optionen[@]}" "build-fuzz/korpus/$z" "fuzz/korpus/$z" \
    >"build-fuzz/log/$z.log" 2>&1 &
  pid[$z]=$!
done

fehler=0
for z in "${ziele[@]}"; do
  if wait "${pid[$z]}"; then
    laeufe=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/log/$z.log")
    proSekunde=$(sed -n 's/^stat::average_exec_per_sec: *//p' "build-fuzz/log/$z.log")
    echo "fuzz_$z: $laeufe Laeufe, $proSekunde je Sekunde, nichts gefunden"
  else
    echo "fuzz_$z: FEHLER (build-fuzz/log/$z.log, Eingabe in build-fuzz/funde/):"
    grep -A 30 -E 'FEHLER IM FUZZ-ZIEL|ERROR: |runtime error' "build-fuzz/log/$z.log" | head -40
    fehler=1
  fi
done
exit $fehler
