# Installing the game where Debian puts games, and its Debian package.
#
#   cmake --install build [--prefix /usr]    installs into the prefix (DESTDIR works too)
#   cd build && cpack                        builds quarantide_<version>_<arch>.deb
#
# Layout under the prefix:
#   games/quarantide                         the executable (bin/quarantide links to it)
#   share/games/quarantide/                  assets/, TileMap.txt and maps/ (when there is one)
#   share/applications/quarantide.desktop    the desktop menu entry
#   share/metainfo/io.github.quarantide.Quarantide.metainfo.xml   what software centres show
#   share/icons/hicolor/NxN/apps/            the icon in several sizes
#   share/man/man6/quarantide.6.gz           the manual page
#   share/doc/quarantide/                    copyright and the font's licence
#
# The game finds its data folder from its executable's folder, so the relative path between
# the two is handed to the code here, from the one place that sets both.

set(QUARANTIDE_GAMES_DESTINATION games)
set(QUARANTIDE_DATA_DESTINATION share/games/quarantide)
file(RELATIVE_PATH quarantide_data_from_games "/${QUARANTIDE_GAMES_DESTINATION}" "/${QUARANTIDE_DATA_DESTINATION}")
set_property(SOURCE src/files/DataPath.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS QUARANTIDE_INSTALLED_DATA="${quarantide_data_from_games}")

install(TARGETS quarantide RUNTIME DESTINATION ${QUARANTIDE_GAMES_DESTINATION})
# Debian puts games/ on the path of players but not of root: a link in bin/ starts the game from
# any terminal.
file(CREATE_LINK ../${QUARANTIDE_GAMES_DESTINATION}/quarantide ${CMAKE_CURRENT_BINARY_DIR}/quarantide-link SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quarantide-link DESTINATION bin RENAME quarantide)

# The licence beside the font goes to the documentation folder instead.
install(DIRECTORY assets DESTINATION ${QUARANTIDE_DATA_DESTINATION} PATTERN "LICENSE-*" EXCLUDE)
install(FILES TileMap.txt DESTINATION ${QUARANTIDE_DATA_DESTINATION})
install(DIRECTORY maps DESTINATION ${QUARANTIDE_DATA_DESTINATION} OPTIONAL)

install(FILES packaging/quarantide.desktop DESTINATION share/applications)

# What software centres show of the game (AppStream), with the version filled in. The release
# date goes with the version in CMakeLists.txt: a new version gets the day it is released.
set(QUARANTIDE_RELEASE_DATE 2026-12-15)
configure_file(packaging/io.github.quarantide.Quarantide.metainfo.xml.in
    ${CMAKE_CURRENT_BINARY_DIR}/io.github.quarantide.Quarantide.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.github.quarantide.Quarantide.metainfo.xml DESTINATION share/metainfo)
file(GLOB quarantide_icon_sizes RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/*x*)
foreach(size IN LISTS quarantide_icon_sizes)
    install(FILES packaging/icons/${size}/quarantide.png DESTINATION share/icons/hicolor/${size}/apps)
endforeach()

# The manual page, with the version filled in and compressed as Debian wants (no time stamp in
# the archive, so that two builds give the same file).
configure_file(packaging/quarantide.6.in ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6.gz
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6 > ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6
    VERBATIM)
add_custom_target(quarantide_manpage ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6.gz DESTINATION share/man/man6)

install(FILES packaging/copyright assets/fonts/LICENSE-sansation.txt DESTINATION share/doc/quarantide)

# The Debian package. Its dependencies are the runtime libraries the executable links to, found
# with dpkg-shlibdeps on Debian 12 and named here so that the package never asks for the
# development packages the build needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarantide)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quarantide developers")
set(CPACK_PACKAGE_CONTACT "The Quarantide developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time strategy game: hold back a tide of zombies")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zombies hunt the humans on a tile map and bite them into zombies. Defend the humans\n"
    "with turrets, barricades and mines bought with gold, and jump back and forth along a\n"
    "timeline of snapshots of the whole world to undo what went wrong.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsfml-graphics2.5 (>= 2.5.1), libsfml-window2.5 (>= 2.5.1), libsfml-audio2.5 (>= 2.5.1), "
    "libsfml-system2.5 (>= 2.5.1), libopenal1, libx11-6, libgl1, libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)")
include(CPack)
