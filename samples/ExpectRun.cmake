# Runs kel-play and checks both its exit code and its output, which a ctest pattern alone cannot:
#   cmake -DPROGRAM=<exe> -DARGS=<arguments separated by |> -DCODE=<exit code> -DPATTERN=<regex>
#         [-DFAIL=<regex>] [-DERRORS=<regex of standard error alone>] [-DDATA=<folder> -DFRESH=0|1]
#         -P ExpectRun.cmake
# A semicolon of a pattern is written @SEMICOLON@, since it would split the command line.
# With DATA the run keeps its preferences and saves in that folder (emptied first when FRESH) and
# starts there, so pictures it snaps land there too and no run sees another's options.
# Every message is one line, so the output never holds an empty line.
string(REPLACE "|" ";" arguments "${ARGS}")
string(REPLACE "@SEMICOLON@" ";" PATTERN "${PATTERN}")
string(REPLACE "@SEMICOLON@" ";" FAIL "${FAIL}")
string(REPLACE "@SEMICOLON@" ";" ERRORS "${ERRORS}")
set(folder "")
if(DEFINED DATA AND NOT DATA STREQUAL "")
  if(FRESH)
    file(REMOVE_RECURSE "${DATA}")
  endif()
  file(MAKE_DIRECTORY "${DATA}")
  # First, so that a value missing at the end of the arguments is still missing.
  list(PREPEND arguments --data "${DATA}")
  set(folder WORKING_DIRECTORY "${DATA}")
endif()
execute_process(COMMAND ${PROGRAM} ${arguments} ${folder} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
set(output "${out}${err}")
if(NOT code STREQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}; output:\n${output}")
endif()
if(NOT output MATCHES "${PATTERN}")
  message(FATAL_ERROR "the output does not match '${PATTERN}':\n${output}")
endif()
if(NOT FAIL STREQUAL "" AND output MATCHES "${FAIL}")
  message(FATAL_ERROR "the output matches '${FAIL}', which it must not:\n${output}")
endif()
if(NOT ERRORS STREQUAL "" AND NOT err MATCHES "${ERRORS}")
  message(FATAL_ERROR "standard error does not match '${ERRORS}':\n${err}")
endif()
if(output MATCHES "\n\n")
  message(FATAL_ERROR "the output holds an empty line:\n${output}")
endif()
