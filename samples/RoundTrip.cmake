# Plays a kel-play run in a fresh folder, then has save-roundtrip restore what the run stored and
# store it again at once, which must give back every record as it was:
#   cmake -DPROGRAM=<kel-play> -DROUNDTRIP=<save-roundtrip> -DMODE=saves|prefs
#         -DARGS=<kel-play's arguments separated by |> -DDATA=<folder> -P RoundTrip.cmake
string(REPLACE "|" ";" arguments "${ARGS}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(COMMAND ${PROGRAM} --data "${DATA}" ${arguments} WORKING_DIRECTORY "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL 0)
  message(FATAL_ERROR "kel-play: exit code ${code}; output:\n${out}${err}")
endif()
execute_process(COMMAND ${ROUNDTRIP} ${MODE} "${DATA}" WORKING_DIRECTORY "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL 0)
  message(FATAL_ERROR "save-roundtrip: exit code ${code}; output:\n${out}${err}")
endif()
message("${out}")
