#!/usr/bin/env bash
# The Linux archive: made with cpack from BUILD, unpacked, and its contents checked: one top
# folder with the three programs, static executables for ARCH, their man pages, the README and
# the licence. numspell runs from the unpacked folder (through EMULATOR, if given).
#   tarball.sh SOURCE BUILD ARCH [EMULATOR...]        ARCH: x86_64 or aarch64
set -u
source=$1 build=$2 arch=$3; shift 3
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"

packages TGZ "$build"
folder=${PACKAGE_NAME:?}-${PACKAGE_VERSION:?}-linux-$arch  # the package's name and version, from the build
archive=$work/out/$folder.tar.gz
check "$(basename "$archive") made" test -s "$archive"
check "one top folder" sh -c "tar tzf '$archive' | cut -d/ -f1 | sort -u | grep -qx '$folder'"
(cd "$work" && tar xzf "$archive")
dir=$work/$folder
check "contents" sh -c "cd '$dir' && ls | sort | tr '\n' ' ' | grep -qx 'LICENSE README.md birthspan birthspan.1 numspell numspell.1 textpass textpass.1 '"
check "README is the README" cmp -s "$dir/README.md" "$source/README.md"
check "licence" grep -q '^MIT License' "$dir/LICENSE"
# is_static EXECUTABLE: no program interpreter.
is_static() { ! readelf -lW "$1" | grep -q ' INTERP '; }

case $arch in x86_64) machine='Advanced Micro Devices X86-64' ;; aarch64) machine='AArch64' ;; *) machine='?' ;; esac
for program in numspell birthspan textpass; do
  headers=$(readelf -hW "$dir/$program")
  check "$program: $arch" grep -qE "Machine: +$machine\$" <<< "$headers"
  check "$program: static" is_static "$dir/$program"
  check "$program man page" grep -q "^\.TH $(tr '[:lower:]' '[:upper:]' <<< "$program") 1" "$dir/$program.1"
done

numspell_runs "numspell runs from the archive" "$dir/numspell" "$@"
summary tgz
