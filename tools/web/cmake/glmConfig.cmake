# glm for the browser build: Debian's header-only library, without the host's /usr/include.
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../header-only")
set(glm_FOUND TRUE)
