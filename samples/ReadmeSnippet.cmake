# Checks that the README quotes the first room's builder as samples/FirstRoom.cpp has it:
#   cmake -DREADME=<README.md> -DSOURCE=<FirstRoom.cpp> -P ReadmeSnippet.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ReadmeText.cmake)
file(READ ${SOURCE} source)
kel_text_from("${source}" "void BuildFirstRoom" "${SOURCE} has no BuildFirstRoom" rest)
# The builder ends where its anonymous namespace does.
string(FIND "${rest}" "\n} // namespace\n" end)
string(SUBSTRING "${rest}" 0 ${end} builder)
string(STRIP "${builder}" builder)
file(READ ${README} readme)
string(FIND "${readme}" "${builder}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "README.md's \"Your first room\" no longer quotes BuildFirstRoom of ${SOURCE}")
endif()
