#!/usr/bin/env bash
# Writes what this machine's iconv makes of each byte of code page 852 in UTF-8, as C++
# initialisers of string views, one a line, bytes 0 to 255. The code page tests of every target
# compare the runtime's table with it: under an emulator a cross build's C library has no
# converters of its own.
#   codepage_table.sh OUT
set -euo pipefail
for b in $(seq 0 255); do
  hex=$(printf '%b' "\\x$(printf %02x "$b")" | iconv -f CP852 -t UTF-8 | od -An -v -tx1 | tr -d ' \n')
  [ -n "$hex" ] || { echo "iconv gave nothing for byte $b" >&2; exit 1; }
  escaped=
  for ((i = 0; i < ${#hex}; i += 2)); do escaped+="\\x${hex:i:2}"; done
  printf '{"%s", %d},\n' "$escaped" $((${#hex} / 2))
done > "$1.part"
mv "$1.part" "$1"
