# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the game where Debian puts games; debian/rules builds the Debian package with these
# rules too.
#
#   cmake --install build [--prefix /usr]    installs into the prefix (DESTDIR works too)
#
# A distribution that packages the Lato font gives its file with
#   -DQUARANTIDE_SYSTEM_FONT=/usr/share/fonts/truetype/lato/Lato-Regular.ttf
# and the data folder holds a link to it under the game's own font name instead of the copy in
# assets/fonts/ (whose licence then stays out of the documentation folder too).
#
# Layout under the prefix:
#   games/quarantide                         the executable (bin/quarantide links to it, but for
#                                            Debian's package)
#   share/games/quarantide/                  assets/, TileMap.txt and maps/ (when there is one)
#   share/applications/quarantide.desktop    the desktop menu entry
#   share/metainfo/io.github.quarantide.Quarantide.metainfo.xml   what software centres show
#   share/icons/hicolor/NxN/apps/            the icon in several sizes
#   share/man/man6/quarantide.6.gz           the manual page
#   share/doc/quarantide/                    copyright (and the font's licence, with the copy)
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
# any terminal. Debian's own package keeps to games/ alone, as its policy for games asks
# (-DQUARANTIDE_BIN_LINK=OFF).
option(QUARANTIDE_BIN_LINK "Install a link to the game in bin/ beside the one in games/" ON)
if(QUARANTIDE_BIN_LINK)
    file(CREATE_LINK ../${QUARANTIDE_GAMES_DESTINATION}/quarantide ${CMAKE_CURRENT_BINARY_DIR}/quarantide-link SYMBOLIC)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quarantide-link DESTINATION bin RENAME quarantide)
endif()

set(QUARANTIDE_SYSTEM_FONT "" CACHE FILEPATH
    "A font file of the system to link the game's font to, instead of installing the copy in assets/fonts/")

# The licence beside the font goes to the documentation folder instead.
if(QUARANTIDE_SYSTEM_FONT)
    install(DIRECTORY assets DESTINATION ${QUARANTIDE_DATA_DESTINATION} PATTERN "LICENSE-*" EXCLUDE
        PATTERN "sansation.ttf" EXCLUDE)
    # A relative link, as Debian wants between two folders of /usr.
    file(RELATIVE_PATH quarantide_font_link "${CMAKE_INSTALL_PREFIX}/${QUARANTIDE_DATA_DESTINATION}/assets/fonts"
        "${QUARANTIDE_SYSTEM_FONT}")
    file(CREATE_LINK ${quarantide_font_link} ${CMAKE_CURRENT_BINARY_DIR}/quarantide-font-link SYMBOLIC)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quarantide-font-link DESTINATION ${QUARANTIDE_DATA_DESTINATION}/assets/fonts
        RENAME sansation.ttf)
else()
    install(DIRECTORY assets DESTINATION ${QUARANTIDE_DATA_DESTINATION} PATTERN "LICENSE-*" EXCLUDE)
    install(FILES assets/fonts/LICENSE-sansation.txt DESTINATION share/doc/quarantide)
endif()
install(FILES TileMap.txt DESTINATION ${QUARANTIDE_DATA_DESTINATION})
install(DIRECTORY maps DESTINATION ${QUARANTIDE_DATA_DESTINATION} OPTIONAL)

install(FILES packaging/quarantide.desktop DESTINATION share/applications)

# What software centres show of the game (AppStream), with the identity filled in from
# CMakeLists.txt and the releases from debian/changelog.
include(cmake/Releases.cmake)
string(REGEX REPLACE " *<.*$" "" QUARANTIDE_DEVELOPER "${QUARANTIDE_CONTACT}")
string(REGEX REPLACE "^.*<(.*)>$" "\\1" QUARANTIDE_CONTACT_ADDRESS "${QUARANTIDE_CONTACT}")
configure_file(packaging/io.github.quarantide.Quarantide.metainfo.xml.in
    ${CMAKE_CURRENT_BINARY_DIR}/io.github.quarantide.Quarantide.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.github.quarantide.Quarantide.metainfo.xml DESTINATION share/metainfo)
file(GLOB quarantide_icon_sizes RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/*x*)
foreach(size IN LISTS quarantide_icon_sizes)
    install(FILES packaging/icons/${size}/quarantide.png DESTINATION share/icons/hicolor/${size}/apps)
endforeach()

# The manual page, with the identity and the release's day filled in, and compressed as Debian
# wants (no time stamp in the archive, so that two builds give the same file).
configure_file(packaging/quarantide.6.in ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6.gz
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6 > ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6
    VERBATIM)
add_custom_target(quarantide_manpage ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quarantide.6.gz DESTINATION share/man/man6)

install(FILES debian/copyright DESTINATION share/doc/quarantide)
