# Installing the game as a desktop game: the program, its texts, a menu
# entry, icons, AppStream metadata, the manual page and the licence; and the
# Debian package built from that tree (cpack -G DEB).
include(GNUInstallDirs)

set(BT_APP_ID "org.blufftable.BluffTable")
set(BT_DIST_DIR "${CMAKE_BINARY_DIR}/dist")
set(BT_ICON_SIZES 48 64 128 256 512)
set(BT_LANGUAGE_TABLE "${CMAKE_SOURCE_DIR}/assets/language/yy.txt")

# The icons are drawn by the game's own art code and the menu texts come
# from its language table, so both are made at build time by a small tool.
add_executable(bluff-table-dist dist/DistFiles.cpp dist/TranslatedTemplate.cpp)
target_link_libraries(bluff-table-dist PRIVATE bt_generate bt_language bt_headless)

set(BT_DIST_FILES)
foreach(size ${BT_ICON_SIZES})
  set(icon "${BT_DIST_DIR}/icons/${size}x${size}/${BT_APP_ID}.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BT_DIST_DIR}/icons/${size}x${size}"
    COMMAND bluff-table-dist icon ${size} "${icon}"
    DEPENDS bluff-table-dist VERBATIM)
  list(APPEND BT_DIST_FILES "${icon}")
endforeach()

configure_file(dist/${BT_APP_ID}.metainfo.xml.in "${BT_DIST_DIR}/${BT_APP_ID}.metainfo.xml.in" @ONLY)
foreach(template "${CMAKE_SOURCE_DIR}/dist/${BT_APP_ID}.desktop.in" "${BT_DIST_DIR}/${BT_APP_ID}.metainfo.xml.in")
  get_filename_component(name "${template}" NAME_WLE)
  add_custom_command(OUTPUT "${BT_DIST_DIR}/${name}"
    COMMAND bluff-table-dist translate "${BT_LANGUAGE_TABLE}" "${template}" "${BT_DIST_DIR}/${name}"
    DEPENDS bluff-table-dist "${template}" "${BT_LANGUAGE_TABLE}" VERBATIM)
  list(APPEND BT_DIST_FILES "${BT_DIST_DIR}/${name}")
endforeach()

# Manual page and changelog, compressed without a time stamp (reproducible).
configure_file(dist/debian/changelog.in "${BT_DIST_DIR}/changelog" @ONLY)
foreach(source "${CMAKE_SOURCE_DIR}/dist/bluff-table.6" "${BT_DIST_DIR}/changelog")
  get_filename_component(name "${source}" NAME)
  add_custom_command(OUTPUT "${BT_DIST_DIR}/${name}.gz"
    COMMAND gzip -9 -n -c "${source}" > "${BT_DIST_DIR}/${name}.gz"
    DEPENDS "${source}")
  list(APPEND BT_DIST_FILES "${BT_DIST_DIR}/${name}.gz")
endforeach()
add_custom_target(bt_dist_files ALL DEPENDS ${BT_DIST_FILES})

install(TARGETS bluff-table RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The texts the game reads; the art is drawn by code, which stays behind.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bluff-table
  PATTERN generate EXCLUDE PATTERN CMakeLists.txt EXCLUDE PATTERN "*.cpp" EXCLUDE PATTERN "*.h" EXCLUDE)
install(FILES "${BT_DIST_DIR}/${BT_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${BT_DIST_DIR}/${BT_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${BT_ICON_SIZES})
  install(FILES "${BT_DIST_DIR}/icons/${size}x${size}/${BT_APP_ID}.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${BT_DIST_DIR}/bluff-table.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/debian/copyright "${BT_DIST_DIR}/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bluff-table)

# The Debian package. Dependencies come from the program's shared libraries;
# the fonts are found through fontconfig at run time.
set(CPACK_PACKAGE_NAME bluff-table)
set(CPACK_PACKAGE_VENDOR "The Bluff Table developers")
set(CPACK_PACKAGE_CONTACT "The Bluff Table developers <developers@blufftable.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bluffing card game against two computer players")
set(CPACK_PACKAGE_DESCRIPTION "One player against two computer opponents at a table of three. Lay one to
three cards face down and declare their rank; the next player follows under
the same rank or calls the bluff. A check turns the latest play over, and the
liar takes the whole pile. Sixteen languages, avatars and card backs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://blufftable.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Debian keeps the programs of games in /usr/games (beside /usr/share, so the
# assets are found the same way).
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/DebianGamesDir.cmake")
set(CPACK_GENERATOR DEB)
include(CPack)

if(BT_BUILD_TESTS)
  # The manual page test holds the page to the usage text.
  target_compile_definitions(test_automation PRIVATE BT_MANUAL_PAGE="${CMAKE_SOURCE_DIR}/dist/bluff-table.6")
  # Both install the built tree, so they run after the build, one at a time.
  add_test(NAME install.RunsFromAMovedPrefix
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/dist/InstallTest.sh" "${CMAKE_BINARY_DIR}" "${PROJECT_VERSION}")
  add_test(NAME install.DebianPackage COMMAND bash "${CMAKE_SOURCE_DIR}/tests/dist/PackageTest.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(install.RunsFromAMovedPrefix install.DebianPackage PROPERTIES RESOURCE_LOCK install_tree TIMEOUT 600)
endif()
