# Linux programs for 64-bit ARM (aarch64), cross-compiled with Debian's g++-aarch64-linux-gnu;
# the release links musl for arm64 (musl-dev:arm64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(cross_triple aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# The processor in the archive's name and in Debian's words.
set(CONSOLE_ARCHIVE_ARCH aarch64)
set(CONSOLE_DEBIAN_ARCH arm64)
