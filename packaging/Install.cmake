# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it.
# The program finds its assets from its own folder (DEVOUR_INSTALLED_ASSETS), so the tree can
# be installed under any prefix.

include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
devour_read_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                                                                ${PROJECT_SOURCE_DIR}/LICENSE)
list(GET DEVOUR_RELEASES 0 DEVOUR_NEWEST_RELEASE)
if(NOT DEVOUR_NEWEST_RELEASE STREQUAL PROJECT_VERSION)
  message(WARNING "CHANGELOG.md's newest release is ${DEVOUR_NEWEST_RELEASE}, the project's "
                  "version ${PROJECT_VERSION}: give the version its entry")
endif()
# The release's date stands on the manual page, so a rebuild makes the same page.
set(DEVOUR_RELEASE_DATE "${DEVOUR_RELEASE_${DEVOUR_NEWEST_RELEASE}_DATE}")

# Where the project lives and who answers for the package. It has no public address yet: the
# reserved .invalid domain says so plainly; a distributor sets their own.
set(DEVOUR_PACKAGE_CONTACT "Devour developers <maintainers@devour.invalid>" CACHE STRING
    "Maintainer of the Debian package, 'Name <address>'")
set(DEVOUR_SCREENSHOTS_URL "https://devour.invalid/screens" CACHE STRING
    "Web address of the folder that serves docs/screens/ (the AppStream screenshots)")
set(DEVOUR_APPSTREAM_ID "invalid.devour.Devour")

install(TARGETS devour RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/devour/assets)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/devour.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon in each size of the hicolor theme (tools/gen_icon.py paints them).
file(GLOB DEVOUR_ICON_SIZES RELATIVE ${CMAKE_CURRENT_LIST_DIR}/icons ${CMAKE_CURRENT_LIST_DIR}/icons/*x*)
foreach(size IN LISTS DEVOUR_ICON_SIZES)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${size}/devour.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD_PARTY.md
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/devour)

# The software centre's entry, its release list read from CHANGELOG.md.
devour_appstream_releases(DEVOUR_APPSTREAM_RELEASES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/devour.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/devour.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/devour.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${DEVOUR_APPSTREAM_ID}.metainfo.xml)

# The manual page is written from the built program's --help, so the two never differ. A
# cross build cannot run its program here and has no manual page.
if(NOT CMAKE_CROSSCOMPILING)
  set(DEVOUR_MANPAGE ${PROJECT_BINARY_DIR}/packaging/devour.6)
  add_custom_command(OUTPUT ${DEVOUR_MANPAGE}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:devour> -DOUTPUT=${DEVOUR_MANPAGE}
            -DVERSION=${PROJECT_VERSION} -DDATE=${DEVOUR_RELEASE_DATE}
            -P ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
    DEPENDS devour ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
    COMMENT "Writing the manual page devour.6 from devour --help"
    VERBATIM)
  add_custom_target(devour_manpage ALL DEPENDS ${DEVOUR_MANPAGE})
  install(FILES ${DEVOUR_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(CPACK_PACKAGE_NAME devour)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Devour developers")
set(CPACK_PACKAGE_CONTACT "${DEVOUR_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D arcade game: steer a hole and swallow the city")
set(CPACK_PACKAGE_DESCRIPTION
    "You steer a hole across a small map seen from above; whatever fits falls in,
the hole grows, and bot holes race you for the biggest appetite.

Three modes: a ten-hole race on a city, clearing the city alone, and 24
levels on plant fields. Between matches come a daily sign-in, speed and score
upgrades bought with diamonds, and 35 skins to collect. Chinese and English;
touch, mouse, keyboard or gamepad.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY devour)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What the program opens at run time: the CJK font its texts need and the GL drivers. The shared
# libraries it links come from dpkg-shlibdeps (with their versions) when it is there, and
# CPack's `file` that picks the programs for it, else from this list of Debian 12's names.
set(DEVOUR_RUNTIME_DEPENDS "fonts-wqy-microhei, fonts-symbola, libgl1, libgl1-mesa-dri")
find_program(DEVOUR_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(DEVOUR_FILE file)
if(DEVOUR_DPKG_SHLIBDEPS AND DEVOUR_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${DEVOUR_RUNTIME_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libepoxy0, libsqlite3-0, libstb0, ${DEVOUR_RUNTIME_DEPENDS}")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme")

# What Debian's policy asks of the package beyond the install tree (packaging/DebianLayout.cmake
# applies it to CPack's staging tree): the program in /usr/games, compressed manual page and
# documents, the machine-readable copyright file and the changelog.
devour_write_debian_changelog(${PROJECT_BINARY_DIR}/packaging/debian/changelog devour
                              "${DEVOUR_PACKAGE_CONTACT}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE DEVOUR_LICENSE_TEXT)
if(NOT DEVOUR_LICENSE_TEXT MATCHES "\nCopyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) YEAR HOLDER' line")
endif()
set(DEVOUR_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" DEVOUR_LICENSE_TEXT "${DEVOUR_LICENSE_TEXT}")
string(REGEX REPLACE "\n+$" "" DEVOUR_LICENSE_TEXT "${DEVOUR_LICENSE_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" DEVOUR_LICENSE_TEXT "${DEVOUR_LICENSE_TEXT}")
string(REGEX REPLACE "\n" "\n " DEVOUR_LICENSE_TEXT " ${DEVOUR_LICENSE_TEXT}")
file(WRITE ${PROJECT_BINARY_DIR}/packaging/debian/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Devour
Upstream-Contact: ${DEVOUR_PACKAGE_CONTACT}
Comment: The program links SDL2, SDL2_ttf, SDL2_mixer, libepoxy, SQLite and stb
 from their Debian packages and compiles in the header-only glm and nlohmann/json
 (both Expat); THIRD_PARTY.md.gz beside this file lists them with their notices.

Files: *
Copyright: ${DEVOUR_COPYRIGHT}
License: Expat

License: Expat
${DEVOUR_LICENSE_TEXT}
")
find_program(DEVOUR_GZIP gzip)
set(CPACK_DEVOUR_DEBIAN_DIR ${PROJECT_BINARY_DIR}/packaging/debian)
set(CPACK_DEVOUR_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_DEVOUR_DATADIR ${CMAKE_INSTALL_DATADIR})
set(CPACK_DEVOUR_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_DEVOUR_GZIP ${DEVOUR_GZIP})
set(CPACK_DEVOUR_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)
include(CPack)
