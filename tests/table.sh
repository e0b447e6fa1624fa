# shellcheck shell=bash
# The harness every table and check shares, sourced by its runner (tests/e2e/run, tests/e2e/rows,
# tests/pty/run, tests/syscalls/run, tests/checks/checks.sh) after the build's target file, with
# `table` set to what the last line names:
#   begin_case LOW HIGH NAME FIELD...  a case of LOW to HIGH fields (NAME one of them) starts: false
#                          where it is not to run (TEST_ONLY=REGEX runs only the cases whose names
#                          match) or has the wrong number of fields (a failure); else counted
#   pass                   counts a check that passed
#   failure MESSAGE...     counts a failure and shows it; TEST_STOP=1 stops at the first
#   skip REASON            counts a case that cannot run here, with its reason
#   verdict [NOTE]         the table's last line (its cases, checks passed and failed, skipped cases
#                          and why, starts Wine failed and made again, NOTE), and the verdict as its
#                          status
#   finish [NOTE]          the same, and exits with the verdict
#   skip_table REASON      the last line of a table that cannot run here at all; exits 77 (skipped)
#   read_table             runs the rows of $table: a row whose verb is unknown fails, naming the
#                          file and the line
#   case_verbs VERB...     each VERB's rows must reach a case (begin_case, a guard that holds, or
#                          a failure): a row that reaches none fails, naming the file and the line
#   reached                counts a row that reached its case without begin_case
#   row_at                 FILE:LINE of the table row being run
# Guards: GUARD REASON ROW... runs ROW (a case of any verb, or another guard) except where GUARD
# holds; there the row is a skipped case, counted with REASON. Each is defined once, below.
# The report: report CODE [CALLERS] (its text, addresses masked, as a printf %b string),
# report_into VAR CODE [CALLERS] (its bytes), report_address FILE (the first address), report_lines
# FILE (every address), has_report FILE, mask_addresses FILE (addresses as ADDR); runtime_codes (the
# exit codes the runtime can give). And: under_wine A B (A under Wine, B otherwise),
# show_difference EXPECTED ACTUAL.
# shellcheck disable=SC2034,SC2154  # counters and lists the runners read; the runner sets table
passed=0 failed=0 cases=0 skipped=0 wine_restarts=0 rows_reached=0
declare -A why_skipped=() guards=()

selected() { [ -z "$TEST_ONLY" ] || [[ $1 =~ $TEST_ONLY ]]; }
pass() { passed=$((passed + 1)); }
failure() {
  failed=$((failed + 1))
  echo "FAIL $*"
  [ -z "$TEST_STOP" ] || finish ""
}
skip() { skipped=$((skipped + 1)); why_skipped[$1]=1; }

