#!/usr/bin/env bash
# Checks that Windows executables are of the expected format and import from system DLLs only:
# no C++, GCC or threads run-time DLL has to travel beside them.
#   pe_imports.sh TARGET
set -u
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"
objdump=$OBJDUMP format=$PE_FORMAT
allowed='^(KERNEL32|msvcrt)\.dll$'

# system_imports_only EXE: the format, and DLLs that Windows itself carries; what it found is shown.
system_imports_only() {
  local headers dlls
  headers=$("$objdump" -p "$1") || return 1
  dlls=$(sed -n 's/^\tDLL Name: //p' <<< "$headers")
  if grep -q "file format $format\$" <<< "$headers" && [ -n "$dlls" ] && ! grep -qviE "$allowed" <<< "$dlls"; then
    return 0
  fi
  echo "$(grep -o 'file format .*' <<< "$headers"); imports: $dlls"
  return 1
}

for exe in "${PROGRAM_FILES[@]}"; do check "$exe: $format, system DLLs only" system_imports_only "$exe"; done
summary pe_imports
