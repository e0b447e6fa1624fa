# The test tools, for the tests that run the built programs: the launcher and the terminal driver
# (built for this machine), the faults program, and on Windows the launcher of a message-mode pipe.
# Sets e2e_runs (FALSE for a cross build without an emulator to run its programs) and the tools'
# files: launch_file, pty_session_file, faults_file, message_pipe_file.

# A cross build's programs run only with an emulator.
set(e2e_runs TRUE)
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(e2e_runs FALSE)
endif()
if(e2e_runs)
  if(CMAKE_CROSSCOMPILING)
    # The launcher and the terminal driver run on this machine: built with the host compiler.
    find_program(HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(launch_file ${CMAKE_CURRENT_BINARY_DIR}/launch_host)
    set(pty_session_file ${CMAKE_CURRENT_BINARY_DIR}/pty_session_host)
    add_custom_command(OUTPUT ${launch_file}
                       COMMAND ${HOST_CXX} -O2 -o ${launch_file} ${CMAKE_CURRENT_LIST_DIR}/e2e/launch.cpp
                       DEPENDS e2e/launch.cpp)
    add_custom_command(OUTPUT ${pty_session_file}
                       COMMAND ${HOST_CXX} -O2 -o ${pty_session_file} ${CMAKE_CURRENT_LIST_DIR}/pty/pty_session.cpp
                       DEPENDS pty/pty_session.cpp)
    add_custom_target(host_tools ALL DEPENDS ${launch_file} ${pty_session_file})
  else()
    add_executable(launch e2e/launch.cpp)
    add_executable(pty_session pty/pty_session.cpp)
    set(launch_file $<TARGET_FILE:launch>)
    set(pty_session_file $<TARGET_FILE:pty_session>)
  endif()

  # A test program that causes processor faults; the sanitizers would catch them first.
  console_executable(faults e2e/faults.cpp)
  target_compile_options(faults PRIVATE -fno-sanitize=all)
  set(faults_file $<TARGET_FILE:faults>)

  # On Windows, a launcher that gives a program a message-mode pipe as its standard input.
  if(WIN32)
    add_executable(message_pipe e2e/message_pipe.cpp)
    target_link_options(message_pipe PRIVATE -static)
    set(message_pipe_file $<TARGET_FILE:message_pipe>)
  endif()
endif()

