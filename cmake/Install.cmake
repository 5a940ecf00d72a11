# Installed layout and the Debian package.
#
#   <prefix>/bin/letterbloom                      the game
#   <prefix>/share/letterbloom/data/              the packaged data folder (Files finds it
#                                                 from the binary's own location)
#   <prefix>/share/applications/letterbloom.desktop
#   <prefix>/share/icons/hicolor/256x256/apps/letterbloom.png   the mascot, rasterised here
#
# `cmake --install build/release --prefix DIR` installs; `cpack` in the build folder makes
# letterbloom_<version>_<arch>.deb.
include(GNUInstallDirs)

# The icon: the mascot's rig parts composed into one picture, rasterised at 256 pixels.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(LB_ICON_SVG ${CMAKE_BINARY_DIR}/package/letterbloom.svg)
set(LB_ICON_PNG ${CMAKE_BINARY_DIR}/package/letterbloom.png)
file(GLOB LB_MASCOT_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/mascot/*.svg)
add_custom_command(OUTPUT ${LB_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/package/make_icon.py
          ${CMAKE_SOURCE_DIR}/data/art/mascot ${LB_ICON_SVG}
  COMMAND ${RSVG_CONVERT} -w 256 -h 256 ${LB_ICON_SVG} -o ${LB_ICON_PNG}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/package/make_icon.py ${LB_MASCOT_SVGS}
  COMMENT "Desktop icon"
  VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${LB_ICON_PNG})

install(TARGETS letterbloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The packaged data folder as the build made it (configuration, texts, content, atlases,
# fonts, sounds); the art's sources (art/, rasterised into atlases/) stay behind.
install(DIRECTORY ${LETTERBLOOM_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/letterbloom/data
  PATTERN "art" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/tools/package/letterbloom.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LB_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME letterbloom)
set(CPACK_PACKAGE_VENDOR "Letterbloom")
set(CPACK_PACKAGE_CONTACT "Letterbloom developers <letterbloom@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Word puzzle: build words from eight letters, level by level")
set(CPACK_PACKAGE_DESCRIPTION
    "Each level gives eight letters and a hidden list of words, each with a short description. Levels, word databases and texts in English, Spanish, Russian and Turkish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the library packages the binary needs, found by dpkg-shlibdeps
set(CPACK_STRIP_FILES ON)
include(CPack)
