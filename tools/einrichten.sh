#!/usr/bin/env bash
# Installs what the build and the tests need, or the packages given as
# arguments, where they are missing (Debian).
set -euo pipefail

pakete=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
        libbenchmark-dev tmux ncurses-term clang-format
        acl  # setfacl and getfacl for the tests of saved ACLs
        clang libclang-rt-dev  # the fuzz targets: clang++ and libFuzzer
        dpkg-dev lintian groff-base man-db)  # the Debian packages and the manual pages
[ $# -gt 0 ] && pakete=("$@")
fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  echo "Installiere: ${fehlend[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${fehlend[@]}"
fi
