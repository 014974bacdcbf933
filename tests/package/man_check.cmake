# Formats each man page as man does for a reader, with all of groff's warnings on, and fails
# on any: man reports them on standard error without failing itself.
# Usage: cmake -DMAN=<path> -DPAGES=<page;page> -P man_check.cmake
set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANWIDTH} 80)
foreach(page ${PAGES})
  execute_process(COMMAND ${MAN} --warnings=w -l ${page} RESULT_VARIABLE result
                  OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page}: man exit ${result}\n${warnings}")
  endif()
  # A page that formats to nothing would pass the warnings test.
  foreach(section NAME SYNOPSIS DESCRIPTION)
    if(NOT text MATCHES "\n${section}\n")
      message(FATAL_ERROR "${page} has no section ${section}")
    endif()
  endforeach()
endforeach()
