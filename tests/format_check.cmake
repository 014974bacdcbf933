# Checks that the C++ sources follow .clang-format: the tracked files in a git checkout,
# otherwise every source below the project's folders.
# Usage: cmake -DSOURCE=<project root> -DCLANG_FORMAT=<clang-format> -P format_check.cmake
cmake_minimum_required(VERSION 3.25)
# Only version 14 is the reference; the test reads the "skipped" line as a skip.
if(NOT CLANG_FORMAT)
  message("format check skipped: clang-format 14 not found (scripts/setup test installs "
          "clang-format-14 where the release offers it)")
  return()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CLANG_FORMAT} --version failed: ${result}")
endif()
if(NOT version MATCHES "clang-format version 14\\.")
  string(STRIP "${version}" version)
  message("format check skipped: ${CLANG_FORMAT} is \"${version}\", the reference is "
          "clang-format 14 (Debian 12's clang-format-14)")
  return()
endif()
find_program(GIT git)
if(GIT AND EXISTS ${SOURCE}/.git)
  execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h"
                  WORKING_DIRECTORY ${SOURCE} OUTPUT_VARIABLE listed RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ls-files failed: ${result}")
  endif()
  string(REPLACE "\n" ";" files "${listed}")
else()
  file(GLOB_RECURSE files RELATIVE ${SOURCE} LIST_DIRECTORIES false
       ${SOURCE}/*.cpp ${SOURCE}/*.h)
  list(FILTER files EXCLUDE REGEX "^build|node_modules/")
endif()
list(FILTER files EXCLUDE REGEX "^$")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ sources found below ${SOURCE}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sources differ from .clang-format: run clang-format -i on the files named above")
endif()
