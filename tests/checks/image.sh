#!/usr/bin/env bash
# The release executables as shipped: static, with no allocator and no C++ run-time library
# linked (no exceptions, no run-time type information).
#   image.sh TARGET
set -u
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"
unwanted='malloc|calloc|realloc|free|_Znwm|_Znam|__cxa_allocate_exception|__cxa_throw|__gxx_personality_v0|_Unwind_RaiseException|_ZTVN10__cxxabiv1[0-9A-Za-z_]*'

# lean EXECUTABLE: no program interpreter, and none of the unwanted symbols (named if found).
lean() {
  local found
  found=$("$NM" "$1" | awk -v re="^($unwanted)\$" '$NF ~ re { print $NF }' | sort -u | tr '\n' ' ')
  readelf -lW "$1" | grep -q ' INTERP ' && found+="(a program interpreter: dynamically linked)"
  [ -z "$found" ] || echo "$1: $found"
  [ -z "$found" ]
}

for exe in "${PROGRAM_FILES[@]}"; do check "$exe is static and lean" lean "$exe"; done
summary image
