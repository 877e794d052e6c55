# Sets `out` to `text` from the first `marker` on; a text without the marker fails with `error`.
function(kel_text_from text marker error out)
  string(FIND "${text}" "${marker}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${error}")
  endif()
  string(SUBSTRING "${text}" ${start} -1 rest)
  set(${out} "${rest}" PARENT_SCOPE)
endfunction()
