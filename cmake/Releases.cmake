# SPDX-License-Identifier: GPL-3.0-or-later
# The game's release notes have one home, debian/changelog: its entries, newest first, become the
# <releases> of the AppStream metainfo here, so that software centres and the package tell the
# same history. Sets
#   QUARANTIDE_RELEASES_XML    the metainfo's <release> elements, indented for it
#   QUARANTIDE_RELEASE_DATE    the newest release's day, YYYY-MM-DD (the manual page's date)
# and stops the configuration when the newest entry is not the project's version.
#
# An entry of the changelog, as Debian writes it:
#   quarantide (1.2.0) unstable; urgency=medium
#
#     * One note, which may go on
#       over further lines.
#
#    -- Name <address>  Mon, 04 Jan 2027 08:00:00 +0000

set(quarantide_changelog ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quarantide_changelog})
# Read with the characters that CMake's lists take for their own (; [ ]) held as control
# characters, then cut into lines; a note gets them back when it becomes XML.
string(ASCII 1 quarantide_semicolon)
string(ASCII 2 quarantide_open_bracket)
string(ASCII 3 quarantide_close_bracket)
file(READ ${quarantide_changelog} quarantide_changelog_text)
string(REPLACE ";" "${quarantide_semicolon}" quarantide_changelog_text "${quarantide_changelog_text}")
string(REPLACE "[" "${quarantide_open_bracket}" quarantide_changelog_text "${quarantide_changelog_text}")
string(REPLACE "]" "${quarantide_close_bracket}" quarantide_changelog_text "${quarantide_changelog_text}")
string(REPLACE "\n" ";" quarantide_changelog_lines "${quarantide_changelog_text}")

# A note as the text of an XML element.
function(quarantide_note_xml note out)
    string(REPLACE "&" "&amp;" note "${note}")
    string(REPLACE "<" "&lt;" note "${note}")
    string(REPLACE ">" "&gt;" note "${note}")
    string(REPLACE "${quarantide_semicolon}" ";" note "${note}")
    string(REPLACE "${quarantide_open_bracket}" "[" note "${note}")
    string(REPLACE "${quarantide_close_bracket}" "]" note "${note}")
    set(${out} "${note}" PARENT_SCOPE)
endfunction()

set(quarantide_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

set(QUARANTIDE_RELEASES_XML "")
set(QUARANTIDE_RELEASE_DATE "")
set(quarantide_version "")
set(quarantide_notes "")
set(quarantide_note "")
foreach(line IN LISTS quarantide_changelog_lines)
    if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\) ")
        # A new entry; a Debian revision after the last hyphen is not the game's version.
        string(REGEX REPLACE "-[^-]*$" "" quarantide_version "${CMAKE_MATCH_1}")
        set(quarantide_notes "")
        set(quarantide_note "")
    elseif(line MATCHES "^  \\* (.*)$")
        if(NOT quarantide_note STREQUAL "")
            list(APPEND quarantide_notes "${quarantide_note}")
        endif()
        set(quarantide_note "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +([^ ].*)$")
        string(APPEND quarantide_note " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        if(NOT quarantide_note STREQUAL "")
            list(APPEND quarantide_notes "${quarantide_note}")
        endif()
        list(FIND quarantide_months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1")
        if(month LESS 10)
            set(month "0${month}")
        endif()
        set(date "${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}")
        if(QUARANTIDE_RELEASE_DATE STREQUAL "")
            set(QUARANTIDE_RELEASE_DATE ${date})
            if(NOT quarantide_version STREQUAL PROJECT_VERSION)
                message(FATAL_ERROR "debian/changelog's newest entry is version ${quarantide_version}, "
                    "the project's version is ${PROJECT_VERSION}: give the new version its notes there")
            endif()
        endif()
        string(APPEND QUARANTIDE_RELEASES_XML
            "    <release version=\"${quarantide_version}\" date=\"${date}\">\n"
            "      <description>\n"
            "        <ul>\n")
        foreach(note IN LISTS quarantide_notes)
            quarantide_note_xml("${note}" note)
            string(APPEND QUARANTIDE_RELEASES_XML "          <li>${note}</li>\n")
        endforeach()
        string(APPEND QUARANTIDE_RELEASES_XML
            "        </ul>\n"
            "      </description>\n"
            "    </release>\n")
        set(quarantide_notes "")
        set(quarantide_note "")
    endif()
endforeach()
if(QUARANTIDE_RELEASE_DATE STREQUAL "")
    message(FATAL_ERROR "debian/changelog holds no entry with notes and a signed-off line")
endif()
string(REGEX REPLACE "\n$" "" QUARANTIDE_RELEASES_XML "${QUARANTIDE_RELEASES_XML}")
