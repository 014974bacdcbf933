# Runs lintian on every .deb in DEBS. Errors, warnings and infos fail; tags accepted on
# purpose stand with their reasons in data/debian/<package>.lintian-overrides, which
# the packages carry. Lintian's releases differ in what they flag: an override that this
# lintian has no use for (unused-override, or mismatched-override in newer ones) is shown
# but no fault, since a tag it still raises outside the override is reported on its own.
# Usage: cmake -DLINTIAN=<path> -DDEBS=<folder> -P lintian_check.cmake
file(GLOB debs ${DEBS}/*.deb)
list(LENGTH debs found)
if(found EQUAL 0)
  message(FATAL_ERROR "no .deb in ${DEBS}")
endif()
execute_process(COMMAND ${LINTIAN} --no-cfg --display-info --pedantic --fail-on none ${debs}
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian did not run through: exit ${result}")
endif()
# A ";" would split the lines into list items of their own.
string(REPLACE ";" "," lines "${report}")
string(REGEX MATCHALL "(^|\n)[EWI]: [^\n]*" faults "${lines}")
list(FILTER faults EXCLUDE REGEX "^\n?[EWI]: [^ ]+: (unused-override|mismatched-override) ")
if(faults)
  list(TRANSFORM faults STRIP)
  list(JOIN faults "\n" faults)
  message(FATAL_ERROR "lintian found faults:\n${faults}")
endif()
