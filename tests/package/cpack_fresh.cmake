# Builds the Debian packages into an emptied folder, so that the checks after it never
# meet a package of an earlier version left by an earlier build.
# Usage: cmake -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DDEBS=<folder> -P cpack_fresh.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${DEBS})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
                        ${CPACK} -G DEB --config ${CONFIG} -B ${DEBS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${result}")
endif()
