/*
 * Plays scripted pointer input against a box collider in the scene and checks which presses reach
 * its trigger. A press travels from the script through the app's input to the UI first, and then
 * by a ray from the camera to the nearest collider its layer mask admits. The trigger's handlers
 * write to the journal, which the tests compare with the expected order of events. The script is
 * filled first, and nothing arrives until frames are run.
 */
#include "SceneFixture.h"

#include "engine/input/ColliderRaycaster.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int PieceLayer = 5;
constexpr int SceneryLayer = 6;

// A camera 10 m behind the origin looking along +z, and a 2 m box at the origin on the piece
// layer with a pointer trigger that drags it sideways: its x follows the pointer while pressed.
class ColliderPointerTest : public SceneFixture {
protected:
    // The mask limits what the raycaster on the camera object can hit. The handlers use camera and
    // piece when they fire, so both must belong to the current scene.
    void LoadPiece(LayerMask mask = LayerMask::All(), bool withWall = false) {
        Load([this, mask, withWall](Scene& scene) {
            SceneObject& eye = scene.CreateObject("Camera");
            eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
            camera = &eye.AddComponent<Camera>();
            eye.AddComponent<ColliderRaycaster>().SetEventMask(mask);

            // The wall's centre is at z -3, while the piece's front face is at z -1, so a ray from
            // the camera meets the wall first.
            if (withWall) {  // in front of the piece, on another layer, with no handler
                SceneObject& wall = scene.CreateObject("Wall");
                wall.SetLayer(SceneryLayer);
                wall.GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
                wall.AddComponent<BoxCollider>().SetSize({4.0f, 4.0f, 0.2f});
            }
            piece = &scene.CreateObject("Piece");
            piece->SetLayer(PieceLayer);
            piece->AddComponent<BoxCollider>().SetSize({2.0f, 2.0f, 2.0f});
            auto& trigger = piece->AddComponent<PointerTrigger>();
            trigger.PointerDown.Subscribe([this](glm::vec2) { journal.push_back("down"); });
            trigger.Dragged.Subscribe([this](glm::vec2 at) {
                journal.push_back("drag");
                Transform& transform = piece->GetTransform();
                // Depth 10 from a camera at z -10 is the plane z = 0, where the piece stands. Only
                // x is taken over, so moving the pointer up or down leaves the piece in place.
                const glm::vec3 under = camera->ScreenToWorldPoint({at.x, at.y, 10.0f});
                transform.SetPosition({under.x, 0.0f, 0.0f});
            });
            trigger.PointerUp.Subscribe([this](glm::vec2) { journal.push_back("up"); });
        });
    }

    // A canvas with an image over the left half of the screen.
    void CoverLeftHalf(bool blocksPointer) {
        Scene& scene = ActiveScene();
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& cover = scene.CreateObject("Cover", &canvas.GetTransform());
        auto& rect = cover.AddComponent<UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({Centre().x, 1920.0f});
        cover.AddComponent<Image>();
        cover.AddComponent<UiGroup>().SetBlocksPointer(blocksPointer);
    }

    glm::vec2 Centre() const { return {540.0f, 960.0f}; }
    float PieceX() const { return piece->GetTransform().Position().x; }

    // Tied to the app's input and not to a scene, so it stays usable when a test loads again.
    ScriptedInput script{App().GetInput()};
    Camera* camera = nullptr;
    SceneObject* piece = nullptr;
};

TEST_F(ColliderPointerTest, Drag_MovesOnlyWhilePressedAndEndsOnReleaseOutside) {
    LoadPiece();
    script.MoveTo(Centre() + glm::vec2(300.0f, 0.0f));  // hovering moves nothing
    script.PressAt(Centre());
    script.MoveTo(Centre() + glm::vec2(60.0f, 0.0f));
    // The pointer is now about 4 units above the piece, yet the drag and the release still go to
    // it: the object that took the press keeps the pointer until it is let go.
    script.MoveTo(Centre() + glm::vec2(60.0f, 700.0f));  // off the piece, still held
    script.Release();
    RunFrames(5);
    EXPECT_THAT(journal, ElementsAre("down", "drag", "drag", "up"));
    const float dragged = PieceX();
    // At the default field of view of 60 degrees, 1920 pixels cover about 11.5 units at depth 10.
    // Sixty pixels are therefore about 0.36 units.
    EXPECT_GT(dragged, 0.2f);

    script.MoveTo(Centre() + glm::vec2(-200.0f, 0.0f));  // after the release
    RunFrames(3);
    EXPECT_EQ(PieceX(), dragged);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ColliderPointerTest, Press_BesideTheColliderReachesNothing) {
    LoadPiece();
    script.PressAt({60.0f, 60.0f});
    // The pointer crosses onto the piece while held and is released there. The target is settled
    // at the moment of the press, so the piece hears nothing.
    script.MoveTo(Centre());
    script.Release();
    RunFrames(4);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(PieceX(), 0.0f);
}

TEST_F(ColliderPointerTest, Press_GoesByLayer) {
    struct Case {
        const char* name;
        LayerMask mask;
        bool withWall;
        bool pressed;
    };
    // The last two cases differ only in the mask. A wall outside it is passed through, while a
    // wall inside it stops the press even though it has no handler of its own.
    const Case cases[] = {
        {"every layer", LayerMask::All(), false, true},
        {"the piece's layer", LayerMask::Of(PieceLayer), false, true},
        {"another layer only", LayerMask::Of(SceneryLayer), false, false},
        {"a wall in front on a layer outside the mask", LayerMask::Of(PieceLayer), true, true},
        {"a wall in front that the mask sees", LayerMask::All(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the journal shows only the events of this press.
        journal.clear();
        LoadPiece(c.mask, c.withWall);
        script.TapAt(Centre());
        RunFrames(3);
        EXPECT_EQ(!journal.empty(), c.pressed);
    }
}

TEST_F(ColliderPointerTest, Press_OnUiTakesPrecedenceOverTheColliderBehindIt) {
    struct Case {
        const char* name;
        bool blocksPointer;
        bool reachesPiece;
    };
    const Case cases[] = {
        {"a widget that blocks the pointer", true, false},
        {"a widget that lets it through", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        LoadPiece();
        CoverLeftHalf(c.blocksPointer);
        // The press lands at x 510, under the cover, and the later tap at x 570, beside it. Both
        // points lie over the piece, which is more than 300 pixels wide.
        script.PressAt(Centre() -
                       glm::vec2(30.0f, 0.0f));  // the piece's left half, under the cover
        RunFrames(1);
        // Asked while the button is still down and the pointer is over the cover. An image that
        // lets the pointer through must not count as UI either.
        EXPECT_EQ(ActiveScene().Ui().IsPointerOverUi(), !c.reachesPiece);
        script.Release();
        RunFrames(2);
        EXPECT_EQ(!journal.empty(), c.reachesPiece);
        journal.clear();
        script.TapAt(Centre() + glm::vec2(30.0f, 0.0f));  // the uncovered half
        RunFrames(3);
        // The control: beside the cover the piece still answers in both cases, so silence under it
        // was the cover's doing. A tap does not move, hence no drag.
        EXPECT_THAT(journal, ElementsAre("down", "up"));
    }
}

TEST_F(ColliderPointerTest, Press_WithoutAnActiveCameraReachesNothing) {
    LoadPiece();
    // Only the camera component is switched off. The raycaster beside it stays enabled but has no
    // view to cast a ray from.
    camera->SetEnabled(false);
    script.TapAt(Centre());
    RunFrames(3);
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace engine::testing
