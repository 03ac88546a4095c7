#pragma once

#include "engine/anim/StateId.h"
#include "engine/core/Component.h"
#include "train/Units/UnitState.h"

namespace engine {
class Animator;
}

namespace Scripts::Units {

// Plays a zombie's animator state for its unit state.
class ZombieAnimationManager final : public engine::Component {
public:
    static constexpr float TransitionDuration = 0.3f;  // of the current clip's length

    explicit ZombieAnimationManager(engine::Animator& animator) : _animator(animator) {}

    // Throws std::out_of_range naming "state" for a value outside UnitState.
    void SetAnimation(UnitState state);
    void DisableAnimator();

private:
    engine::Animator& _animator;
    const engine::StateId _idleHash{"Idle"};
    const engine::StateId _runHash{"Run"};
    const engine::StateId _attackHash{"Attack"};
    const engine::StateId _victoryHash{"Climb"};
};

}  // namespace Scripts::Units
