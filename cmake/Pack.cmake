# The data pack: vnt_pack builds ${VANTOR_RUN_DIR}/Vantor.pak from pack/, again whenever the tool,
# anything under pack/ or one of the system font files it copies changes.
file(GLOB_RECURSE VANTOR_PACK_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pack/*)
# pack/fonts.list names the installed font and licence files (fields 2 and 4 of each line).
file(STRINGS ${CMAKE_SOURCE_DIR}/pack/fonts.list VANTOR_FONT_LINES REGEX "^[^#].*\\|")
foreach(line ${VANTOR_FONT_LINES})
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 1 font_file)
  list(GET fields 3 licence_file)
  string(STRIP "${font_file}" font_file)
  string(STRIP "${licence_file}" licence_file)
  foreach(f ${font_file} ${licence_file})
    if(EXISTS ${f})
      list(APPEND VANTOR_PACK_INPUTS ${f})
    endif()
  endforeach()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pack/fonts.list)

set(VANTOR_PAK ${VANTOR_RUN_DIR}/Vantor.pak)
add_custom_command(
  OUTPUT ${VANTOR_PAK}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_RUN_DIR}
  COMMAND vnt_pack ${CMAKE_SOURCE_DIR}/pack ${VANTOR_PAK}
  DEPENDS vnt_pack ${VANTOR_PACK_INPUTS}
  COMMENT "Building the data pack Vantor.pak"
  VERBATIM)
add_custom_target(pack ALL DEPENDS ${VANTOR_PAK})
