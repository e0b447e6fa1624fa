# The Windows programs run under Wine, each build in a Wine prefix of its own under the build
# folder: the 32-bit build in a 32-bit prefix (a plain 32-bit Windows, as the programs were made
# for), the 64-bit build in a 64-bit one. A prefix of one kind cannot serve the other, and each
# prefix has its own server, so the two workflows never stop each other's.
#
# The 32-bit Wine is itself a 32-bit Linux program. Where the kernel cannot run those, the PE32
# cases run in a virtual machine whose kernel can (tests/vm). The route is taken when the tests
# run (tests/target.env.in): CONSOLE_WINE_ROUTE=vm or native in their environment, or by default
# the virtual machine only where this kernel cannot run an i386 program.

# wine_platform(RUN_WITH <var> SAID <var> ENV <var>): adds the fixture tests that bring Wine (or
# the virtual machine) up before the cases and down after them, the fixture `wine`, and sets in
# the caller: RUN_WITH, the words that start a program under Wine; SAID, how the tables say the
# programs ran; ENV, Wine's variables (NAME=VALUE...).
function(wine_platform)
  cmake_parse_arguments(PARSE_ARGV 0 out "" "RUN_WITH;SAID;ENV" "")
  set(arch ${CONSOLE_WINDOWS})
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  add_test(NAME e2e.wine_up COMMAND bash ${here}/up ${CMAKE_CURRENT_BINARY_DIR}/target.env)
  add_test(NAME e2e.wine_down COMMAND bash ${here}/down ${CMAKE_CURRENT_BINARY_DIR}/target.env)
  set_tests_properties(e2e.wine_up PROPERTIES FIXTURES_SETUP wine TIMEOUT 1800)
  set_tests_properties(e2e.wine_down PROPERTIES FIXTURES_CLEANUP wine)
  set(${out_RUN_WITH} ${CMAKE_CROSSCOMPILING_EMULATOR} PARENT_SCOPE)
  set(${out_SAID} "natively, under ${arch} Wine" PARENT_SCOPE)
  set(${out_ENV} WINEPREFIX=${PROJECT_BINARY_DIR}/wine WINEARCH=${arch} WINEDEBUG=-all PARENT_SCOPE)
endfunction()
