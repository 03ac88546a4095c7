/*
 * Listens to the train's distance event and writes each value it carries as text, in metres or
 * kilometres.
 */
#include "train/UI/Displays/DistanceDisplay.h"

#include "engine/core/Container.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "train/Train/Train.h"

namespace Scripts::UI::Displays {

void DistanceDisplay::Inject(engine::Container& container) {
    _train = &container.Resolve<Train::Train>();
}

void DistanceDisplay::Started() {
    _train->DistanceChanged.Subscribe(*this, [this](float value) { Display(value); });
}

void DistanceDisplay::Display(float value) {
    links.distanceText->SetText(DistanceText(value));
}

std::string DistanceDisplay::DistanceText(float value) {
    // Exactly 1000 still shows in metres, as 1000m; 1500 is over the limit and becomes 1.5km.
    if (value > 1000.0f) {
        // The double quotient: 1050 m is 1.05 km, which as a float would round down.
        const double kilometres = static_cast<double>(value) / 1000.0;
        return engine::Format::F1(kilometres) + "km";
    }
    return engine::Format::F0(value) + "m";
}

}  // namespace Scripts::UI::Displays
