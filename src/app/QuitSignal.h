#pragma once

namespace app {

// SIGINT and SIGTERM end a run as its normal quit does: the frame under way finishes, nothing
// extra is saved, the store is closed. Installed once at the start of main.
void installQuitSignals();
// True once either signal has arrived.
bool quitSignalled();

}  // namespace app
