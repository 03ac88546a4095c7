/*
 * Redraws the health text and bar from the train's current values whenever the train raises
 * HpChanged. Created uses the train pointer at once, so Inject has to run before it.
 */
#include "train/UI/Displays/HpDisplay.h"

#include "engine/core/Container.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "train/Train/Train.h"

namespace Scripts::UI::Displays {

void HpDisplay::Inject(engine::Container& container) {
    _train = &container.Resolve<Train::Train>();
}

void HpDisplay::Created() {
    _train->HpChanged.Subscribe(*this, [this] { Display(); });
}

void HpDisplay::Display() {
    const float current = _train->CurrentHealth();
    const float max = _train->MaxHealth();
    links.hpText->SetText(engine::Format::General(current) + "/" + engine::Format::General(max));
    // The slider gets a share, not points: 30 of 120 health gives 0.25.
    links.slider->SetValue(current / max);
}

}  // namespace Scripts::UI::Displays
