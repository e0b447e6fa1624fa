#!/usr/bin/env bash
# The Windows zip: made with cpack from the build, unpacked, and its contents checked: the programs
# in the target's PE format with the hardening flags, the README as text, the licence. Under an
# emulator (RUN_WITH), the smoke table's programs run from the unpacked folder.
#   zip.sh TARGET
set -u
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"

packages ZIP "$BUILD"
folder=$PACKAGE_NAME-$PACKAGE_VERSION-$ZIP_NAME
zip=$work/out/$folder.zip
check "$(basename "$zip") made" test -s "$zip"
(cd "$work" && unzip -q "$zip")
dir=$work/$folder
expected=$(printf '%s\n' LICENSE.txt README.txt "${PROGRAMS[@]/%/.exe}" | sort | tr '\n' ' ')
check "contents" sh -c "cd '$dir' && ls | sort | tr '\n' ' ' | grep -qxF '$expected'"
check "README is the README" cmp -s "$dir/README.txt" "$SOURCE/README.md"
check "licence" grep -q '^MIT License' "$dir/LICENSE.txt"
flags='DYNAMIC_BASE NX_COMPAT'
if [ "$ZIP_NAME" = win64 ]; then flags="HIGH_ENTROPY_VA $flags"; fi
for program in "${PROGRAMS[@]}"; do
  headers=$("$OBJDUMP" -p "$dir/$program.exe")
  check "$program.exe format" grep -q "file format $PE_FORMAT\$" <<< "$headers"
  for flag in $flags; do
    check "$program.exe $flag" grep -qE "^[[:space:]]+$flag\$" <<< "$headers"
  done
done

if [ -n "$RUN_WITH" ]; then smoke "the zip" "$dir" .exe; fi
summary zip
