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

# wine_platform(ROUTE <var> RUN_WITH <var> SAID <var> ONE_WAY <var> ENV <var>): adds the fixture
# tests that bring Wine (or the virtual machine) up before the cases and down after them, the
# fixture `wine`, and sets in the caller: ROUTE, native or vm; RUN_WITH, the words that start a
# program; SAID, how the tables say the programs ran; ONE_WAY, 1 where every case runs one way;
# ENV, Wine's variables (NAME=VALUE...).
function(wine_platform)
  cmake_parse_arguments(PARSE_ARGV 0 out "" "ROUTE;RUN_WITH;SAID;ONE_WAY;ENV" "")
  set(prefix ${PROJECT_BINARY_DIR}/wine)
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(arch win64)
    set(route native)
  else()
    set(arch win32)
    set(route ${CONSOLE_WINE_ROUTE})
    if(route STREQUAL "auto")
      execute_process(COMMAND bash ${here}/i386_runs.sh RESULT_VARIABLE i386_status)
      if(i386_status EQUAL 0)
        set(route native)
      else()
        message(STATUS "This kernel does not run i386 programs: the 32-bit Windows programs will run in a virtual machine")
        set(route vm)
      endif()
    endif()
  endif()
  set(env WINEPREFIX=${prefix} WINEARCH=${arch} WINEDEBUG=-all)

  if(route STREQUAL "vm")
    set(vm_dir ${PROJECT_BINARY_DIR}/vm)
    set(run_with bash ${here}/../vm/run ${vm_dir})
    set(said "in a virtual machine, under ${arch} Wine, one way of arriving each")
    set(one_way 1)
    add_test(NAME e2e.wine_up COMMAND bash ${here}/../vm/up ${vm_dir})
    add_test(NAME e2e.wine_down COMMAND bash ${here}/../vm/down ${vm_dir})
    set_tests_properties(e2e.wine_up PROPERTIES TIMEOUT 1800)
  else()
    set(run_with ${CMAKE_CROSSCOMPILING_EMULATOR})
    set(said "natively, under ${arch} Wine")
    set(one_way "")
    # The prefix and a persistent server are brought up once, before the cases, and the server is
    # stopped after them.
    add_test(NAME e2e.wine_up COMMAND bash ${here}/up ${prefix})
    add_test(NAME e2e.wine_down COMMAND bash ${here}/down ${prefix})
  endif()
  set_tests_properties(e2e.wine_up PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${env}")
  set_tests_properties(e2e.wine_down PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${env}")

  set(${out_ROUTE} ${route} PARENT_SCOPE)
  set(${out_RUN_WITH} ${run_with} PARENT_SCOPE)
  set(${out_SAID} ${said} PARENT_SCOPE)
  set(${out_ONE_WAY} "${one_way}" PARENT_SCOPE)
  set(${out_ENV} ${env} PARENT_SCOPE)
endfunction()
