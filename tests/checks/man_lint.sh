#!/usr/bin/env bash
# Each man page renders without a single warning from man and troff.
#   man_lint.sh TARGET          (the programs' pages, NAME/NAME.1)
set -u
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"

# renders_cleanly PAGE: no warning; any is shown.
renders_cleanly() {
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 > /dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
}

for program in "${PROGRAMS[@]}"; do
  page=$SOURCE/$program/$program.1
  check "$page renders without warnings" renders_cleanly "$page"
done
summary "man pages"
