# Resources for the web backend: the files listed in res/rofo.qrc compiled
# into the module as byte arrays, with FindResourceData over them. Every
# backend's resources.cmake defines
#   rofo_embed_resources(<out-var> [OMIT <alias>...] [TRUNCATE <alias>...])
# which returns sources to add to an executable; it leaves the OMIT entries
# out and embeds the first half of each TRUNCATE entry's file, for builds
# that prove the game copes with a broken executable.

set(ROFO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed.cmake)

function(rofo_embed_resources out_var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OMIT;TRUNCATE")
  set(description ${ROFO_RESOURCE_DIR}/rofo.qrc)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${description})
  file(STRINGS ${description} lines REGEX "<file alias=")
  set(variant ${out_var})
  foreach(alias IN LISTS arg_OMIT)
    string(APPEND variant "_${alias}")
  endforeach()
  foreach(alias IN LISTS arg_TRUNCATE)
    string(APPEND variant "_${alias}_cut")
  endforeach()

  # Each entry as TYPE|NAME|file|cut, names in upper case.
  set(entries "")
  set(files "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "alias=\"([A-Za-z]+)/([A-Za-z0-9_]+)\">([A-Za-z0-9_.]+)</file>")
      message(FATAL_ERROR "${description}: cannot read the entry ${line}")
    endif()
    string(TOUPPER "${CMAKE_MATCH_1}" type)
    string(TOUPPER "${CMAKE_MATCH_2}" name)
    set(file ${ROFO_RESOURCE_DIR}/${CMAKE_MATCH_3})
    if(CMAKE_MATCH_2 IN_LIST arg_OMIT)
      continue()
    endif()
    set(cut 0)
    if(CMAKE_MATCH_2 IN_LIST arg_TRUNCATE)
      set(cut 1)
    endif()
    list(APPEND entries "${type}|${name}|${file}|${cut}")
    list(APPEND files ${file})
  endforeach()

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${variant}.cpp)
  string(REPLACE ";" "," entry_list "${entries}")
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} "-DENTRIES=${entry_list}" -DOUTPUT=${source} -P ${ROFO_EMBED_SCRIPT}
    DEPENDS ${files} ${description} ${ROFO_EMBED_SCRIPT}
    COMMENT "Embedding the resources of ${variant}"
    VERBATIM)
  set(${out_var} ${source} PARENT_SCOPE)
endfunction()
