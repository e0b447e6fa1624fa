# The Windows programs run under Wine, each build in a Wine prefix of its own under the build
# folder: the 32-bit build in a 32-bit prefix (a plain 32-bit Windows, as the programs were made
# for), the 64-bit build in a 64-bit one. A prefix of one kind cannot serve the other, and each
# prefix has its own server, so the two workflows never stop each other's.
#
# The 32-bit Wine is itself a 32-bit Linux program. Where the kernel cannot run those, the PE32
# cases run in a virtual machine whose kernel can (tests/vm). CONSOLE_WINE_ROUTE picks the route:
# auto (the VM only when this machine cannot run an i386 program), native, or vm.
set(CONSOLE_WINE_ROUTE auto CACHE STRING "How the 32-bit Windows programs run: auto, native or vm")
set_property(CACHE CONSOLE_WINE_ROUTE PROPERTY STRINGS auto native vm)

set(wine_prefix ${PROJECT_BINARY_DIR}/wine)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(wine_arch win64)
  set(wine_route native)
else()
  set(wine_arch win32)
  set(wine_route ${CONSOLE_WINE_ROUTE})
  if(wine_route STREQUAL "auto")
    execute_process(COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/i386_runs.sh RESULT_VARIABLE i386_status)
    if(i386_status EQUAL 0)
      set(wine_route native)
    else()
      message(STATUS "This kernel does not run i386 programs: the 32-bit Windows programs will run in a virtual machine")
      set(wine_route vm)
    endif()
  endif()
endif()
set(wine_env WINEPREFIX=${wine_prefix} WINEARCH=${wine_arch} WINEDEBUG=-all)

if(wine_route STREQUAL "vm")
  set(vm_dir ${PROJECT_BINARY_DIR}/vm)
  set(emulator_list bash ${CMAKE_CURRENT_SOURCE_DIR}/vm/run ${vm_dir})
  list(JOIN emulator_list " " emulator)
  set(e2e_route "in a virtual machine, under ${wine_arch} Wine, one way of arriving each")
  set(e2e_one_way 1)
  add_test(NAME e2e.wine_up COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/vm/up ${vm_dir})
  add_test(NAME e2e.wine_down COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/vm/down ${vm_dir})
  set_tests_properties(e2e.wine_up PROPERTIES TIMEOUT 1800)
else()
  set(e2e_route "natively, under ${wine_arch} Wine")
  # The prefix and a persistent server are brought up once, before the cases, and the server is
  # stopped after them.
  add_test(NAME e2e.wine_up COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/up ${wine_prefix})
  add_test(NAME e2e.wine_down COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/down ${wine_prefix})
endif()
set_tests_properties(e2e.wine_up PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${wine_env}")
set_tests_properties(e2e.wine_down PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${wine_env}")
set(e2e_platform wine)
