#include "engine/ui/UiEventSystem.h"

namespace engine {

void UiEventSystem::HandlePointer(const Input&) { (void)_scene; }

}  // namespace engine
