#!/usr/bin/env bash
# The README's key table is the one the key table makes (written by
# "kavor_handbuch readme"), so that it tells the keys the programs tell.
# Arguments: the README, the kavor_handbuch program.
set -euo pipefail
readme=$1 handbuch=$2
im_readme=$(sed -n '/^| Key | Effect |$/,/^$/p' "$readme" | sed '/^$/d')
if [ "$im_readme" != "$("$handbuch" readme)" ]; then
  echo "FAIL: the README's key table is not the key table's; write it anew with"
  echo "  $handbuch readme"
  diff <(echo "$im_readme") <("$handbuch" readme) || true
  exit 1
fi
echo "ok: the README's key table"
