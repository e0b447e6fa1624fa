#!/usr/bin/env bash
# The release executables as shipped: static, with no allocator and no C++ run-time library
# linked (no exceptions, no run-time type information).
#   image.sh EXECUTABLE...
set -u
passed=0 failed=0
unwanted='malloc|calloc|realloc|free|_Znwm|_Znam|__cxa_allocate_exception|__cxa_throw|__gxx_personality_v0|_Unwind_RaiseException|_ZTVN10__cxxabiv1[0-9A-Za-z_]*'
for exe in "$@"; do
  found=$(nm "$exe" | awk -v re="^($unwanted)\$" '$NF ~ re { print $NF }' | sort -u | tr '\n' ' ')
  readelf -lW "$exe" | grep -q ' INTERP ' && found+="(a program interpreter: dynamically linked)"
  if [ -z "$found" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAIL $exe: $found"
  fi
done
echo "image: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
