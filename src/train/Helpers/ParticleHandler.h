#pragma once

#include "train/Helpers/PoolElement.h"

namespace Scripts::Helpers {

// A pooled effect that also goes back as soon as its particle system stops.
class ParticleHandler final : public PoolElement {
public:
    using PoolElement::PoolElement;

protected:
    void Created() override;
};

}  // namespace Scripts::Helpers
