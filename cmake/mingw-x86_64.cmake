# 64-bit Windows console programs.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(mingw_target x86_64-w64-mingw32)
# Which Windows, in Wine's words (WINEARCH) and the zip's name: every other 32/64-bit choice of
# the build reads it.
set(CONSOLE_WINDOWS win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
