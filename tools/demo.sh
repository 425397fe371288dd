#!/usr/bin/env bash
# Builds the demonstration and runs it on ed.doc in the repository's root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/einrichten.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kavor
exec build/kavor
