/*
 * Checks the run up the road: how a drag turns and shifts the hero, how fast the hero and camera
 * move, what hitting obstacles does, and where collected followers are held. Each test loads a
 * short arena, some with their own obstacles or groups, and calls StartRun. Pointer events are
 * followed by single frames, because the expected values depend on exactly how many frames have
 * passed. PressMiddle gives drags a common origin, and HeroYaw makes left and right turns
 * comparable.
 */
#include "CastleSceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"

namespace castle {
namespace {

class RoadTest : public testing::CastleSceneFixture {
protected:
    // Presses in the middle of the screen and waits a held frame, so that the drag amount
    // counts from there.
    void PressMiddle() {
        Pointer().PressAt({540.0f, 960.0f});
        RunFrames(2);
    }
    float HeroYaw() {
        // Euler angles may come back as 0 to 360, so a left turn read as 340 becomes -20.
        float yaw = Hero().GetTransform().EulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
};

TEST_F(RoadTest, DragAmount_TurnsTheHeroByTheTableAndBackToZeroOnRelease) {
    struct Case {
        float pixels;  // from the middle of a 1080 pixel wide screen
        float degrees;
    };
    // 108 pixels are a tenth of the width: MoveMouseX 0.2.
    const Case cases[] = {
        {108.0f, 20.0f}, {-108.0f, -20.0f}, {141.0f, 26.11f}, {200.0f, 26.22f}, {-400.0f, -26.22f}};
    LoadCastleScene(testing::ShortArena);
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        PressMiddle();
        Pointer().MoveTo({540.0f + c.pixels, 960.0f});
        RunFrames(1);
        // The turn uses the drag amount of the frame before: one more small move applies it.
        Pointer().MoveTo({540.0f + c.pixels + 0.001f, 960.0f});
        RunFrames(1);
        EXPECT_NEAR(HeroYaw(), c.degrees, 0.02f);
        // Letting go within the loop brings the hero back to zero, so each case starts from the
        // same heading.
        Pointer().Release();
        RunFrames(1);
        EXPECT_NEAR(HeroYaw(), 0.0f, 1e-4f);
    }
}

TEST_F(RoadTest, SidewaysDrag_IsPixelsTimesFrameTimeAndNeverLeavesTheLimits) {
    LoadCastleScene(testing::ShortArena);
    StartRun();
    PressMiddle();
    // The shift is measured from here, so the check holds whatever x the hero starts at.
    const float before = Hero().GetTransform().LocalPosition().x;
    Pointer().MoveTo({600.0f, 960.0f});
    RunFrames(1);
    // 60 pixels times a frame of 1/60 second make a shift of 1.0.
    EXPECT_NEAR(Hero().GetTransform().LocalPosition().x - before, 60.0f / 60.0f, 1e-3f);
    // The first move repeats 600 and adds nothing; the rest reach 1000, another 400 pixels or
    // about 6.7 units. With the 1.0 from before that is more than the limit, so x must sit exactly
    // on it.
    for (float x = 600.0f; x < 1080.0f; x += 80.0f) {
        Pointer().MoveTo({x, 960.0f});
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(Hero().GetTransform().LocalPosition().x, 5.389932f);
    Pointer().Release();
    PressMiddle();
    for (float x = 540.0f; x > 0.0f; x -= 90.0f) {
        Pointer().MoveTo({x, 960.0f});
        RunFrames(1);
    }
    for (float x = 0.0f; x < 300.0f; x += 100.0f) {
        Pointer().MoveTo({x, 960.0f});
        RunFrames(1);
    }
    EXPECT_GE(Hero().GetTransform().LocalPosition().x, -5.389932f);
    Pointer().Release();
    RunFrames(1);
}

TEST_F(RoadTest, Running_MovesAtTheSpeedAndTheCameraClosesIn) {
    LoadCastleScene(testing::ShortArena);
    // One frame lets the camera take its place at the hero before the distance is measured.
    RunFrames(1);
    const engine::SceneObject& camera = *Active().FindWithTag("MainCamera").front();
    EXPECT_NEAR(glm::distance(camera.GetTransform().Position(),
                              Hero().GetTransform().Position() + Hero().settings.CameraOffest),
                0.0f, 1e-4f);
    StartRun();
    const float z = Hero().GetTransform().Position().z;
    RunSeconds(1.0);
    // Three units a second are 0.05 a frame, so the tolerance allows for about one frame more or
    // less.
    EXPECT_NEAR(Hero().GetTransform().Position().z - z, 3.0f, 0.06f);
    RunSeconds(2.0);
    // The camera now aims for the second offset, and the hero keeps moving, so it only has to be
    // within one unit.
    const glm::vec3 target = Hero().GetTransform().Position() + Hero().settings.CameraOffsetSeconds;
    EXPECT_LT(glm::distance(camera.GetTransform().Position(), target), 1.0f);
}

TEST_F(RoadTest, TwoObstacles_RunTwoDeathRoutinesThatEndInOneState) {
    LoadCastleScene([](authoring::CastleContent& content) {
        testing::ShortArena(content);
        // Both obstacles lie at the same z, half a unit to either side, so that the hero runs into
        // the pair together.
        content.levels[0].obstacles = {{-0.5f, 0.0f, 4.0f}, {0.5f, 0.0f, 4.0f}};
    });
    StartRun();
    ASSERT_TRUE(RunUntil([this] { return Hero().ControllerDirection() == 0.0f; }, 3.0));
    // Stored at the moment the hero stops; the last check compares with it to show that nothing
    // moved the hero afterwards.
    const float stoppedAt = Hero().GetTransform().Position().z;
    EXPECT_FALSE(Named("CameraMan_base").ActiveSelf());
    // The body is hidden at once, but the run is not over yet: the finish comes only after a
    // delay, which the next step waits out.
    EXPECT_FALSE(Flags().GameFinish);
    RunSeconds(0.85);
    EXPECT_TRUE(Flags().GameFinish);
    EXPECT_FLOAT_EQ(Flags().CurrentHealthPlayers, -10.0f);
    RunFrames(2);
    EXPECT_TRUE(Named("PanelVectory").ActiveSelf());
    EXPECT_TRUE(Named("ShowCanvasOver").ActiveSelf());
    // A marker value: a death routine still pending would write over the 5 during the following
    // second.
    Flags().CurrentHealthPlayers = 5.0f;
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Flags().CurrentHealthPlayers, 5.0f) << "a routine ran late";
    EXPECT_FLOAT_EQ(Hero().GetTransform().Position().z, stoppedAt);
}

TEST_F(RoadTest, Formation_KeepsEachFollowerAtItsContactOffset) {
    LoadCastleScene([](authoring::CastleContent& content) {
        testing::ShortArena(content);
        authoring::RoadGroup group;
        // Beside the hero: one left and touched, one straight ahead at its very x, and one that
        // overlaps the hero from behind at the start.
        group.markers = {{-0.9f, 0.0f, 4.0f}, {0.0f, 0.0f, 7.0f}};
        authoring::RoadGroup behind;
        behind.controller = authoring::RoadGroup::Controller::LevelTwo;
        behind.markers = {{0.7f, 0.0f, -0.5f}, {5.0f, 0.0f, 12.0f}};
        content.levels[0].groups = {group, behind};
    });
    StartRun();
    // At three units a second this covers about nine units.
    RunSeconds(3.0);
    const auto& targets = Hero().Targets();
    // Three of the four markers are collected; the one at x 5, z 12 is out of reach.
    ASSERT_EQ(targets.size(), 3u);
    // The formation places the followers before the hero moves on in its frame.
    const glm::vec3 hero = Hero().GetTransform().Position() -
                           glm::vec3(0.0f, 0.0f, Hero().ControllerDirection() * FrameSeconds);
    int straightAhead = 0;
    for (const auto& follower : targets) {
        const glm::vec3 offset = follower->ContactVector();
        const glm::vec3 at = follower->GetTransform().Position();
        EXPECT_NEAR(at.x - hero.x, offset.x, 1e-4f);
        EXPECT_NEAR(at.z - hero.z, offset.z, 1e-4f);
        // No follower is held behind the hero, not even the one that touched from there.
        EXPECT_GE(offset.z, 0.0f);
        // Comparing with exactly zero is meant: only the marker at the hero's very x gives such an
        // offset, and that follower keeps its clone name while the others are renamed.
        if (offset.x == 0.0f) {
            ++straightAhead;
            EXPECT_EQ(follower->GetObject().Name(), "Melee2(Clone)");
        } else {
            EXPECT_EQ(follower->GetObject().Name(), "TakedMelee");
        }
    }
    EXPECT_EQ(straightAhead, 1);
    // The one behind is carried ahead by the same distance.
    EXPECT_NEAR(targets[0]->ContactVector().z, 0.5f, 1e-4f);
    // The sideways part keeps its sign and size; of the offset from the marker at (0.7, -0.5),
    // only z is mirrored. This follower is first in the list because it touches the hero at the
    // start.
    EXPECT_NEAR(targets[0]->ContactVector().x, 0.7f, 1e-4f);
}

}  // namespace
}  // namespace castle
