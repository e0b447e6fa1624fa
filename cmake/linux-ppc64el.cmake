# Linux programs for 64-bit POWER, little-endian (ppc64le, the ELFv2 ABI), cross-compiled with
# Debian's g++-powerpc64le-linux-gnu; the release links musl for ppc64el (musl-dev:ppc64el).
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(cross_triple powerpc64le-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE powerpc64le-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# Hardening: POWER has no marked branch targets.
set(CONSOLE_HARDENING -fstack-protector-strong -fstack-clash-protection CACHE STRING "The hardening options of the Linux builds")
# The processor in the archive's name and in Debian's words.
set(CONSOLE_ARCHIVE_ARCH ppc64le)
set(CONSOLE_DEBIAN_ARCH ppc64el)
