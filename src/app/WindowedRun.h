#pragma once

#include "app/CommandLine.h"

namespace app {

// Opens the game window and runs the frame loop at the target frame rate until the window closes
// (or --frames, or --screenshot after its frame). Returns the process exit code: a missing font,
// window or OpenGL 3.3 context gives one message on stderr and 1.
int runWindowed(const Options& options);

}  // namespace app
