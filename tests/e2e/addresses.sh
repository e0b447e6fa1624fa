# shellcheck shell=bash
# The report address rows of the end-to-end tables, sourced by tests/e2e/run (which says the verbs
# and what it sets: program, work, run_way, started, way_line, report_lines, the target file):
#   at fault_addresses NAME INPUT EXIT FIRST    each address of the report in the disassembly
#   a statement_at NAME INPUT EXIT STATEMENT [FAIL]
#                                               the first address, looked up, in the statement
# shellcheck disable=SC2154  # program, work and again are the runner's
# The instruction at ADDRESS (hex) in the disassembly, and the one before it: "BEFORE|AT", or
# nothing where no instruction starts there.
instruction_at() {
  local address
  address=$(printf '%x' "0x$1")
  awk -v a="$address" '$1 == a ":" { print before "|" $0; exit } /^ +[0-9a-f]+:/ { before = $0 }' \
    "$work/disassembly"
}
fault_addresses() {
  begin_case 4 4 "$@" || return 0
  if [ -z "$OBJDUMP" ]; then skip "no objdump for this build's programs"; return 0; fi
  local name=$1 code=$3 first=$4 address where bad=() n=0 line
  [ -s "$work/disassembly" ] || "$OBJDUMP" -d --no-show-raw-insn "$program" > "$work/disassembly"
  input_is "$2"
  run_way file
  [ "$rc" = "$code" ] || bad+=("exit $rc, expected $code")
  while read -r address; do
    n=$((n + 1))
    [ "$n" = 2 ] && continue  # line 2 repeats line 1's address
    where=$(instruction_at "$address")
    line=${where#*|}
    if [ -z "$where" ]; then
      bad+=("0x$address begins no instruction")
    elif [ "$n" = 1 ] && [ "$first" = any ]; then
      :
    elif [ "$n" = 1 ] && [ "$first" = fault ]; then
      # A store: x86 writes to its last operand, in memory where it is in parentheses; ARM's str
      # and stp, POWER's stw and its kin; IBM Z's moves of an immediate into storage (mvhi).
      grep -qE '\s(mov[a-z]*\s.*,\s*[-0-9a-fx]*\(|st[rpbhwd][a-z]*\s|mv[a-z]*i\s)' <<< "$line" || bad+=("0x$address is no store: ${line}")
    elif ! grep -qE '\s(call|bl|blr|blx|bctrl|brasl|basr)[lq]?(\s|$)' <<< "${where%%|*}"; then
      bad+=("0x$address follows no call: ${where%%|*}")
    fi
  done < <(report_lines "$work/out")
  [ "$n" -ge 3 ] || bad+=("a report of $n addresses")
  if [ ${#bad[@]} -eq 0 ]; then pass; else echo "again: $again"; failure "$name (file): ${bad[*]}"; fi
}

# The source folder, for the a rows: the build's (target.env).
source_root=$SOURCE
# statement_lines FILE STATEMENT: "FIRST LAST", the lines of the statement whose first line holds
# STATEMENT (once in FILE): a read or write statement runs to its input/output check, or to the end
# of its paragraph where that comes first; any other stands on its line. Nothing if not found once.
statement_lines() {
  local first last
  first=$([ -f "$1" ] && grep -nF -- "$2" "$1" | cut -d: -f1)
  [ "$(wc -w <<< "$first")" = 1 ] || return 0
  last=$first
  if sed -n "${first}p" "$1" | grep -qE '(read_integer|read_line|discard_line|write_text|write_integer|write_character|end_write|end_line)\('; then
    last=$(awk -v f="$first" 'NR >= f && /io_check\(\);/ { print NR; exit } NR > f && /^ *$/ { print NR - 1; exit }' "$1")
  fi
  echo "$first $last"
}
# run_failing CALL-INJECTION: the program over the case's input from a file, the system call failed
# as strace's inject= says (none: as it runs); sets rc and again.
run_failing() {
  local line
  line=$(way_line file)
  if [ -n "$1" ]; then line=${line/; /; $(printf '%q ' strace -o /dev/null -e "trace=${1%%:*}" -e "inject=$1")}; fi
  : > "$work/err"
  started 10 "$line"
}
statement_at() {
  begin_case 4 5 "$@" || return 0
  local name=$1 code=$3 statement=$4 inject=${5-} rc address where file line first last
  if [ -z "$ADDR2LINE" ]; then skip "no addr2line for this build's programs"; return 0; fi
  if [ -n "$inject" ] && { [ -n "$RUN_WITH" ] || ! command -v strace > /dev/null; }; then
    skip "a failed system call is made with strace, on Linux without an emulator"
    return 0
  fi
  if [ -n "$inject" ] && [ -z "$STATIC" ]; then
    skip "a dynamic build's loader makes calls of its own before the program's"
    return 0
  fi
  input_is "$2"
  run_failing "$inject"
  address=$(report_address "$work/out")
  # The outermost frame of what was inlined there is the program's own line.
  where=$([ -z "$address" ] || "$ADDR2LINE" -i -e "$program" "$address" | tail -1)
  file=${where%%:*} line=${where##*:} line=${line%% *}
  file=$source_root/${file#./}
  read -r first last < <(statement_lines "$file" "$statement"; echo)
  if [ "$rc" = "$code" ] && [ -n "${first:-}" ] && [ "${last:-0}" -ge "$first" ] \
    && [ "$line" -ge "$first" ] 2> /dev/null && [ "$line" -le "$last" ] && [ ! -s "$work/err" ]; then
    pass
  else
    head -5 "$work/err"
    echo "again: $again"
    failure "$name: exit $rc (expected $code); report at ${address:-none}, which is ${where:-nowhere}; the statement '$statement' is ${file#"$source_root"/}:${first:-not found once}-${last:-?}"
  fi
}
