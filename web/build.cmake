# Builds the page into BUILD_DIR/murmelwippe.html with Emscripten: configures that folder
# once, then builds what changed. scripts/web and the native suite's page tests both run it:
#   cmake -DBUILD_DIR=build-web -P web/build.cmake
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT BUILD_DIR)
  message(FATAL_ERROR "BUILD_DIR names the page's build folder")
endif()
find_program(emcmake emcmake)
if(NOT emcmake)
  message(FATAL_ERROR "emcmake is missing: scripts/setup web installs Emscripten")
endif()
# Debian's emcc runs its JavaScript optimiser under node, which finds acorn there.
set(ENV{NODE_PATH} "/usr/share/nodejs")
# A build run from make hands its job server down; this build keeps its own count.
unset(ENV{MAKEFLAGS})
unset(ENV{MFLAGS})
if(NOT EXISTS "${BUILD_DIR}/CMakeCache.txt")
  execute_process(
    COMMAND ${emcmake} ${CMAKE_COMMAND} -S ${source} -B ${BUILD_DIR} -DCMAKE_BUILD_TYPE=Release
            -DMW_BUILD_WEB=ON -DMW_BUILD_GUI=OFF -DMW_BUILD_TESTS=OFF -DMW_BUILD_BENCH=OFF
            -DMW_BUILD_FUZZ=OFF -DMW_SANITIZE=OFF
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 6)
  set(cores 6)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel ${cores}
                COMMAND_ERROR_IS_FATAL ANY)
