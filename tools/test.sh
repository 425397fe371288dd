#!/usr/bin/env bash
# Checks the formatting, then builds everything and runs every test: once
# plainly, once under AddressSanitizer and UndefinedBehaviorSanitizer; then
# each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/einrichten.sh
bash tools/formatierung.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVOR_WERROR=$werror
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"
# What a test left out for want of a tool.
grep -h '^SKIP:' build/Testing/Temporary/LastTest.log || true

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAVOR_WERROR=$werror \
  -DKAVOR_SANITIZE=ON -DKAVOR_BENCHMARKS=OFF
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The fuzz targets, briefly, so that every change meets them.
bash tools/fuzz.sh 15
