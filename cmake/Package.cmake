# A Debian package of the installed game (bash scripts/package): CPack's DEB generator, with the
# library dependencies worked out from the binary by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantor developers")
set(CPACK_PACKAGE_CONTACT "The Vantor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade maze game for one to four players")
set(CPACK_PACKAGE_DESCRIPTION
  "Steer Chompa through 23 by 17-cell mazes and eat every pill while four ghosts hunt it.
Power pills, pickups and 25 kinds of tools, forty stock levels, four bonus levels, custom
levels, three difficulties with a Hall of Fame each, saved games, and one to four players
taking turns at one keyboard.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
