# The build's target file, BUILD/tests/target.env (from target.env.in), which every runner and
# check takes first: the programs, the target, and how the tests start its programs. Sets target,
# the file's path, and platform (wine, or empty), whose fixture brings it up.

# How the built programs are started: directly, or through the cross build's emulator.
set(run_with ${CMAKE_CROSSCOMPILING_EMULATOR})
set(platform "")
set(route natively)
set(one_way "")
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  include(wine/wine.cmake)
  wine_platform(RUN_WITH run_with SAID route ENV wine_env)
  set(platform wine)
elseif(CMAKE_CROSSCOMPILING_EMULATOR)
  set(route "under ${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()

# The build's target file, which every runner and check below takes first.
set(program_files ${console_programs})
list(TRANSFORM program_files REPLACE "(.+)" "'$<TARGET_FILE:\\1>'")
list(JOIN program_files " " program_files)
list(JOIN console_programs " " program_names)
list(JOIN run_with " " run_with)
set(target_static $<$<BOOL:${CONSOLE_STATIC}>:1>)
set(platform_env ${wine_env})
list(TRANSFORM platform_env REPLACE "(.+)" "'\\1'")
list(JOIN platform_env " " platform_env)
if(WIN32)
  if(CONSOLE_WINDOWS STREQUAL "win64")
    set(pe_format pei-x86-64)
  else()
    set(pe_format pei-i386)
  endif()
  set(zip_name ${CPACK_SYSTEM_NAME})
endif()
configure_file(target.env.in target.env.in @ONLY)
set(target ${CMAKE_CURRENT_BINARY_DIR}/target.env)
file(GENERATE OUTPUT ${target} INPUT ${CMAKE_CURRENT_BINARY_DIR}/target.env.in)

