# Builds kel-play-readme-room: kel-play with the room that the README's "A room of your own" makes,
# from the README's text alone. The files it quotes are written as it names them, and its lines for
# samples/SampleGame.cpp go into a copy of that file, so a guide that no longer builds fails the build.
set(KEL_README ${CMAKE_SOURCE_DIR}/README.md)
set(KEL_README_ROOM ${CMAKE_CURRENT_BINARY_DIR}/readme-room)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KEL_README} ${CMAKE_CURRENT_SOURCE_DIR}/SampleGame.cpp)
file(READ ${KEL_README} readme)
include(${CMAKE_CURRENT_LIST_DIR}/ReadmeText.cmake)

# The code block after the line "`<file>`:" of the README.
function(kel_readme_block file out)
  kel_text_from("${readme}" "`${file}`:\n\n```" "README.md quotes no block for `${file}`" rest)
  string(FIND "${rest}" "\n" line_end)
  math(EXPR line_end "${line_end} + 2")
  string(SUBSTRING "${rest}" ${line_end} -1 rest)
  # Past the fence's own line.
  string(FIND "${rest}" "\n" fence_end)
  math(EXPR fence_end "${fence_end} + 1")
  string(SUBSTRING "${rest}" ${fence_end} -1 rest)
  string(FIND "${rest}" "```\n" end)
  string(SUBSTRING "${rest}" 0 ${end} block)
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

kel_readme_block(samples/Cellar.h cellar_header)
kel_readme_block(samples/Cellar.cpp cellar_source)
kel_readme_block(samples/SampleGame.cpp registration)
kel_readme_block(samples/scripts/cellar.txt KEL_README_SCRIPT)
file(CONFIGURE OUTPUT ${KEL_README_ROOM}/samples/Cellar.h CONTENT "${cellar_header}" @ONLY)
file(CONFIGURE OUTPUT ${KEL_README_ROOM}/samples/Cellar.cpp CONTENT "${cellar_source}" @ONLY)
file(CONFIGURE OUTPUT ${KEL_README_ROOM}/cellar.txt CONTENT "${KEL_README_SCRIPT}" @ONLY)

# The registration: its includes go after the game's own header, its calls at the end of
# RegisterSampleGame().
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/SampleGame.cpp game)
string(REGEX MATCHALL "#include \"[^\"]+\"" includes "${registration}")
string(REGEX MATCHALL "\n    Register[A-Za-z0-9_]+\\(\\)" registered "${registration}")
if(NOT includes OR NOT registered)
  message(FATAL_ERROR "README.md's block for `samples/SampleGame.cpp` names no header or no call")
endif()
string(REPLACE ";" "\n" includes "${includes}")
set(calls "")
foreach(call ${registered})
  string(APPEND calls "${call};")
endforeach()
set(own "#include \"samples/SampleGame.h\"\n")
string(FIND "${game}" "${own}" at)
string(FIND "${game}" "void RegisterSampleGame() {" register_at)
if(at EQUAL -1 OR register_at EQUAL -1)
  message(FATAL_ERROR "samples/SampleGame.cpp has no header of its own or no RegisterSampleGame()")
endif()
string(REPLACE "${own}" "${own}${includes}\n" game "${game}")
string(FIND "${game}" "void RegisterSampleGame() {" register_at)
string(SUBSTRING "${game}" 0 ${register_at} before)
string(SUBSTRING "${game}" ${register_at} -1 after)
string(FIND "${after}" "\n}\n" body_end)
string(SUBSTRING "${after}" 0 ${body_end} body)
string(SUBSTRING "${after}" ${body_end} -1 tail)
file(CONFIGURE OUTPUT ${KEL_README_ROOM}/samples/SampleGame.cpp CONTENT "${before}${body}${calls}${tail}" @ONLY)

add_executable(kel-play-readme-room main.cpp ${KEL_README_ROOM}/samples/SampleGame.cpp
                                    ${KEL_README_ROOM}/samples/Cellar.cpp)
target_include_directories(kel-play-readme-room BEFORE PRIVATE ${KEL_README_ROOM})
target_link_libraries(kel-play-readme-room PRIVATE kel_sample_rooms)
