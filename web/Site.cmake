# The browser build (emcmake): the game links as devour.js + devour.wasm + devour.data (assets and
# the font subset, preloaded), and the site around it is put together in ${CMAKE_BINARY_DIR}/site:
# the page, its script, the app manifest, the icons, the licences and the service worker.
set(DEVOUR_SITE ${CMAKE_BINARY_DIR}/site)
set(DEVOUR_WEB ${PROJECT_SOURCE_DIR}/web)
set(DEVOUR_WEB_DATA ${CMAKE_BINARY_DIR}/web-data)
set(DEVOUR_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "The full CJK font the browser build's subset is cut from")
set(DEVOUR_FONT_LICENCE /usr/share/doc/fonts-wqy-microhei/copyright CACHE FILEPATH
    "The font's copyright and licence file, shipped beside the subset")
# Debian's fonttools belongs to Debian's python.
find_program(DEVOUR_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The font, cut to the characters of the text tables and data plus GB2312 and Latin.
file(GLOB DEVOUR_TEXT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/game/data/TextCfg*.cpp
     ${PROJECT_SOURCE_DIR}/assets/Json/*.json)
set(DEVOUR_FONT_SUBSET ${DEVOUR_WEB_DATA}/fonts/devour-font.ttf)
add_custom_command(
  OUTPUT ${DEVOUR_FONT_SUBSET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEVOUR_WEB_DATA}/fonts
  COMMAND ${DEVOUR_FONTTOOLS_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/subset_font.py
          --font ${DEVOUR_FONT_SOURCE} --out ${DEVOUR_FONT_SUBSET} --text ${DEVOUR_TEXT_FILES}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/subset_font.py ${DEVOUR_FONT_SOURCE} ${DEVOUR_TEXT_FILES}
  COMMENT "Cutting the font for the browser build"
  VERBATIM)
add_custom_target(devour_web_font DEPENDS ${DEVOUR_FONT_SUBSET})
add_dependencies(devour devour_web_font)

target_link_options(devour PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -lidbfs.js
  # SDL's audio calls these from JavaScript; the toolchain drops them unless asked (the list is
  # in a file: its dollar signs would not survive make and the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${DEVOUR_WEB}/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  # SHELL: keeps each flag with its value (CMake folds repeated flags into one).
  "SHELL:--pre-js ${DEVOUR_WEB}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${DEVOUR_FONT_SUBSET}@/fonts/devour-font.ttf")
set_property(TARGET devour APPEND PROPERTY LINK_DEPENDS ${DEVOUR_WEB}/pre.js ${DEVOUR_FONT_SUBSET})

# The site: what the game linked, the page's own files, the licences; then the service worker
# with the list of it all and a cache name of the version and the files' hash.
set(DEVOUR_THIRD_PARTY ${PROJECT_SOURCE_DIR}/THIRD_PARTY.md)
add_custom_target(devour_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEVOUR_SITE}/icons ${DEVOUR_SITE}/licenses
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:devour>/devour.js $<TARGET_FILE_DIR:devour>/devour.wasm
          $<TARGET_FILE_DIR:devour>/devour.data ${DEVOUR_WEB}/page.js ${DEVOUR_WEB}/manifest.webmanifest ${DEVOUR_SITE}/
  COMMAND ${CMAKE_COMMAND} -E copy ${DEVOUR_WEB}/icons/devour-192.png ${DEVOUR_WEB}/icons/devour-512.png ${DEVOUR_SITE}/icons/
  COMMAND ${CMAKE_COMMAND} -E copy ${DEVOUR_FONT_LICENCE} ${DEVOUR_SITE}/licenses/wqy-microhei-copyright.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/Apache-2.0 ${DEVOUR_SITE}/licenses/Apache-2.0.txt
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSITE=${DEVOUR_SITE} -DWEB=${DEVOUR_WEB}
          -DTHIRD_PARTY=${DEVOUR_THIRD_PARTY} -P ${DEVOUR_WEB}/MakeSite.cmake
  DEPENDS devour ${DEVOUR_WEB}/page.js ${DEVOUR_WEB}/index.html.in ${DEVOUR_WEB}/sw.js.in ${DEVOUR_WEB}/MakeSite.cmake
  COMMENT "Putting the site together in ${DEVOUR_SITE}"
  VERBATIM)
