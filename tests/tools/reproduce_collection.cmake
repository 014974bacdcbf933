# Runs `puzzletool generate --all` and fails unless it writes the committed collection byte
# for byte.
execute_process(COMMAND ${TOOL} generate --all
                OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status ERROR_VARIABLE progress)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "generate --all ended with ${status}:\n${progress}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${PUZZLES}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "generate --all differs from ${PUZZLES}; see ${OUTPUT}")
endif()
