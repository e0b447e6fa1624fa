#!/usr/bin/env bash
# The Linux archive: made with cpack from the build, unpacked, and its contents checked: one top
# folder with the programs, static executables for the archive's processor, their man pages, the
# README and the licence. The smoke table's programs run from the unpacked folder (through RUN_WITH).
#   tarball.sh TARGET
set -u
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"

packages TGZ "$BUILD"
folder=$PACKAGE_NAME-$PACKAGE_VERSION-linux-$ARCHIVE_ARCH
archive=$work/out/$folder.tar.gz
check "$(basename "$archive") made" test -s "$archive"
check "one top folder" sh -c "tar tzf '$archive' | cut -d/ -f1 | sort -u | grep -qx '$folder'"
(cd "$work" && tar xzf "$archive")
dir=$work/$folder
expected=$(printf '%s\n' LICENSE README.md "${PROGRAMS[@]}" "${PROGRAMS[@]/%/.1}" | sort | tr '\n' ' ')
check "contents" sh -c "cd '$dir' && ls | sort | tr '\n' ' ' | grep -qxF '$expected'"
check "README is the README" cmp -s "$dir/README.md" "$SOURCE/README.md"
check "licence" grep -q '^MIT License' "$dir/LICENSE"
# is_static EXECUTABLE: no program interpreter.
is_static() { ! readelf -lW "$1" | grep -q ' INTERP '; }

# machine EXECUTABLE: the processor its ELF header names.
machine() { readelf -hW "$1" | sed -n 's/^ *Machine: *//p'; }
for ((i = 0; i < ${#PROGRAMS[@]}; i++)); do
  program=${PROGRAMS[i]}
  check "$program: $ARCHIVE_ARCH, as built" test "$(machine "$dir/$program")" = "$(machine "${PROGRAM_FILES[i]}")"
  check "$program: static" is_static "$dir/$program"
  check "$program man page" grep -q "^\.TH $(tr '[:lower:]' '[:upper:]' <<< "$program") 1" "$dir/$program.1"
done

smoke "the archive" "$dir"
summary tgz
