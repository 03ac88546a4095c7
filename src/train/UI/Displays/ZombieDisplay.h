#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Text;
}

namespace Scripts::UI::Displays {

// One counter of a zombie panel: hidden while its count is 0.
class ZombieDisplay final : public engine::Component {
public:
    explicit ZombieDisplay(engine::Text& countText) : _countText(countText) {}

    void UpdateCount(std::int32_t count);

private:
    engine::Text& _countText;
};

}  // namespace Scripts::UI::Displays
