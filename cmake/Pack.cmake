# The data pack: vnt_pack builds ${VANTOR_RUN_DIR}/Vantor.pak from pack/, again whenever the tool or
# anything under pack/ changes.
file(GLOB_RECURSE VANTOR_PACK_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pack/*)
set(VANTOR_PAK ${VANTOR_RUN_DIR}/Vantor.pak)
add_custom_command(
  OUTPUT ${VANTOR_PAK}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_RUN_DIR}
  COMMAND vnt_pack ${CMAKE_SOURCE_DIR}/pack ${VANTOR_PAK}
  DEPENDS vnt_pack ${VANTOR_PACK_INPUTS}
  COMMENT "Building the data pack Vantor.pak"
  VERBATIM)
add_custom_target(pack ALL DEPENDS ${VANTOR_PAK})
