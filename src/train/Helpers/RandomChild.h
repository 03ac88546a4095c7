#pragma once

#include "engine/core/Component.h"

namespace Scripts::Helpers {

// Shows one child drawn at random and hides the others, once, when the object is created.
class RandomChild final : public engine::Component {
protected:
    void Created() override;
};

}  // namespace Scripts::Helpers
