/*
 * Swings a slider back and forth once the level is won or lost, and maps its value to a multiplier
 * zone. Each slider change recomputes the zone, and OnValueChanged is raised only when it differs
 * from the last one reported. StopPointer ends the swing, after which GetMultiplayer reads the
 * zone under the resting pointer.
 */
#include "train/UI/Displays/MultiplierBar.h"

#include "engine/core/Container.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "train/Game_States/GameStateManager.h"

#include <algorithm>
#include <cassert>

namespace Scripts::UI::Displays {

MultiplierBar::MultiplierBar(const Settings& settings, Links links)
    : settings(settings), links(std::move(links)) {
    // The parameter has been moved from by now, so the body must read the member through this->.
    assert(!this->links.multipliers.empty());
    for (const TextInt& zone : this->links.multipliers)
        if (zone.text) zone.text->SetText(ZoneLabel(zone.value));
}

std::string MultiplierBar::ZoneLabel(float value) {
    return engine::Format::General(value) + "x";
}

void MultiplierBar::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
}

void MultiplierBar::Started() {
    _gameStateManager->Fail.Subscribe(*this, [this] { MovePointer(); });
    _gameStateManager->Victory.Subscribe(*this, [this] { MovePointer(); });
    links.slider->ValueChanged.Subscribe(*this, [this](float) { SliderValueChanged(); });
}

void MultiplierBar::MovePointer() {
    engine::Slider& slider = *links.slider;
    engine::Tween& swing = Tweens().To<float>(
        Life(), [&slider] { return slider.Value(); }, [&slider](float v) { slider.SetValue(v); },
        1.0f, settings.oneSideDuration);
    swing.SetEase(settings.ease).SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo);
    _tween = engine::Handle<engine::Tween>(swing);
}

void MultiplierBar::StopPointer() {
    if (engine::Tween* running = _tween.Get()) running->Kill();
}

std::int32_t MultiplierBar::CurrentIndex() const {
    const auto n = static_cast<float>(links.multipliers.size());
    // Truncation picks the zone: with 5 zones, 0.5 gives 2.5 and so index 2. A value of 1 would
    // give 5, one past the end, and the cap holds it at 4.
    return static_cast<std::int32_t>(std::min(links.slider->Value() * n, n - 1.0f));
}

float MultiplierBar::GetMultiplayer() const {
    return links.multipliers[static_cast<size_t>(CurrentIndex())].value;
}

void MultiplierBar::SliderValueChanged() {
    const std::int32_t index = CurrentIndex();
    // The stored index starts at -1, so the first change is reported even in zone 0.
    if (index == _previousIndex) return;
    _previousIndex = index;
    OnValueChanged.Raise();
}

}  // namespace Scripts::UI::Displays
