#pragma once

#include "engine/core/Component.h"

namespace engine {
class WorldText;
}

namespace Scripts::authoring {

// The motion of a floating number: every time it is taken it rises and fades out over its
// life, starting opaque where it was put.
class RisingLabel final : public engine::Component {
public:
    struct Settings {
        float rise = 1.0f;  // world units over the life
        float lifeTime = 1.0f;
    };

    RisingLabel(const Settings& settings, engine::WorldText& label)
        : settings(settings), _label(label) {}

    const Settings settings;

protected:
    void Activated() override;

private:
    engine::WorldText& _label;
};

}  // namespace Scripts::authoring
