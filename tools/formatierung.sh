#!/usr/bin/env bash
# Checks that clang-format, with the project's .clang-format, would change
# none of the C++ files (those git tracks and the new ones it does not
# ignore). Prints every file it would change; exit 1 if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
command -v clang-format >/dev/null || { echo "clang-format is missing: bash tools/einrichten.sh"; exit 1; }

dateien() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
  else
    find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}

liste=()
while IFS= read -r -d '' datei; do
  [ -f "$datei" ] && liste+=("$datei")
done < <(dateien)
[ ${#liste[@]} -eq 0 ] && exit 0
# One run for all; only when it fails, one run a file to name them.
clang-format --dry-run -Werror "${liste[@]}" >/dev/null 2>&1 && exit 0
abweichend=()
for datei in "${liste[@]}"; do
  clang-format --dry-run -Werror "$datei" >/dev/null 2>&1 || abweichend+=("$datei")
done

echo "clang-format would change these files (clang-format -i FILE... fixes them):"
printf '  %s\n' "${abweichend[@]}"
exit 1
