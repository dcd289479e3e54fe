#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the frame loop with no window, GL or audio, at the fixed frame time, as fast as it can,
// and prints one JSON line with what it did. Returns the process exit code.
int runHeadless(const Options& options);

}  // namespace app
