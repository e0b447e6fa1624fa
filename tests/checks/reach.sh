#!/usr/bin/env bash
# What a program body can reach: a body includes console/console.h and uses namespace con, as the
# three programs do. Each row is a statement that names one of the runtime's internals: it must
# not compile as written, and must compile with the internals' detail:: prefix (so that the
# first failure is the missing prefix, not a misspelt name).
# The platform seam and the run-time error record are out of its reach altogether: a body compiles
# with the include folder FLAGS name (the build's console/include), which holds only what
# console/console.h needs, so the runtime's own headers cannot be included at all.
#   reach.sh TARGET COMPILER [FLAG...]
set -u
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"
compiler=$2
shift 2
flags=("$@")

# compiles STATEMENT: a body holding STATEMENT passes the compiler's syntax and type checks.
compiles() {
  printf '#include "console/console.h"\nusing namespace con;\nvoid body() { %s; }\n' "$1" > "$work/body.cpp"
  "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" "$work/body.cpp" 2> "$work/errors.txt"
}
hidden() { ! compiles "$1"; }
# row NAME STATEMENT PREFIXED
row() {
  check "$1: not reachable as '$2'" hidden "$2"
  check "$1: reachable as '$3'" compiles "$3"
  [ "$failed" -eq 0 ] || { cat "$work/errors.txt"; summary reach; exit; }
}

row "a stream field"       'output.held = 0'             'detail::state(output).held = 0'
row "input position"       '(void)input.position'        '(void)detail::state(input).position'
row "the pending error"    'pending_io_error = 0'        'detail::pending_io_error = 0'
row "a slow path"          'slow_path::discard_line(input)' 'detail::slow_path::discard_line(detail::state(input))'
row "the byte table"       '(void)byte_class::table'     '(void)detail::byte_class::table'
row "room in the buffer"   '(void)room(output, 1)'       '(void)detail::room(detail::state(output), 1)'
row "a raise"              'raise_io_error()'            'detail::raise_io_error()'
row "the report stream"    'write_text(report_stream, 0, "x")' 'write_text(detail::report_stream, 0, "x")'
row "a direction"          'Direction d{}; (void)d'      'detail::Direction d{}; (void)d'
# hidden_row NAME STATEMENT: a statement a body cannot compile, with any prefix.
hidden_row() {
  check "$1: not reachable as '$2'" hidden "$2"
  check "$1: not reachable as 'detail::$2'" hidden "detail::$2"
}
hidden_row "the process's end"  'platform::exit_process(3)'
hidden_row "the fault handler"  'platform::remove_fault_handler()'
hidden_row "a platform write"   'platform::write(1, nullptr, 0)'
hidden_row "the error record"   'RunTimeError e{}; (void)e'
hidden_row "a raise"            'raise_error(201, {})'
hidden_row "the report"         'write_report({}, {})'
# included HEADER: a body that includes HEADER compiles.
included() {
  printf '#include "%s"\nvoid body() {}\n' "$1" > "$work/body.cpp"
  "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" "$work/body.cpp" 2> "$work/errors.txt"
}
not_included() { ! included "$1"; }
for header in console/runtime.h console/platform.h console/posix/system.h console/posix/descriptor.h; do
  check "$header: not includable by a body" not_included "$header"
done
check "console/console.h: includable by a body" included console/console.h
check "the operations a body uses" compiles 'write_text(output, 0, "x"); end_line(output); discard_line(input); io_check()'
summary reach
