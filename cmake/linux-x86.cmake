# Linux programs for 32-bit x86 (i686), cross-compiled with Debian's g++-i686-linux-gnu; the
# release links musl for i386 (musl-dev:i386). A kernel that runs i386 programs runs them as they
# are; elsewhere the tests run them under qemu-i386 (tests/target.env.in decides, when they run).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(cross_triple i686-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# The processor in the archive's name and in Debian's words.
set(CONSOLE_ARCHIVE_ARCH i686)
set(CONSOLE_DEBIAN_ARCH i386)
# This machine runs the programs itself where its kernel runs i386 programs.
set(CONSOLE_RUNS_NATIVELY_IF ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/i386_runs.sh)
