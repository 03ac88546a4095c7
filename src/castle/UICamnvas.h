#pragma once

#include "engine/core/Component.h"

namespace engine {
class SettingsStore;
class Text;
}  // namespace engine

// The coin balance and the level number, read from the settings store every frame.
class UICamnvas final : public engine::Component {
public:
    engine::Text* MoneyUI = nullptr;
    engine::Text* LevelUI = nullptr;

protected:
    // Before set-up: takes the settings store.
    void Inject(engine::Container& container) override;
    // Every frame: both labels.
    void Step() override;

private:
    engine::SettingsStore* _settings = nullptr;
};
