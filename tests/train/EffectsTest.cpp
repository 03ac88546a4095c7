/*
 * Runs pooled damage numbers, random child picking, scale pulses and the vibration switch inside a
 * loaded battle scene. LoadBattle has to come before any use of the active scene or its pools,
 * while platform services and stored settings go in ahead of it. Time then moves by whole frames
 * through RunFrames and RunSeconds, so each check lands at a chosen moment of an effect.
 */
#include "BattleFixture.h"

#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/WorldText.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/tween/Ease.h"
#include "train/Helpers/DamageText.h"
#include "train/Helpers/RandomChild.h"
#include "train/Helpers/ScaleAnimation.h"
#include "train/VibrationManager.h"

#include <optional>
#include <set>

namespace Scripts {
namespace {

class EffectsTest : public testing::BattleFixture {
protected:
    engine::ObjectPool& Pools() { return ActiveScene().Pools(); }
    // The quaternion is the identity, as glm takes w first. The reference points at a pool
    // element, so it can be handed out again once released.
    Helpers::DamageText& TakeNumber() {
        return *Pools().Get<Helpers::DamageText>("DamageText", {}, glm::quat(1, 0, 0, 0));
    }
};

// The damage numbers live 0.8 seconds.
TEST_F(EffectsTest, PooledElement_GoesBackAfterItsLifeAndGetsItWholeAgainAfterAnEarlyRelease) {
    LoadBattle();
    Helpers::DamageText& number = TakeNumber();
    RunSeconds(0.3);
    number.ReleaseToPool();
    EXPECT_FALSE(number.GetObject().ActiveSelf());
    Helpers::DamageText& again = TakeNumber();
    // A timer left over from the first life could only show on this same element, so the rest
    // means nothing without it.
    ASSERT_EQ(&again, &number);
    // 0.3 s of the first life plus 0.7 s makes 1.0 s, past the 0.8 s life. A timer not restarted
    // on taking would have hidden the number by now.
    RunSeconds(0.7);
    EXPECT_TRUE(again.GetObject().ActiveSelf());
    RunSeconds(0.15);
    EXPECT_FALSE(again.GetObject().ActiveSelf());
}

// Over its life a number rises 1.2 units, eased out, and fades from opaque to clear, eased in,
// from where it was taken.
TEST_F(EffectsTest, DamageNumber_RisesEasedOutAndFadesEasedInOverItsLife) {
    LoadBattle();
    const glm::vec3 start{1.0f, 2.0f, 3.0f};
    Helpers::DamageText& number =
        *Pools().Get<Helpers::DamageText>("DamageText", start, glm::quat(1, 0, 0, 0));
    auto& label = *number.GetObject().GetComponent<engine::WorldText>();
    const float life = 0.8f;
    float elapsed = 0.0f;
    for (int frame = 1; frame <= 50; ++frame) {
        RunFrames(1);
        elapsed += static_cast<float>(FrameSeconds);
        SCOPED_TRACE(frame);
        // The last frame ends the life within the clock's tolerance.
        const float t =
            elapsed + static_cast<float>(engine::Time::Tolerance) >= life ? 1.0f : elapsed / life;
        // Halfway through, t = 0.5 gives a rise of 0.75 and a fade of 0.25: y is 2 + 0.9 = 2.9 and
        // alpha 0.75.
        const float rise = engine::Eased(engine::Ease::OutQuad, t);
        const float fade = engine::Eased(engine::Ease::InQuad, t);
        const glm::vec3 end = start + glm::vec3(0.0f, 1.2f, 0.0f);
        const glm::vec3 position = number.GetTransform().Position();
        // EXPECT_FLOAT_EQ allows 4 units in the last place, so the blend of both ends is spelled
        // out in full.
        EXPECT_FLOAT_EQ(position.y, (start * (1.0f - rise) + end * rise).y);
        EXPECT_FLOAT_EQ(position.x, start.x);
        EXPECT_FLOAT_EQ(label.GetColor().a, 1.0f - fade);
    }
}

// Growing keeps every shot of a crowded moment; reusing a live element would cut short a
// bullet in flight or a number still shown.
TEST_F(EffectsTest, PoolThatRunsDry_GrowsAndKeepsItsNewSize) {
    LoadBattle();
    const size_t size = Pools().FreeCount("DamageText");
    // A set of addresses: an element handed out twice while still live would leave it smaller than
    // the number of takes.
    std::set<Helpers::DamageText*> taken;
    for (size_t i = 0; i < size + 5; ++i) taken.insert(&TakeNumber());
    EXPECT_EQ(taken.size(), size + 5);
    EXPECT_EQ(Pools().FreeCount("DamageText"), 0u);
    // One second outlasts the 0.8 s life, so the five extra elements must come back too.
    RunSeconds(1.0);
    EXPECT_EQ(Pools().FreeCount("DamageText"), size + 5);
}

TEST_F(EffectsTest, RandomChild_ShowsExactlyOneChildAndLeavesAChildlessObjectAlone) {
    LoadBattle();
    for (int children : {0, 1, 4}) {
        SCOPED_TRACE(children);
        engine::SceneObject* root = nullptr;
        {
            // The block closes the build scope before the children are counted, and the children
            // are in place when RandomChild is added.
            engine::Scene::BuildScope build(ActiveScene());
            root = &ActiveScene().CreateObject("Decoration");
            for (int i = 0; i < children; ++i)
                ActiveScene().CreateObject("Child", &root->GetTransform());
            root->AddComponent<Helpers::RandomChild>();
        }
        // The pick is random, so the active children are counted instead of expecting a certain
        // one.
        int shown = 0;
        for (engine::Transform* child : root->GetTransform().Children())
            shown += child->Object().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, children == 0 ? 0 : 1);
    }
}

TEST_F(EffectsTest, ScaleAnimation_PulsesOnRealTimeAndAFactorOfOneChangesNothing) {
    LoadBattle();
    auto pulse = [&](float maxScale) -> engine::Transform& {
        engine::SceneObject& object = ActiveScene().CreateObject("Pulse");
        object.GetTransform().SetLocalScale(glm::vec3(2.0f));
        object.AddComponent<Helpers::ScaleAnimation>(
            Helpers::ScaleAnimation::Settings{maxScale, 2.0f});
        return object.GetTransform();
    };
    engine::Transform& still = pulse(1.0f);
    engine::Transform& growing = pulse(1.5f);
    RunFrames(1);
    // Game time stands still from here; a pulse driven by it would stay near its base scale of 2.
    App().GetTime().SetTimeScale(0.0f);
    RunSeconds(1.0);
    // The base scale of 2 times the factor 1.5 peaks at 3 after one second and is back at 2 after
    // two. The tolerance leaves room for being a frame off.
    EXPECT_NEAR(growing.LocalScale().x, 3.0f, 0.05f);
    RunSeconds(1.0);
    EXPECT_NEAR(growing.LocalScale().x, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(still.LocalScale().x, 2.0f);
}

// Stored value of the switch, or none.
class VibrationTest : public testing::BattleFixture,
                      public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(VibrationTest, PlaysOnlyWhenTheStoredSwitchIsAboveZero) {
    auto services = engine::PlatformServices::Headless({});
    services.haptics = std::make_unique<engine::RecordingHaptics>();
    // Taken before the move below: moving the services hands over ownership but leaves the
    // recorder where it is.
    auto& haptics = static_cast<engine::RecordingHaptics&>(*services.haptics);
    App().SetPlatformServices(std::move(services));
    if (GetParam()) Settings().SetInt(VibrationManager::Key, *GetParam());
    LoadBattle();
    Service<VibrationManager>().Haptic(engine::HapticPreset::LightImpact);
    Service<VibrationManager>().Haptic(engine::HapticPreset::MediumImpact);
    // A missing value counts as on, and so does 2, while 0 and -3 are off. Both calls come without
    // a frame between them, and both must be recorded.
    const bool on = !GetParam() || *GetParam() > 0;
    EXPECT_EQ(haptics.Played().size(), on ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Stored, VibrationTest, ::testing::Values(std::nullopt, 1, 2, 0, -3));

}  // namespace
}  // namespace Scripts
