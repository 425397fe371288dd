#!/usr/bin/env bash
# The component as another project takes it: installed into a prefix in the
# build directory, the example of examples/ built out of tree against that
# package with find_package(kavor), then run headless on a key script and
# its text checked.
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

cmake -S "$quelle/examples" -B "$ort/notiz" -G "$generator" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$typ" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
if ! grep -q "^kavor_DIR:PATH=$prefix/" "$ort/notiz/CMakeCache.txt"; then
  echo "FAIL: find_package(kavor) did not take the package just installed:"
  grep '^kavor_DIR' "$ort/notiz/CMakeCache.txt"
  exit 1
fi
cmake --build "$ort/notiz" >/dev/null

# Behind "Einkaufen:", Enter, "Brot", Enter, "Äpfel" (code page 437 0x8E),
# Esc; the text comes back in UTF-8.
ausgabe=$("$ort/notiz/notiz" --tasten $'\rBrot\r\x8Epfel\e')
erwartet=$'Einkaufen:\nBrot\n\xC3\x84pfel'
if [ "$ausgabe" != "$erwartet" ]; then
  echo "FAIL: the example's text"
  diff <(echo "$erwartet") <(echo "$ausgabe") || true
  exit 1
fi
echo "ok: installed, built against the package, run"
