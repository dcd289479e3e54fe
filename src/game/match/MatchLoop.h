#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "game/match/Logic.h"

namespace game {

// Starts matches straight away, without the menus: writes the mode (and level) into the record
// the way the mode chooser does and starts the match. After a match its screens run as usual
// (the result, the gift); once they are closed, the loop starts the next match if it is told to
// go on. A tool for reviews, soak runs and benchmarks.
class MatchLoop final : public engine::Component {
  public:
    Logic* logic = nullptr;
    int mode = 1;
    int level = 1;
    int matches = -1;  // how many to play; -1: no end
    // Start the next match once the screens of the last one are closed; otherwise the player
    // is left on the menu they led back to.
    bool goOn = true;
    // The screens of a match's end: the next match waits until none of them is shown.
    std::vector<engine::GameObject*> endScreens;
    // Told about every finished match as it ends (its results are in the record by then).
    std::function<void(const MatchResult&)> onMatchEnd;

    void start() override;
    void lateUpdate() override;

    int finished() const { return mFinished; }
    // Every match asked for has ended and its screens are closed.
    bool done() const { return matches >= 0 && mFinished >= matches && !mWaiting; }

  private:
    void begin();
    bool endScreensShown() const;
    int mFinished = 0;
    int mSeenEnds = 0;
    bool mWaiting = false;
};

}  // namespace game
