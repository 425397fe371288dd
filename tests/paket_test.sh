#!/usr/bin/env bash
# The component as another project takes it: installed into a prefix in the
# build directory, the example of examples/ built out of tree against that
# package with find_package(kavor), then run headless on a key script and
# its text checked. Then the README's embedding program, built with the
# README's own CMake lines against the same package, run in tmux: typed
# into, ended with Esc, its text and the terminal checked.
# Arguments: build directory, generator, C++ compiler, build type, and the
# flags the libraries were compiled with (the sanitizers), if any.
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
bau=$(cd "$1" && pwd)
generator=$2 compiler=$3 typ=$4 flags=${5:-}
ort=$bau/paket
prefix=$ort/prefix

rm -rf "$ort"
cmake --install "$bau" --prefix "$prefix" >/dev/null

# The package's CMake files and headers must not point back into the
# source or the build tree.
if grep -rlF --include='*.cmake' --include='*.h' -e "$quelle/" -e "$bau/" "$prefix"; then
  echo "FAIL: the installed files above name the source or the build tree"
  exit 1
fi

# Builds the project in folder $1 against the package into $ort/$2.
bauen() {
  cmake -S "$1" -B "$ort/$2" -G "$generator" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$typ" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
  if ! grep -q "^kavor_DIR:PATH=$prefix/" "$ort/$2/CMakeCache.txt"; then
    echo "FAIL: find_package(kavor) did not take the package just installed:"
    grep '^kavor_DIR' "$ort/$2/CMakeCache.txt"
    exit 1
  fi
  cmake --build "$ort/$2" >/dev/null
}

bauen "$quelle/examples" notiz

# Behind "Einkaufen:", Enter, "Brot", Enter, "Äpfel" (code page 437 0x8E),
# Esc; the text comes back in UTF-8.
ausgabe=$("$ort/notiz/notiz" --tasten $'\rBrot\r\x8Epfel\e')
erwartet=$'Einkaufen:\nBrot\n\xC3\x84pfel'
if [ "$ausgabe" != "$erwartet" ]; then
  echo "FAIL: the example's text"
  diff <(echo "$erwartet") <(echo "$ausgabe") || true
  exit 1
fi

# The first indented block of the README's section on embedding, and its
# two CMake lines of find_package and target_link_libraries.
readme=$quelle/README.md
mkdir -p "$ort/readme"
awk '/^## Embedding the editor/ { drin = 1; next }
     drin && /^    / { block = 1; print substr($0, 5); next }
     drin && block && /^$/ { print ""; next }
     drin && block { exit }' "$readme" >"$ort/readme/main.cpp"
{
  echo 'cmake_minimum_required(VERSION 3.20)'
  echo 'project(app LANGUAGES CXX)'
  echo 'add_executable(app main.cpp)'
  grep -E '^    (find_package\(kavor|target_link_libraries\(app)' "$readme" | cut -c5-
} >"$ort/readme/CMakeLists.txt"
if ! grep -q 'int main' "$ort/readme/main.cpp" || [ "$(wc -l <"$ort/readme/CMakeLists.txt")" != 5 ]; then
  echo "FAIL: the README's embedding program or its CMake lines are not where they were"
  exit 1
fi
bauen "$ort/readme" readme-bau
echo "ok: installed, built against the package, run; the README's program built"

# The terminal helpers check each step themselves.
set +e
source "$quelle/tests/terminal/lib.sh"
term_init "$ort/readme-bau/app"
term_start
term_schritt 'term_warte_auf "Zeile/Spalte/Eingabegrenze:1/1/78 "' "the README's program shows no editor"
term_schritt 'term_warte_auf Hallo' "the README's program shows not its text"
# Typed in front of the text: inserted, the editor's default mode.
term_text "Oh, "
term_keys End
term_text " Welt"
term_keys Escape
term_schritt 'term_warte_ende' "Esc does not end the README's program"
pruefe '[ "$(term_status)" = 0 ]' "the README's program: status $(term_status) instead of 0"
# Printed on the terminal once it is given back.
pruefe 'term_bild | grep -qx "Oh, Hallo Welt"' "the README's program did not print \"Oh, Hallo Welt\""
pruefe 'term_bild_zurueck' "the README's program did not give the terminal back"
term_fertig
