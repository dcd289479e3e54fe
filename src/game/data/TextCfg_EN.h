#pragma once

#include "game/data/TextCfg.h"

namespace game {

// The English table: the same keys as the Chinese one.
class TextCfg_EN final {
  public:
    static const TextCfg& getInstance();
};

}  // namespace game
