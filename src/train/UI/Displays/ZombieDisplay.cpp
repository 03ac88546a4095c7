/*
 * Prints a count and switches the whole object off at zero; a later nonzero count switches it back
 * on.
 */
#include "train/UI/Displays/ZombieDisplay.h"

#include "engine/ui/Text.h"

#include <string>

namespace Scripts::UI::Displays {

void ZombieDisplay::UpdateCount(std::int32_t count) {
    GetObject().SetActive(count != 0);
    _countText.SetText(std::to_string(count));
}

}  // namespace Scripts::UI::Displays
