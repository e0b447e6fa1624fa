# shellcheck shell=bash
# Sourced by the checks of what the build makes (packages, image, hardening), whose first argument
# is the build's target.env, which it sources: a scratch folder, and named checks counted as they run.
#   check NAME COMMAND...      runs COMMAND; a failure is reported with NAME
#   packages GENERATOR BUILD   cpack -G GENERATOR from BUILD into $work/out
#   numspell_runs WHAT PROGRAM PROGRAM, a numspell as unpacked, run from its own folder (through
#                              RUN_WITH), answers 77 as numspell does, and exits 0
#   summary WHAT               prints the counts; its status is the verdict
# shellcheck source=tests/target.env.in  # the build's target file, as CMake writes it
. "${1:?the target.env of a build}"
read -r -a run_with <<< "$RUN_WITH"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $what"; fi
}
packages() {
  (cd "$2" && cpack -G "$1" -B "$work/out" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
}
numspell_runs() {
  local what=$1 program=$2 rc
  printf '77\r\n' > "$work/in"
  printf 'K\x82rek egy 0-99 k\x94z\x82 es\x94 sz\xA0mot: \r\nsoixante-dix-sept\r\n' > "$work/expected"
  (cd "$(dirname "$program")" && timeout 60 "${run_with[@]}" "./$(basename "$program")" < "$work/in" > "$work/actual" 2> /dev/null)
  rc=$?
  check "$what" cmp -s "$work/expected" "$work/actual"
  check "$what: exit code 0" test "$rc" -eq 0
}
summary() {
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
