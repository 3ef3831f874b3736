# Resources for the web backend: the files listed in res/rofo.qrc compiled
# into the module as byte arrays, with FindResourceData over them. Every
# backend's resources.cmake defines
#   rofo_embed_resources(<out-var> [OMIT <alias>...] [TRUNCATE <alias>...])
# which returns sources to add to an executable; it leaves the OMIT entries
# out and embeds the first half of each TRUNCATE entry's file, for builds
# that prove the game copes with a broken executable.

set(ROFO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed.cmake)

function(rofo_embed_resources out_var)
  rofo_resource_list(entries variant ${out_var} ${ARGN})
  set(files "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\|" "" file "${entry}")
    list(APPEND files ${file})
  endforeach()

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${variant}.cpp)
  string(REPLACE ";" "," entry_list "${entries}")
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} "-DENTRIES=${entry_list}" -DOUTPUT=${source} -P ${ROFO_EMBED_SCRIPT}
    DEPENDS ${files} ${ROFO_RESOURCE_DIR}/rofo.qrc ${ROFO_EMBED_SCRIPT}
    COMMENT "Embedding the resources of ${variant}"
    VERBATIM)
  set(${out_var} ${source} PARENT_SCOPE)
endfunction()
