# Designs a two-ball 20 x 20 puzzle of 12 moves into OUTPUT with TOOL and passes when
# `check OUTPUT 42` proves its stored solution the one shortest, without a breach.
execute_process(COMMAND ${TOOL} generate --board 20,20 --ball 1,1:20,20 --ball 2,1:19,20
                        --length 12 --seed 1 --number 42
                OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "generate failed with status ${status}:\n${err}")
endif()
execute_process(COMMAND ${TOOL} check ${OUTPUT} 42 RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES
   "Aufgabe 42: 20x20, Kugeln 1,1:20,20 2,1:19,20, gespeichert 12 Züge, kürzeste 12 Züge, 1 kürzeste Lösung\n"
   OR NOT out MATCHES "1 von 1 Aufgaben: gespeicherte Lösung ist die einzige kürzeste; keine Verstöße")
  message(FATAL_ERROR "check ${OUTPUT} 42 exited with ${status}:\n${out}")
endif()
