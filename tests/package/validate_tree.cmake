# Installs the build under ROOT/usr and runs appstreamcli validate-tree there, which
# also checks that the metainfo's launchable names an installed desktop entry.
# Usage: cmake -DBUILD=<build dir> -DROOT=<scratch dir> -DAPPSTREAMCLI=<path> -P validate_tree.cmake
file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${ROOT}/usr
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --explain ${ROOT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed: ${result}")
endif()
