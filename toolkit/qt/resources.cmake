# Resources for the Qt backend: Qt's resource system, from the list in
# res/rofo.qrc. Every backend's resources.cmake defines
#   rofo_embed_resources(<out-var> [OMIT <alias>...] [TRUNCATE <alias>...])
# which returns sources to add to an executable; it leaves the OMIT entries
# out and embeds the first half of each TRUNCATE entry's file, for builds
# that prove the game copes with a broken executable.

# Writes the description of one variant as <name>[_<alias>...].qrc in the
# current build folder and stores its path in qrc_var.
function(rofo_resource_description qrc_var name)
  rofo_resource_list(entries variant ${name} ${ARGN})
  set(description "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/rofo\">\n")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 type)
    list(GET fields 1 alias)
    list(GET fields 2 file)
    string(APPEND description "    <file alias=\"${type}/${alias}\">${file}</file>\n")
  endforeach()
  string(APPEND description "  </qresource>\n</RCC>\n")
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${variant}.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT "${description}")
  set(${qrc_var} ${qrc} PARENT_SCOPE)
endfunction()

function(rofo_embed_resources out_var)
  rofo_resource_description(qrc ${out_var} ${ARGN})
  qt_add_resources(sources ${qrc} OPTIONS --no-compress)
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# The same as a binary resource file, <name>[_<alias>...].rcc, made by the
# custom target of that name, for tests that register one at run time.
function(rofo_binary_resources rcc_var name)
  rofo_resource_description(qrc ${name} ${ARGN})
  cmake_path(GET qrc STEM variant)
  qt_add_binary_resources(${variant} ${qrc} DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/${variant}.rcc OPTIONS --no-compress)
  set(${rcc_var} ${variant} PARENT_SCOPE)
endfunction()
