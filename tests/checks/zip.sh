#!/usr/bin/env bash
# The Windows zip: made with cpack from BUILD, unpacked, and its contents checked: the three
# programs in the expected PE format with the hardening flags, the README as text, the licence.
# With an emulator, numspell runs from the unpacked folder.
#   zip.sh SOURCE BUILD OBJDUMP FORMAT NAME [EMULATOR...]
#                                  FORMAT: pei-i386 or pei-x86-64; NAME: win32 or win64
set -u
source=$1 build=$2 objdump=$3 format=$4 name=$5; shift 5
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"

packages ZIP "$build"
folder=${PACKAGE_NAME:?}-${PACKAGE_VERSION:?}-$name  # the package's name and version, from the build
zip=$work/out/$folder.zip
check "$(basename "$zip") made" test -s "$zip"
(cd "$work" && unzip -q "$zip")
dir=$work/$folder
check "contents" sh -c "cd '$dir' && ls | sort | tr '\n' ' ' | grep -qx 'LICENSE.txt README.txt birthspan.exe numspell.exe textpass.exe '"
check "README is the README" cmp -s "$dir/README.txt" "$source/README.md"
check "licence" grep -q '^MIT License' "$dir/LICENSE.txt"
flags='DYNAMIC_BASE NX_COMPAT'
if [ "$name" = win64 ]; then flags="HIGH_ENTROPY_VA $flags"; fi
for program in numspell birthspan textpass; do
  headers=$("$objdump" -p "$dir/$program.exe")
  check "$program.exe format" grep -q "file format $format\$" <<< "$headers"
  for flag in $flags; do
    check "$program.exe $flag" grep -qE "^[[:space:]]+$flag\$" <<< "$headers"
  done
done

if [ $# -gt 0 ]; then numspell_runs "numspell.exe runs from the zip" "$dir/numspell.exe" "$@"; fi
summary zip
