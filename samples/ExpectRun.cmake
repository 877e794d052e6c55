# Runs kel-play and checks both its exit code and its output, which a ctest pattern alone cannot:
#   cmake -DPROGRAM=<exe> -DARGS=<arguments separated by |> -DCODE=<exit code> -DPATTERN=<regex>
#         -P ExpectRun.cmake
# Every message is one line, so the output never holds an empty line.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
if(NOT code STREQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}; output:\n${output}")
endif()
if(NOT output MATCHES "${PATTERN}")
  message(FATAL_ERROR "the output does not match '${PATTERN}':\n${output}")
endif()
if(output MATCHES "\n\n")
  message(FATAL_ERROR "the output holds an empty line:\n${output}")
endif()
