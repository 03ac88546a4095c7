/*
 * Cross-fades the animator to the state that matches a unit state, until it is switched off at
 * death.
 */
#include "train/Units/ZombieAnimationManager.h"

#include "engine/anim/Animator.h"

#include <stdexcept>

namespace Scripts::Units {

void ZombieAnimationManager::SetAnimation(UnitState state) {
    switch (state) {
        case UnitState::Idle:
            _animator.CrossFade(_idleHash, TransitionDuration);
            return;
        case UnitState::Run:
            _animator.CrossFade(_runHash, TransitionDuration);
            return;
        case UnitState::Attack:
            _animator.CrossFade(_attackHash, TransitionDuration);
            return;
        case UnitState::Victory:
            _animator.CrossFade(_victoryHash, TransitionDuration);
            return;
    }
    // The switch has no default, so compilers can warn about an unhandled enumerator; only a value
    // cast from outside the enum arrives here.
    throw std::out_of_range("state");
}

void ZombieAnimationManager::DisableAnimator() {
    _animator.SetEnabled(false);
}

}  // namespace Scripts::Units
