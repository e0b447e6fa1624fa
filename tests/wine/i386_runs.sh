#!/usr/bin/env bash
# Whether this machine's kernel runs 32-bit x86 programs: writes the smallest static i386 program
# (93 bytes: exit with 42 through int 0x80) and starts it. Exit 0 when it ran, 1 when it did not.
# Some kernels are built without 32-bit support and answer "Exec format error".
set -u
probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
{
  # ELF header: 32-bit, little-endian, executable, i386, entry 0x08048054, one program header
  printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000'
  printf '\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000'
  printf '\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000\000\000\000\000'
  # one loadable segment: the whole file at 0x08048000, read and execute
  printf '\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010'
  printf '\135\000\000\000\135\000\000\000\005\000\000\000\000\020\000\000'
  # xor ebx,ebx; mov bl,42; xor eax,eax; inc eax; int 0x80
  printf '\061\333\263\052\061\300\100\315\200'
} > "$probe"
chmod +x "$probe"
"$probe" 2>/dev/null
[ $? -eq 42 ]
