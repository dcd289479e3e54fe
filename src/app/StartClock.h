#pragma once

namespace app {

// The moment the program began, taken first thing in main() (the dynamic loader's couple of
// milliseconds come before it).
void markProcessStart();
// Milliseconds since markProcessStart().
double msSinceProcessStart();

}  // namespace app
