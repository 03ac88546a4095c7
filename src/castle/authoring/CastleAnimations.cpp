/*
 * Builds animator states in code as keyed tracks for named body parts. FigureStates hands each
 * requested name to PersonState or BeastState by shape; those compare it with the known states and
 * put the tracks together with the helpers Turn, Swing, Hold and Bob. People move by rotating
 * limbs, the other shapes by shifting head and body over distances scaled by the figure's height.
 */
#include "castle/authoring/CastleAnimations.h"

#include "castle/SceneContract.h"

#include <string>

namespace castle::authoring {

namespace {

using engine::PartKey;
using engine::PartProperty;
using engine::PartTrack;
using namespace SceneContract;

constexpr float StrideSeconds = 0.6f;
constexpr float IdleSeconds = 1.2f;
// In a person's strike the right arm is at -150 degrees at 0 s, 40 at 0.3 s and 0 at 0.5 s.
constexpr float StrikeSeconds = 0.5f;

PartTrack Turn(std::string part, std::vector<PartKey> keys) {
    return PartTrack{std::move(part), PartProperty::Rotation, std::move(keys)};
}

// A swing about x from +degrees to -degrees and back over the clip.
PartTrack Swing(std::string part, float degrees, float seconds) {
    // First and last key are equal, so a repeat has no jump: 35 degrees over 0.6 s gives 35, then
    // -35 at 0.3 s, then 35 again.
    return Turn(
        std::move(part),
        {{0.0f, {degrees, 0, 0}}, {seconds * 0.5f, {-degrees, 0, 0}}, {seconds, {degrees, 0, 0}}});
}

// A single key fixes the part at one angle; Idle uses it with zero to keep the legs straight.
PartTrack Hold(std::string part, glm::vec3 degrees) {
    return Turn(std::move(part), {{0.0f, degrees}});
}

PartTrack Bob(std::string part, glm::vec3 rest, glm::vec3 lift, float seconds) {
    // The keys are full positions, not offsets, so the caller has to pass the part's rest
    // position.
    return PartTrack{std::move(part),
                     PartProperty::Position,
                     {{0.0f, rest}, {seconds * 0.5f, rest + lift}, {seconds, rest}}};
}

bool Is(std::string_view name, std::string_view state) {
    return name == state;
}

// A name that matches no branch gets the strike at the end, so a new state needs its own test
// before that.
engine::AnimatorState PersonState(std::string_view name) {
    // The legs get opposite signs, and each arm the opposite of the leg on its side, so the limbs
    // alternate.
    if (Is(name, Running) || Is(name, Run)) {
        return {std::string(name),
                StrideSeconds,
                true,
                {},
                {Swing("LeftLeg", 35.0f, StrideSeconds), Swing("RightLeg", -35.0f, StrideSeconds),
                 Swing("LeftArm", -30.0f, StrideSeconds), Swing("RightArm", 30.0f, StrideSeconds)}};
    }
    if (Is(name, Idle)) {
        return {std::string(name),
                IdleSeconds,
                true,
                {},
                {Swing("LeftArm", 4.0f, IdleSeconds), Swing("RightArm", -4.0f, IdleSeconds),
                 Hold("LeftLeg", {}), Hold("RightLeg", {})}};
    }
    if (Is(name, Floating)) {
        return {std::string(name),
                IdleSeconds,
                true,
                {},
                {Hold("LeftArm", {0, 0, -70.0f}), Hold("RightArm", {0, 0, 70.0f}),
                 Swing("LeftLeg", 20.0f, IdleSeconds), Swing("RightLeg", -20.0f, IdleSeconds)}};
    }
    if (Is(name, Victory)) {
        return {std::string(name),
                IdleSeconds,
                true,
                {},
                {Hold("LeftArm", {-165.0f, 0, 0}), Hold("RightArm", {-165.0f, 0, 0}),
                 Hold("LeftLeg", {}), Hold("RightLeg", {})}};
    }
    // Every strike: the right arm comes down from over the head.
    return {std::string(name),
            StrikeSeconds,
            false,
            {},
            {Turn("RightArm", {{0.0f, {-150.0f, 0, 0}},
                               {StrikeSeconds * 0.6f, {40.0f, 0, 0}},
                               {StrikeSeconds, {0, 0, 0}}}),
             Hold("LeftArm", {-20.0f, 0, 0})}};
}

engine::AnimatorState BeastState(std::string_view name, FigureShape shape, float h) {
    const bool spider = shape == FigureShape::Spider;
    // Rest positions as fractions of the height: a spider 2 high has its body at y 0.7 and its
    // head at y 0.76, z 0.84. Any other beast shape gets the second set.
    const glm::vec3 body = spider ? glm::vec3(0, h * 0.35f, 0) : glm::vec3(0, h * 0.2f, 0.1f * h);
    const glm::vec3 head =
        spider ? glm::vec3(0, h * 0.38f, h * 0.42f) : glm::vec3(0, h * 0.62f, -h * 0.25f);
    if (Is(name, Run)) {
        return {std::string(name),
                StrideSeconds * 0.5f,
                true,
                {},
                {Bob("Body", body, {0, h * 0.08f, 0}, StrideSeconds * 0.5f)}};
    }
    // The body's zero lift pins it at its rest position while the head moves.
    if (Is(name, Idle)) {
        return {std::string(name),
                IdleSeconds,
                true,
                {},
                {Bob("Head", head, {0, h * 0.03f, 0}, IdleSeconds),
                 Bob("Body", body, {}, IdleSeconds)}};
    }
    // A strike: the head lunges forward and back.
    return {std::string(name),
            StrikeSeconds,
            false,
            {},
            {Bob("Head", head, {0, spider ? 0.0f : h * 0.1f, h * 0.3f}, StrikeSeconds)}};
}

}  // namespace

std::vector<engine::AnimatorState> FigureStates(FigureShape shape, float height,
                                                const std::vector<std::string_view>& names) {
    std::vector<engine::AnimatorState> states;
    for (std::string_view name : names) {
        // The order of the names is kept and repeats are not merged.
        states.push_back(shape == FigureShape::Person ? PersonState(name)
                                                      : BeastState(name, shape, height));
    }
    return states;
}

}  // namespace castle::authoring
