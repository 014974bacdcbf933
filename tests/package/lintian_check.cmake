# Runs lintian on every .deb in DEBS. Errors, warnings and infos fail; tags accepted on
# purpose stand with their reasons in data/debian/<package>.lintian-overrides, which
# the packages carry.
# Usage: cmake -DLINTIAN=<path> -DDEBS=<folder> -P lintian_check.cmake
file(GLOB debs ${DEBS}/*.deb)
list(LENGTH debs found)
if(found EQUAL 0)
  message(FATAL_ERROR "no .deb in ${DEBS}")
endif()
execute_process(COMMAND ${LINTIAN} --no-cfg --display-info --pedantic --fail-on error,warning,info
                        ${debs}
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian found faults: exit ${result}")
endif()
