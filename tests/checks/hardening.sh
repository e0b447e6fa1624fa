#!/usr/bin/env bash
# The hardening of the Linux executables, as far as a static executable shows it: routines with
# local arrays check a stack canary, and the program's own routines begin with a branch target
# mark. (hardening-check looks for an imported __stack_chk_fail and for the CET property of the
# whole image; a static image has neither import, and musl's objects carry no CET property.)
#   hardening.sh TARGET
set -u
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"

# hardened EXECUTABLE: a call of __stack_chk_fail, and main beginning with endbr64 (endbr32).
hardened() {
  local code
  code=$("$OBJDUMP" -d --no-show-raw-insn "$1")
  grep -qE 'call +[0-9a-f]+ <__stack_chk_fail(@plt)?>' <<< "$code" \
    && awk '/<main>:$/ { getline; ok = /endbr(32|64)/; exit } END { exit !ok }' <<< "$code"
}

for exe in "${PROGRAM_FILES[@]}"; do check "$exe: stack canary checks and a marked main" hardened "$exe"; done
summary hardening
