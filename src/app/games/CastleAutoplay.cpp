/*
 * Plays a castle level through scripted pointer input, one decision at a time. Step waits for the
 * queued input and any pause to run out, then acts by phase: start from home, steer along the
 * road, place and merge followers at the castle, wait out the fight, and press a finish button.
 * The phase moves on from what the scene's objects report, and the finish flag can end it from any
 * earlier phase.
 */
#include "app/games/CastleAutoplay.h"

#include "app/games/BotTaps.h"
#include "castle/BooleanManager.h"
#include "castle/ControllerFinish.h"
#include "castle/MainCharacterController.h"
#include "castle/Melee2Controller.h"
#include "castle/SceneContract.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

// World units off the line that are left uncorrected, which keeps the pointer from jittering.
constexpr float SteerTolerance = 0.25f;
constexpr float SteerGain = 25.0f;     // pointer pixels per frame for each unit off the line
constexpr float MaxSteerStep = 14.0f;  // pixels per frame
constexpr float EdgeMargin = 120.0f;
constexpr float LookAhead = 20.0f;
constexpr float ObstacleAhead = 7.0f;
constexpr float BesideDistance = 1.5f;
// Least sideways distance between the hero's line and an obstacle's centre.
constexpr float ObstacleClearance = 2.3f;
constexpr float RoadLimit = 5.0f;
constexpr float DropDepthOffset = 1.16f;
constexpr int DragFrames = 36;
constexpr int SettleFrames = 30;
constexpr int FinishedFrames = 60;

}  // namespace

void CastleAutoplay::Inject(engine::Container& container) {
    _input = &container.Resolve<engine::Input>();
}

bool CastleAutoplay::TapIfShown(std::string_view buttonName) {
    return app::TapIfShown(_script, GetScene().FindByName(buttonName));
}

// After a win nothing is pressed until the changing factor reaches WantedFactor, so this relies on
// being called again on later steps.
void CastleAutoplay::PressFinishButton() {
    const auto* finish = GetScene().FindFirst<ControllerFinish>();
    if (finish == nullptr) return;
    if (!finish->GameWin())
        TapIfShown(SceneContract::NoThanksButton);
    else if (finish->CurrentFactor() >= WantedFactor)
        TapIfShown(SceneContract::WatchAdsButton);
}

