# shellcheck shell=bash
# Sourced by the checks of what the build makes (packages, image, hardening), whose first argument
# is the build's target.env, which it sources: a scratch folder, and named checks counted as they
# run, on the harness of the case tables (tests/table.sh).
#   check NAME COMMAND...      a case: runs COMMAND; a failure is reported with NAME
#   packages GENERATOR BUILD   cpack -G GENERATOR from BUILD into $work/out
#   smoke WHAT DIR [SUFFIX]    each `runs` row of the programs' smoke tables, its program
#                              DIR/NAME SUFFIX as unpacked; `page` and `looked_up` rows are the
#                              Debian package's (tests/checks/package.sh)
# A program's smoke table, NAME/smoke.table, holds rows of three verbs; INPUT and EXPECTED are
# printf %b strings:
#   runs PROGRAM INPUT EXPECTED    PROGRAM, from its own folder (through RUN_WITH), over INPUT writes
#                                  EXPECTED and exits 0
#   page PROGRAM TEXT              PROGRAM's man page, as man renders it, holds TEXT
#   looked_up PROGRAM INPUT        PROGRAM over INPUT ends with a report whose first address
#                                  addr2line finds in PROGRAM/PROGRAM.cpp
#   summary WHAT               the last line, the counts; its status is the verdict
# shellcheck source=tests/target.env.in  # the build's target file, as CMake writes it
. "${1:?the target.env of a build}"
read -r -a run_with <<< "$RUN_WITH"
# shellcheck source=tests/table.sh
. "$(dirname "${BASH_SOURCE[0]}")/../table.sh"
table=$(basename "$0" .sh)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check() {
  local what=$1; shift
  cases=$((cases + 1))
  if "$@"; then pass; else failure "$what"; fi
}
packages() {
  (cd "$2" && cpack -G "$1" -B "$work/out" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
}
runs_rows=() page_rows=() looked_up_rows=()
runs() { runs_rows+=("$@"); }
page() { page_rows+=("$@"); }
looked_up() { looked_up_rows+=("$@"); }
for program in "${PROGRAMS[@]}"; do
  table=$SOURCE/$program/smoke.table
  read_table
done
table=$(basename "$0" .sh)
smoke() {
  local what=$1 dir=$2 suffix=${3:-} i rc
  for ((i = 0; i < ${#runs_rows[@]}; i += 3)); do
    local name=${runs_rows[i]}$suffix
    printf '%b' "${runs_rows[i + 1]}" > "$work/in"
    printf '%b' "${runs_rows[i + 2]}" > "$work/expected"
    (cd "$dir" && timeout 60 "${run_with[@]}" "./$name" < "$work/in" > "$work/actual" 2> /dev/null)
    rc=$?
    check "$name runs from $what" cmp -s "$work/expected" "$work/actual"
    check "$name runs from $what: exit code 0" test "$rc" -eq 0
  done
}
summary() { table=$1 ROUTE=""; verdict; }
