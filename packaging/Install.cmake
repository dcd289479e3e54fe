# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it.
# The program finds its assets from its own folder (DEVOUR_INSTALLED_ASSETS), so the tree can
# be installed under any prefix.

install(TARGETS devour RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/devour/assets)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/devour.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon in each size of the hicolor theme (tools/gen_icon.py paints them).
file(GLOB DEVOUR_ICON_SIZES RELATIVE ${CMAKE_CURRENT_LIST_DIR}/icons ${CMAKE_CURRENT_LIST_DIR}/icons/*x*)
foreach(size IN LISTS DEVOUR_ICON_SIZES)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${size}/devour.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(CPACK_PACKAGE_NAME devour)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Devour developers")
set(CPACK_PACKAGE_CONTACT "Devour developers <devour@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D arcade game: steer a hole and swallow the city")
set(CPACK_PACKAGE_DESCRIPTION
    "You steer a hole across a small map seen from above; whatever fits falls in, the hole grows, and bot holes race you for the biggest appetite. Three modes, a front end of menus, skins, upgrades and a daily sign-in.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY devour)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What the program opens at run time: the CJK font its texts need and the GL drivers. The shared
# libraries it links come from dpkg-shlibdeps (with their versions) when it is there, else from
# this list of Debian 12's names.
set(DEVOUR_RUNTIME_DEPENDS "fonts-wqy-microhei, libgl1, libgl1-mesa-dri")
find_program(DEVOUR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DEVOUR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${DEVOUR_RUNTIME_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libepoxy0, libsqlite3-0, libstb0, ${DEVOUR_RUNTIME_DEPENDS}")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme")
include(CPack)
