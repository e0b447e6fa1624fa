# shellcheck shell=bash
# Sourced by the checks of what the build makes (packages, image, hardening): a scratch folder,
# and named checks counted as they run.
#   check NAME COMMAND...      runs COMMAND; a failure is reported with NAME
#   packages GENERATOR BUILD   cpack -G GENERATOR from BUILD into $work/out
#   summary WHAT               prints the counts; its status is the verdict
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
summary() {
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
