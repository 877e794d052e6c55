# Checks that the README quotes the first room's builder as samples/FirstRoom.cpp has it:
#   cmake -DREADME=<README.md> -DSOURCE=<FirstRoom.cpp> -P ReadmeSnippet.cmake
file(READ ${SOURCE} source)
string(FIND "${source}" "void BuildFirstRoom" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${SOURCE} has no BuildFirstRoom")
endif()
string(SUBSTRING "${source}" ${start} -1 rest)
# The builder ends where its anonymous namespace does.
string(FIND "${rest}" "\n} // namespace\n" end)
string(SUBSTRING "${rest}" 0 ${end} builder)
string(STRIP "${builder}" builder)
file(READ ${README} readme)
string(FIND "${readme}" "${builder}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "README.md's \"Your first room\" no longer quotes BuildFirstRoom of ${SOURCE}")
endif()
