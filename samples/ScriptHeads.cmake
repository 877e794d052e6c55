# Checks that each script's first line is the command line that runs it, as the README says:
#   cmake -DFOLDER=<samples folder> -P ScriptHeads.cmake
file(GLOB scripts ${FOLDER}/scripts/*.txt ${FOLDER}/*.play)
set(wrong "")
foreach(script ${scripts})
  file(RELATIVE_PATH name ${FOLDER}/.. ${script})
  file(STRINGS ${script} first LIMIT_COUNT 1)
  if(NOT first MATCHES "^# kel-play .*--script ${name}$")
    string(APPEND wrong "\n${name}: '${first}'")
  endif()
endforeach()
if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "scripts whose first line is not their command line:${wrong}")
endif()
