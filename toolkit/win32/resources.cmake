# Resources for the Win32 backend: a resource script compiled by the resource
# compiler (windres), from the list in res/rofo.qrc. Every backend's
# resources.cmake defines
#   rofo_embed_resources(<out-var> [OMIT <alias>...] [TRUNCATE <alias>...])
# which returns sources to add to an executable; it leaves the OMIT entries
# out and embeds the first half of each TRUNCATE entry's file, for builds
# that prove the game copes with a broken executable.
#
# What each entry of the list becomes:
#   BITMAP/<NAME>  the .dib file as the data of an RT_BITMAP resource: a
#                  bitmap resource is exactly a DIB without its file header
#   JPEG/<NAME>    a resource of type "JPEG"
#   ICON/<NAME>    an icon group (RT_GROUP_ICON with its RT_ICON images)
#   FONT/<NAME>    a resource of type "FONT"
# and every executable gets the version information and the manifest.

set(ROFO_WIN32_DIR ${CMAKE_CURRENT_LIST_DIR})

function(rofo_embed_resources out_var)
  rofo_resource_list(entries variant ${out_var} ${ARGN})

  set(script "// Made by toolkit/win32/resources.cmake from rofo.qrc.\n#pragma code_page(65001)\n\n")
  set(files)
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 type)
    list(GET fields 1 name)
    list(GET fields 2 file)
    list(APPEND files ${file})
    if(type STREQUAL "BITMAP")
      # 2 is RT_BITMAP: the file's bytes are stored as they are.
      string(APPEND script "${name} 2 \"${file}\"\n")
    elseif(type STREQUAL "ICON")
      string(APPEND script "${name} ICON \"${file}\"\n")
    elseif(type STREQUAL "FONT")
      # FONT in capitals is windres's keyword for .fnt fonts; any other
      # spelling is a type of our own, which it stores in capitals.
      string(APPEND script "${name} Font \"${file}\"\n")
    else()
      string(APPEND script "${name} ${type} \"${file}\"\n")
    endif()
  endforeach()

  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/rofo.manifest)
  configure_file(${ROFO_WIN32_DIR}/rofo.manifest.in ${manifest} @ONLY)
  list(APPEND files ${manifest})
  string(APPEND script "
// RT_MANIFEST: common controls 6, per-monitor DPI awareness, UTF-8 code page.
1 24 \"${manifest}\"

1 VERSIONINFO
FILEVERSION ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0
PRODUCTVERSION ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0
FILEOS 0x40004
FILETYPE 0x1
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"041104B0\"
    BEGIN
      VALUE \"CompanyName\", \"ＲＯＦＯ制作チーム\"
      VALUE \"FileDescription\", \"目指せ！ＲＯＦＯ！\"
      VALUE \"FileVersion\", \"${PROJECT_VERSION}\"
      VALUE \"InternalName\", \"rofo\"
      VALUE \"OriginalFilename\", \"rofo.exe\"
      VALUE \"ProductName\", \"目指せ！ＲＯＦＯ！\"
      VALUE \"ProductVersion\", \"${PROJECT_VERSION}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x411, 1200
  END
END
")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${variant}.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "${script}")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${files}")
  set(${out_var} ${rc} PARENT_SCOPE)
endfunction()
