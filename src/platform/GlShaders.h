#pragma once

#include <string>

namespace platform {

// The renderer's shader sources: the mesh pair (built with TEXTURED, NEAR_CUT and FLAT_LIT as
// needed, the version line put in front by the caller) and the 2D layer's pair.
extern const char* const kMeshVs;
extern const char* const kMeshFs;
extern const char* const kUiVs;
extern const char* const kUiFs;

// Compiles both stages for this build's shading language and links them; 0 with error when
// either stage or the link fails.
unsigned linkProgram(const std::string& vs, const std::string& fs, std::string& error);

}  // namespace platform
