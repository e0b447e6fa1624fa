# Linux programs for 32-bit x86 (i686), cross-compiled with Debian's g++-i686-linux-gnu; the
# release links musl for i386 (musl-dev:i386). A kernel that runs i386 programs runs them as they
# are; elsewhere the tests run them under qemu-i386 (tests/target.env.in decides, when they run).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The processor in the archive's name and in Debian's words.
set(CONSOLE_ARCHIVE_ARCH i686)
set(CONSOLE_DEBIAN_ARCH i386)
# This machine runs the programs itself where its kernel runs i386 programs.
set(CONSOLE_RUNS_NATIVELY_IF ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/i386_runs.sh)
