# Linux programs for IBM Z (s390x, big-endian), cross-compiled with Debian's g++-s390x-linux-gnu;
# the release links musl for s390x (musl-dev:s390x).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(cross_triple s390x-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# Every frame begins with the back chain, its caller's stack pointer, which the report's walk of
# callers follows (console/frames/frame_pointer.cpp); the ABI leaves it out unless asked.
set(CMAKE_C_FLAGS_INIT "-mbackchain")
set(CMAKE_CXX_FLAGS_INIT "-mbackchain")
# Hardening: IBM Z has no marked branch targets.
set(CONSOLE_HARDENING -fstack-protector-strong -fstack-clash-protection CACHE STRING "The hardening options of the Linux builds")
# The processor in the archive's name and in Debian's words.
set(CONSOLE_ARCHIVE_ARCH s390x)
set(CONSOLE_DEBIAN_ARCH s390x)
