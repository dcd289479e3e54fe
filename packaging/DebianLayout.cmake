# CPack runs this on its staging tree after the install and before it builds the Debian
# package: it makes the tree what Debian's policy asks of a game, while a plain install keeps
# the usual layout. The program moves from bin/ to games/ (its assets stay one folder up, so
# the path it finds them by is the same), the menu entry starts it there, the manual page and
# long documents are compressed, and the copyright file and changelog are added.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/${CPACK_DEVOUR_BINDIR}/devour")
  message(FATAL_ERROR "Debian layout: no program at ${root}/${CPACK_DEVOUR_BINDIR}/devour")
endif()
if(NOT CPACK_DEVOUR_GZIP)
  message(FATAL_ERROR "Debian layout: gzip is needed to compress the documents")
endif()

function(gzip_file path)
  # -n leaves the name and time out, so the same files give the same package.
  execute_process(COMMAND "${CPACK_DEVOUR_GZIP}" -9nf "${path}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Debian layout: gzip failed on ${path}")
  endif()
endfunction()

if(NOT CPACK_DEVOUR_BINDIR STREQUAL "games")
  if(CPACK_DEVOUR_BINDIR MATCHES "/")
    message(FATAL_ERROR "Debian layout: the program's folder '${CPACK_DEVOUR_BINDIR}' is not one "
                        "level under the prefix, so games/ would not find the assets the same way")
  endif()
  file(MAKE_DIRECTORY "${root}/games")
  file(RENAME "${root}/${CPACK_DEVOUR_BINDIR}/devour" "${root}/games/devour")
  file(GLOB left "${root}/${CPACK_DEVOUR_BINDIR}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${root}/${CPACK_DEVOUR_BINDIR}")
  endif()
endif()
set(program "${CPACK_PACKAGING_INSTALL_PREFIX}/games/devour")

# Debian keeps no notes from the compiler in its binaries (dh_strip removes them too).
if(CPACK_STRIP_FILES AND CPACK_DEVOUR_OBJCOPY)
  execute_process(COMMAND "${CPACK_DEVOUR_OBJCOPY}" --remove-section=.comment --remove-section=.note
                          "${root}/games/devour" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Debian layout: objcopy failed on the program")
  endif()
endif()

set(desktop "${root}/${CPACK_DEVOUR_DATADIR}/applications/devour.desktop")
file(READ "${desktop}" entry)
string(REGEX REPLACE "\nExec=devour\n" "\nExec=${program}\n" changed "${entry}")
if(changed STREQUAL entry)
  message(FATAL_ERROR "Debian layout: ${desktop} has no 'Exec=devour' line to point at ${program}")
endif()
file(WRITE "${desktop}" "${changed}")

set(man "${root}/${CPACK_DEVOUR_MANDIR}/man6/devour.6")
if(EXISTS "${man}")
  gzip_file("${man}")
endif()

set(doc "${root}/${CPACK_DEVOUR_DATADIR}/doc/devour")
# The copyright file holds the licence and changelog.gz the changelog.
file(REMOVE "${doc}/LICENSE" "${doc}/CHANGELOG.md")
file(COPY "${CPACK_DEVOUR_DEBIAN_DIR}/copyright" "${CPACK_DEVOUR_DEBIAN_DIR}/changelog"
     DESTINATION "${doc}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
gzip_file("${doc}/changelog")
gzip_file("${doc}/THIRD_PARTY.md")