glm::vec2 CastleAutoplay::ScreenPoint(glm::vec3 world) const {
    const engine::Camera* camera = GetScene().FindFirst<engine::Camera>();
    return camera != nullptr ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

void CastleAutoplay::Step() {
    // Counting starts only once the queued input has played out, so a pause is measured from the
    // end of an action.
    if (!_script.Idle()) return;
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    engine::Scene& scene = GetScene();
    const auto* flags = scene.FindFirst<BooleanManager>();
    const auto* hero = scene.FindFirst<MainCharacterController>();
    if (flags == nullptr) return;
    // Tested ahead of the phases so that a finish is noticed in any of them; the phase check makes
    // this happen once, or the pause would restart forever.
    if (flags->GameFinish && _phase != Phase::Finished) {
        if (_input->PointerHeld()) _script.Release();
        _phase = Phase::Finished;
        _waitFrames = FinishedFrames;
        return;
    }
    switch (_phase) {
        case Phase::Home:
            if (_wheelVisit.Busy(scene, _script)) break;
            if (TapIfShown(SceneContract::StartButton)) _phase = Phase::Road;
            break;
        case Phase::Road:
            if (hero == nullptr) break;
            if (hero->ArrivedCastle()) {
                // A steering drag may still be held on arrival, and it must end before placement
                // begins with taps and a new drag.
                if (_input->PointerHeld()) _script.Release();
                _phase = Phase::Castle;
            } else {
                Steer(*hero);
            }
            break;
        case Phase::Castle:
            if (hero != nullptr) Place(*hero);
            break;
        case Phase::Fight:
            break;
        case Phase::Finished:
            PressFinishButton();
            break;
    }
}

// Picks the x to steer for: it aims at the nearest road follower ahead, then chooses among
// candidate lanes the closest one that obstacles allow. With no follower in range the hero's own x
// is the aim.
float CastleAutoplay::SteeringTarget(glm::vec3 hero) const {
    float wanted = hero.x;
    float nearest = LookAhead;
    for (const Melee2Controller* follower : GetScene().FindAll<Melee2Controller>()) {
        if (follower->GetObject().Name() != SceneContract::RoadFollower) continue;
        const glm::vec3 at = follower->GetTransform().Position();
        const float ahead = at.z - hero.z;
        // Followers level with the hero or behind are passed over, as steering can no longer reach
        // them.
        if (ahead > 0.3f && ahead < nearest) {
            nearest = ahead;
            wanted = at.x;
        }
    }
    // Obstacles right beside the hero cannot be crossed any more; those further ahead can.
    std::vector<float> beside;
    std::vector<float> ahead;
    for (const engine::BoxCollider* box : GetScene().FindAll<engine::BoxCollider>()) {
        if (box->GetObject().Name() != SceneContract::Obstacle) continue;
        const glm::vec3 at = box->GetTransform().Position();
        const float distance = at.z - hero.z;
        // With the hero at z 10, obstacles from 9 to 11.5 count as beside and those beyond that up
        // to 17 as ahead.
        if (distance >= -1.0f && distance <= BesideDistance)
            beside.push_back(at.x);
        else if (distance > BesideDistance && distance <= ObstacleAhead)
            ahead.push_back(at.x);
    }
    const auto passes = [&](float x, const std::vector<float>& obstacles) {
        for (float obstacle : obstacles)
            if (std::abs(x - obstacle) < ObstacleClearance) return false;
        return true;
    };
    // A lane beyond an obstacle beside the hero would mean driving through it, so the lane must
    // lie on the hero's side of each one, within the road and clear of them.
    const auto sameSide = [&](float x) {
        for (float obstacle : beside)
            if ((x < obstacle) != (hero.x < obstacle)) return false;
        return std::abs(x) <= RoadLimit && passes(x, beside);
    };
    std::vector<float> lanes{std::clamp(wanted, -RoadLimit, RoadLimit), hero.x};
    for (const std::vector<float>* obstacles : {&beside, &ahead}) {
        for (float obstacle : *obstacles) {
            // The extra 0.05 keeps rounding from failing the lane in the clearance test. An
            // obstacle at x 1 offers lanes at -1.35 and 3.35.
            lanes.push_back(obstacle - ObstacleClearance - 0.05f);
            lanes.push_back(obstacle + ObstacleClearance + 0.05f);
        }
    }
    // The lane nearest to the wanted one that keeps clear of everything close ahead, or else of
    // what is beside the hero at least.
    float best = hero.x;
    float bestDistance = 1e9f;
    // The second round drops the obstacles ahead and runs only if the first found no lane; if both
    // fail, the hero's own x is returned.
    for (const bool allAhead : {true, false}) {
        for (float lane : lanes) {
            if (!sameSide(lane) || (allAhead && !passes(lane, ahead))) continue;
            if (std::abs(lane - wanted) < bestDistance) {
                best = lane;
                bestDistance = std::abs(lane - wanted);
            }
        }
        if (bestDistance < 1e9f) break;
    }
    return best;
}

// Steers by a relative drag: press at the screen's centre, move a little each time, and let go
// when on the line or near the screen's edge. After an edge release the next press starts from the
// centre again, giving the drag new room.
void CastleAutoplay::Steer(const MainCharacterController& hero) {
    const glm::vec3 at = hero.GetTransform().Position();
    const float error = SteeringTarget(at) - at.x;
    const glm::vec2 pointer = _input->PointerPosition();
    const float width = static_cast<float>(_input->ScreenWidth());
    if (!_input->PointerHeld()) {
        if (std::abs(error) >= SteerTolerance)
            _script.PressAt({width * 0.5f, static_cast<float>(_input->ScreenHeight()) * 0.5f});
        return;
    }
    if (std::abs(error) < SteerTolerance || pointer.x < EdgeMargin ||
        pointer.x > width - EdgeMargin) {
        _script.Release();
        return;
    }
    // An error of 0.4 moves the pointer 10 pixels; an error of 1 would give 25 and is held to 14.
    _script.MoveTo(
        {pointer.x + std::clamp(error * SteerGain, -MaxSteerStep, MaxSteerStep), pointer.y});
}

// Followers that have not arrived at the castle do not hold up placement.
bool CastleAutoplay::Settled() const {
    for (const Melee2Controller* follower : GetScene().FindAll<Melee2Controller>()) {
        if (follower->ArrivedAtCastle() && !follower->StandsAtPlace()) return false;
    }
    return true;
}

// One action per call, in fixed order: normal spawns, weapon spawns, one merge attempt, then the
// fight. A spawn counts only if its button was there to tap, so a hidden button is tried again
// after the pause.
void CastleAutoplay::Place(const MainCharacterController& hero) {
    if (!hero.PlacementLive() || !Settled()) return;
    if (_normalsSpawned < NormalSpawns) {
        if (TapIfShown(SceneContract::SpawnNormalButton)) ++_normalsSpawned;
    } else if (_weaponsSpawned < WeaponSpawns) {
        if (TapIfShown(SceneContract::SpawnWeaponButton)) ++_weaponsSpawned;
    } else if (!_merged) {
        // Set whatever the attempt brings, so that a field without a fitting pair still goes on to
        // the fight.
        _merged = true;
        TryMerge();
    } else if (TapIfShown(SceneContract::FightButton)) {
        _phase = Phase::Fight;
    }
    _waitFrames = SettleFrames;
}

// Two plain followers standing side by side: the first is carried onto the second.
bool CastleAutoplay::TryMerge() {
    std::vector<const Melee2Controller*> plain;
    for (const Melee2Controller* follower : GetScene().FindAll<Melee2Controller>()) {
        const bool hammerShown = follower->Hammer != nullptr && follower->Hammer->ActiveSelf();
        if (follower->ArrivedAtCastle() && !follower->IsHammer() && !follower->IsWeapon() &&
            !hammerShown)
            plain.push_back(follower);
    }
    for (const Melee2Controller* from : plain) {
        for (const Melee2Controller* to : plain) {
            const glm::vec3 a = from->GetTransform().Position();
            const glm::vec3 b = to->GetTransform().Position();
            // Measured on the ground plane, so a difference in height does not matter.
            const float apart = glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
            // Neighbours in one row, so that the carried one passes over nobody else.
            if (from == to || std::abs(a.z - b.z) > 0.3f || apart > 3.0f) continue;
            Drag(a, b);
            return true;
        }
    }
    return false;
}

void CastleAutoplay::Drag(glm::vec3 from, glm::vec3 to) {
    // The carried follower stands 1.16 nearer than the ground point under the pointer.
    const glm::vec3 offset{0.0f, 0.0f, DropDepthOffset};
    // Both ends get the same offset, so the follower itself, not the pointer, travels from one
    // place to the other.
    const glm::vec2 start = ScreenPoint(from + offset);
    const glm::vec2 end = ScreenPoint(to + offset);
    _script.PressAt(start);
    // Small steps carry the pointer across gradually; the last one, 36 of 36, lands exactly on the
    // end point.
    for (int i = 1; i <= DragFrames; ++i)
        _script.MoveTo(start + (end - start) * (static_cast<float>(i) / DragFrames));
    _script.Release();
}

}  // namespace app
