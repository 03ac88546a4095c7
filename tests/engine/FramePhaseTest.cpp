#include "SceneFixture.h"

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> calls;

class Stepping : public Component {
protected:
    void Step() override { calls.push_back("Step"); }
};
// Inherits its parent's override, and adds a phase of its own.
class SteppingLater final : public Stepping {
protected:
    void LateStep() override { calls.push_back("LateStep"); }
};
class Physical final : public Component {
public:
    void PhysicsStep() override { calls.push_back("PhysicsStep"); }

protected:
    void Animate() override { calls.push_back("Animate"); }
};

class FramePhaseTest : public testing::SceneFixture {};

// Components are stepped only in the phases their classes override, which the scene skips
// for the others; an override reached through a parent class counts.
TEST_F(FramePhaseTest, EveryOverrideIsCalledWhetherOwnInheritedOrPublic) {
    Load([](Scene& scene) {
        SceneObject& object = scene.CreateObject("Phases");
        object.AddComponent<Stepping>();
        object.AddComponent<SteppingLater>();
        object.AddComponent<Physical>();
        object.AddComponent<Component>();
    });
    calls.clear();
    RunFrames(1, 0.02);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"PhysicsStep", "Step", "Step", "Animate", "LateStep"}));
}

}  // namespace
}  // namespace engine
