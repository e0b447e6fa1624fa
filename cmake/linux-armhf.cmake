# Linux programs for 32-bit ARM (ARMv7, hard float), cross-compiled with Debian's
# g++-arm-linux-gnueabihf; the release links musl for armhf (musl-dev:armhf).
set(CMAKE_SYSTEM_PROCESSOR armv7)
set(cross_triple arm-linux-gnueabihf)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# ARM state, not Thumb-2, and the full frame of the ARM procedure call standard in every routine,
# leaves too: the frame pointer (r11) then points at a record whose layout the report's walk of
# callers knows (console/frames/frame_pointer.cpp). Thumb-2 keeps its frame in r7, laid out
# otherwise, and GCC keeps no frame in a leaf routine unless asked so.
set(CMAKE_C_FLAGS_INIT "-marm -mapcs-frame")
set(CMAKE_CXX_FLAGS_INIT "-marm -mapcs-frame")
# Hardening: ARMv7 has no marked branch targets.
set(CONSOLE_HARDENING -fstack-protector-strong -fstack-clash-protection CACHE STRING "The hardening options of the Linux builds")
# The processor in the archive's name and in Debian's words.
set(CONSOLE_ARCHIVE_ARCH armv7)
set(CONSOLE_DEBIAN_ARCH armhf)
