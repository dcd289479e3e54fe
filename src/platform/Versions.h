#pragma once

#include <string>

namespace platform {

// The versions of the libraries the desktop back end was built and linked against.
std::string libraryVersions();

}  // namespace platform
