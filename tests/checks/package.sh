#!/usr/bin/env bash
# The Debian packages: made with cpack from the build, unpacked into a scratch root, and used from
# there. A cross build's programs run through RUN_WITH, and are looked up with ADDR2LINE.
#   package.sh TARGET
set -u
# shellcheck source=tests/checks/checks.sh
. "$(dirname "$0")/checks.sh"

packages DEB "$BUILD"
package=$PACKAGE_NAME version=$PACKAGE_VERSION
deb=$(ls "$work/out/${package}_$version"_*.deb)
dbgsym=$(ls "$work/out/$package-dbgsym_$version"_*.ddeb)
dpkg -x "$deb" "$work/root"
dpkg -x "$dbgsym" "$work/root"

expected_files=""
for program in "${PROGRAMS[@]}"; do
  check "$program installed" test -x "$work/root/usr/bin/$program"
  check "$program stripped" sh -c "! readelf -S '$work/root/usr/bin/$program' | grep -q '\.debug_info'"
  check "$program man page" test -s "$work/root/usr/share/man/man1/$program.1.gz"
  # Its debug information is in the dbgsym package, under its build ID, as addr2line looks for it.
  id=$(readelf -n "$work/root/usr/bin/$program" | sed -n 's/.*Build ID: //p')
  check "$program debug information" test -s "$work/root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  check "$program: no build path" sh -c "! grep -qaF '$SOURCE' '$work/root/usr/bin/$program' '$work/root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug'"
  expected_files+="./bin/$program ./share/man/man1/$program.1.gz "
done
check "package metadata" sh -c "dpkg-deb -f '$deb' Package Version Architecture | grep -qx 'Package: $package'"
check "copyright and changelog" test -s "$work/root/usr/share/doc/$package/copyright" -a -s "$work/root/usr/share/doc/$package/changelog.gz"
check "lintian overrides in the package" test -s "$work/root/usr/share/lintian/overrides/$package"
# What cmake --install puts under a prefix: the programs, their man pages, copyright and changelog.
cmake --install "$BUILD" --prefix "$work/prefix" > /dev/null
installed=$(cd "$work/prefix" && find . -type f | sort | tr '\n' ' ')
expected_files+="./share/doc/$package/changelog.gz ./share/doc/$package/copyright"
expected_files=$(tr ' ' '\n' <<< "$expected_files" | sort | tr '\n' ' ')
check "cmake --install: $installed" test "$installed" = "$expected_files"
check "dbgsym depends on its package" sh -c "dpkg-deb -f '$dbgsym' Depends | grep -qx '$package (= $version)'"

smoke "the package" "$work/root/usr/bin"
for ((i = 0; i < ${#page_rows[@]}; i += 2)); do
  page=$work/root/usr/share/man/man1/${page_rows[i]}.1.gz
  check "${page_rows[i]}'s man page renders" sh -c "LC_ALL=C.UTF-8 MANWIDTH=80 man -l '$page' | grep -q '${page_rows[i + 1]}'"
done

# A report address of a packaged program, looked up in the dbgsym package's information.
for ((i = 0; i < ${#looked_up_rows[@]}; i += 2)); do
  program=${looked_up_rows[i]}
  address=$(printf '%b' "${looked_up_rows[i + 1]}" | "${run_with[@]}" "$work/root/usr/bin/$program" |
            sed -n 's/^.*Runtime error [0-9]* at \(0x[0-9A-F]*\)\r$/\1/p')
  id=$(readelf -n "$work/root/usr/bin/$program" | sed -n 's/.*Build ID: //p')
  where=$("$ADDR2LINE" -i -e "$work/root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" "$address")
  check "addr2line finds $program's statement" grep -qE "^(\./)?$program/$program.cpp:[0-9]" <<< "$where"
done

summary package