begin_case() {
  local low=$1 high=$2 name=${3-?} count=$(($# - 2))
  if [ "$count" -lt "$low" ] || [ "$count" -gt "$high" ]; then
    failure "$(row_at): $name: $count fields, expected $low$([ "$low" = "$high" ] || echo " to $high")"
    return 1
  fi
  reached
  selected "$name" || return 1
  cases=$((cases + 1))
}
reached() { rows_reached=$((rows_reached + 1)); }

# The table's rows, run in order. Bash goes on past a command it does not know (exit 127): here
# that is a failure of the row.
read_table() {
  trap 'unknown_verb $? "${BASH_SOURCE[0]}" "$LINENO" "$BASH_COMMAND"' ERR
  # shellcheck source=/dev/null  # a table: rows, each a call of a verb its runner defines
  . "$table"
  trap - ERR
}
unknown_verb() { [ "$1" != 127 ] || [ "$2" != "$table" ] || failure "$table:$3: no such verb: ${4%% *}"; }
row_at() {
  local i
  for ((i = 1; i < ${#BASH_SOURCE[@]}; i++)); do
    if [ "${BASH_SOURCE[$i]}" = "$table" ]; then echo "$table:${BASH_LINENO[$((i - 1))]}"; return; fi
  done
  echo "$table"
}
# case_verbs VERB...: each VERB, as defined so far, wrapped so that a row of it that reaches no
# case (its fields were never counted) fails.
case_verbs() {
  local verb
  for verb in "$@"; do
    eval "$(declare -f "$verb" | sed "1s/^$verb /__row_$verb /")"
    eval "$verb() { local before=\$((rows_reached + failed)); __row_$verb \"\$@\"; [ \$((rows_reached + failed)) != \"\$before\" ] || failure \"\$(row_at): a $verb row that reached no case\"; }"
  done
}

verdict() {
  local summary="$cases cases, $passed passed, $failed failed"
  if [ "$skipped" -gt 0 ]; then
    summary+=" ($skipped cases skipped:$(printf ' %s;' "${!why_skipped[@]}" | sed 's/;$//'))"
  fi
  [ "$wine_restarts" -eq 0 ] || summary+="; $wine_restarts starts that Wine failed made again"
  echo "$(basename "$table"): $summary${1:+; $1}${ROUTE:+; ran $ROUTE}"
  [ "$failed" -eq 0 ]
}
finish() {
  verdict "$@"
  exit
}
skip_table() { echo "$(basename "$table"): 0 cases (all skipped: $1)"; exit 77; }

# guard NAME CONDITION: defines the guard NAME, which holds where the test CONDITION succeeds.
guard() {
  guards[$1]=1
  eval "$1() { guarded \"\$(yes_if $2)\" \"\$@\"; }"
}
yes_if() { if "$@"; then echo yes; else echo no; fi; }
# guarded HOLDS REASON ROW...: HOLDS is yes or no.
guarded() {
  local holds=$1 why=$2; shift 2
  local verb
  verb=$(row_verb "$@")
  if [ -z "$verb" ] || ! declare -F "$verb" > /dev/null; then
    failure "$(row_at): a guard before ${verb:+the unknown verb }${verb:-no row}"
    return
  fi
  if [ "$holds" != yes ]; then "$@"; return; fi
  reached
  selected "$(row_name "$@")" || return 0
  cases=$((cases + 1))
  skip "$why"
}
# The verb of a row and its name, the word after it, guards passed over.
row_verb() {
  while [ -n "${guards[${1-}]:-}" ]; do shift 2; done
  echo "${1-}"
}
row_name() {
  while [ -n "${guards[${1-}]:-}" ]; do shift 2; done
  echo "${2-?}"
}
# shellcheck disable=SC2016  # each condition is evaluated where its guard stands
{
  guard not_under_wine '[ "$PLATFORM" = wine ]'
  guard only_under_wine '[ "$PLATFORM" != wine ]'
  guard not_on_win64 '[ "$SYSTEM/$ARCH" = Windows/AMD64 ]'
  guard not_on_arm 'on_arm'
  guard not_on_power 'on_power'
  guard only_on_x86 'off_x86'
  guard only_on_x86_32 '[ "${ARCH%86}" = "$ARCH" ]'  # x86, i686: 32-bit x86 by any of its names
  guard not_under_emulator '[ -n "$RUN_WITH" ]'
  guard not_under_qemu 'under_qemu'
  guard not_in_vm '[ -n "$ONE_WAY" ]'  # the virtual machine's route (tests/vm)
}

on_arm() { case $ARCH in arm* | aarch64) ;; *) return 1 ;; esac; }  # 64-bit ARM, or 32-bit by its name
on_power() { case $ARCH in ppc* | powerpc*) ;; *) return 1 ;; esac; }
on_x86() { case $ARCH in x86* | i?86 | AMD64) ;; *) return 1 ;; esac; }  # 32- or 64-bit, Linux's names or Windows'
off_x86() { ! on_x86; }
under_qemu() { [ -n "$RUN_WITH" ] && [ "$PLATFORM" != wine ]; }
under_wine() { if [ "$PLATFORM" = wine ]; then echo "$1"; else echo "$2"; fi; }

# The exit codes the runtime can give: 0, the platform error mapping's, its input/output errors,
# its checks and the processor faults it reports.
runtime_codes=" 0 1 5 6 87 101 103 104 105 106 109 112 $(seq -s ' ' 150 162) 200 201 202 205 206 207 215 216 217 234 "

# The report: its first line, "Runtime error CODE at 0xADDRESS", then that address again, then one
# line for each caller (the body's return into the start-up routine at least), then an empty line;
# each line ends in CR LF, and an address is 8 upper-case hex digits.
report_first='Runtime error [0-9]+ at 0x([0-9A-F]{8})\r$'
report_caller='^  0x([0-9A-F]{8})\r$'
report() {
  local callers=${2:-1} i
  printf '%s' "Runtime error $1 at 0xADDR\r\n  0xADDR\r\n"
  for ((i = 0; i < callers; i++)); do printf '%s' '  0xADDR\r\n'; done
  printf '%s' '\r\n'
}
report_into() { printf -v "$1" '%b' "$(report "$2" "${3:-1}")"; }
report_address() { sed -nE "s/^.*$report_first/0x\1/p" "$1"; }
report_lines() { sed -nE "s/^.*$report_first/\1/p; s/$report_caller/\1/p" "$1"; }
has_report() { [ -n "$(report_address "$1")" ]; }
mask_addresses() { sed -E "s/^(.*Runtime error [0-9]+ at 0x)[0-9A-F]{8}\r$/\1ADDR\r/; s/^(  0x)[0-9A-F]{8}\r$/\1ADDR\r/" "$1"; }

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
