# shellcheck shell=bash
# What every case table shares, sourced by its runner (tests/e2e/run, tests/pty/run,
# tests/syscalls/run, tests/fuzz/run) after it has set `table`:
#   selected NAME          the case is to run: TEST_ONLY=REGEX runs only the cases whose names match
#   pass                   counts a check that passed
#   failure MESSAGE...     counts a failure and shows it; TEST_STOP=1 stops at the first
#   skip REASON            counts a case that cannot run here, with its reason
#   finish                 the table's last line (its cases, checks passed and failed, skipped cases
#                          and why, starts Wine failed and made again), and the verdict as the exit
#                          status
# Platform guards: GUARD REASON ROW... runs ROW (a case of any verb, or another guard) except where
# GUARD holds; there the row is a skipped case, counted with REASON:
#   not_under_wine, only_under_wine, not_on_win64, not_on_arm64, only_on_x86_32, not_under_emulator
# And: under_wine A B (A under Wine, B otherwise), runtime_codes (the exit codes the runtime can
# give), mask_addresses FILE (report addresses as ADDR), show_difference EXPECTED ACTUAL.
# shellcheck disable=SC2034,SC2154  # counters and lists the runners read; the runner sets table
passed=0 failed=0 cases=0 skipped=0 wine_restarts=0
declare -A why_skipped=()

selected() { [ -z "$TEST_ONLY" ] || [[ $1 =~ $TEST_ONLY ]]; }
pass() { passed=$((passed + 1)); }
failure() {
  failed=$((failed + 1))
  echo "FAIL $*"
  [ -z "$TEST_STOP" ] || finish
}
skip() { skipped=$((skipped + 1)); why_skipped[$1]=1; }

finish() {
  local summary="$cases cases, $passed passed, $failed failed"
  if [ "$skipped" -gt 0 ]; then
    summary+=" ($skipped cases skipped:$(printf ' %s;' "${!why_skipped[@]}" | sed 's/;$//'))"
  fi
  [ "$wine_restarts" -eq 0 ] || summary+="; $wine_restarts starts that Wine failed made again"
  echo "$(basename "$table"): $summary${ROUTE:+; ran $ROUTE}"
  [ "$failed" -eq 0 ]
  exit
}

# The name of a row: the word after its verb, guards passed over.
row_name() {
  while [ $# -gt 0 ]; do
    case $1 in
      not_under_wine | only_under_wine | not_on_win64 | not_on_arm64 | only_on_x86_32 | not_under_emulator) shift 2 ;;
      *) echo "${2-?}"; return ;;
    esac
  done
  echo "?"
}
# guarded HOLDS REASON ROW...: HOLDS is yes or no.
guarded() {
  local holds=$1 why=$2; shift 2
  if [ "$holds" != yes ]; then "$@"; return; fi
  selected "$(row_name "$@")" || return 0
  cases=$((cases + 1))
  skip "$why"
}
yes_if() { if "$@"; then echo yes; else echo no; fi; }
not_under_wine() { guarded "$(yes_if [ "$PLATFORM" = wine ])" "$@"; }
only_under_wine() { guarded "$(yes_if [ "$PLATFORM" != wine ])" "$@"; }
not_on_win64() { guarded "$(yes_if [ "$SYSTEM/$ARCH" = Windows/AMD64 ])" "$@"; }
not_on_arm64() { guarded "$(yes_if [ "$ARCH" = aarch64 ])" "$@"; }
only_on_x86_32() { guarded "$(yes_if [ "$ARCH" != x86 ])" "$@"; }
not_under_emulator() { guarded "$(yes_if [ -n "$RUN_WITH" ])" "$@"; }

under_wine() { if [ "$PLATFORM" = wine ]; then echo "$1"; else echo "$2"; fi; }

# The exit codes the runtime can give: 0, the platform error mapping's, its input/output errors,
# its checks and the processor faults it reports.
runtime_codes=" 0 1 5 6 87 101 103 104 105 106 109 112 $(seq -s ' ' 150 162) 200 201 202 205 206 207 215 216 217 234 "

# The output with the report's addresses replaced by ADDR.
mask_addresses() {
  sed -E 's/(Runtime error [0-9]+ at 0x)[0-9A-F]{8}\r$/\1ADDR\r/; s/^(  0x)[0-9A-F]{8}\r$/\1ADDR\r/' "$1"
}

# A file's lines with what a terminal would hide made visible: CR as \r, tab as \t, a backslash
# as \\, other control and non-ASCII bytes as \xHH; a last line without LF ends in "(no line end)".
visible() {
  LC_ALL=C perl -ne 'my $end = s/\n\z//;
    s/([^\x20-\x5b\x5d-\x7e])/$1 eq "\r" ? "\\r" : $1 eq "\t" ? "\\t" : $1 eq "\\" ? "\\\\" : sprintf("\\x%02X", ord $1)/ge;
    print $_, ($end ? "" : " (no line end)"), "\n"' "$1"
}

# show_difference EXPECTED ACTUAL: the two outputs line by line, as a unified diff.
show_difference() {
  diff -u --label expected --label actual <(visible "$1") <(visible "$2") | head -40
}
