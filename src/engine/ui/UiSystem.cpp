#include "engine/ui/UiSystem.h"

namespace engine {

void UiSystem::processInput() {}

}  // namespace engine
