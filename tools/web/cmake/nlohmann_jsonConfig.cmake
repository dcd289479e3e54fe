# nlohmann-json for the browser build: Debian's header-only library, without the host's /usr/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../header-only")
set(nlohmann_json_FOUND TRUE)
