#pragma once

#include <functional>

#include "engine/Component.h"
#include "game/match/Logic.h"

namespace game {

// Starts matches straight away, without the front end: writes the mode (and level) into the
// record the way the mode chooser does, starts the match, and starts the next one when it ends.
// A tool for reviews, soak runs and benchmarks.
class MatchLoop final : public engine::Component {
  public:
    Logic* logic = nullptr;
    int mode = 1;
    int level = 1;
    int matches = -1;  // how many to play; -1: no end
    // Told about every finished match, before the next one starts.
    std::function<void(const MatchResult&)> onMatchEnd;

    void start() override;
    void lateUpdate() override;

    int finished() const { return mFinished; }
    bool done() const { return matches >= 0 && mFinished >= matches; }

  private:
    void begin();
    int mFinished = 0;
    int mSeenEnds = 0;
};

}  // namespace game
