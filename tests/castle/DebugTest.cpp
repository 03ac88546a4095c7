/*
 * Prints what rays through the screen hit near the followers at the castle, and asserts nothing
 * about it. Both tests build the same short arena with one road group and reach the castle before
 * they cast. The first casts two rays' worth of queries per follower, with and without the
 * placement mask; the second drags a follower with the pointer and prints its state along the way.
 */
#include "CastleSceneFixture.h"
#include "castle/CastleLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/nav/NavMeshAgent.h"
#include <cstdio>
namespace castle { namespace {
class DebugTest : public testing::CastleSceneFixture {};
TEST_F(DebugTest, Ray) {
    LoadCastleScene([](authoring::CastleContent& content) {
        testing::ShortArena(content);
        authoring::RoadGroup ahead;
        ahead.markers = {{-0.6f, 0.0f, 3.0f}, {0.6f, 0.0f, 6.0f}};
        content.levels[0].groups = {ahead};
    });
    ReachCastle();
    for (Melee2Controller* f : Followers()) {
        glm::vec3 p = f->GetTransform().Position();
        // Projects a point 1.16 further along z than the follower; the ray is then built back from
        // that screen point, as a pointer there would give it.
        glm::vec2 s = ScreenPoint(p + glm::vec3(0, 0, 1.16f));
        auto* cam = Active().FindFirst<engine::Camera>();
        auto ray = cam->ScreenPointToRay(s);
        Active().Physics().SyncTransforms();
        auto hit = Active().Physics().Raycast(ray, 1000.0f, CastleLayers::PlacementMask);
        auto hitAll = Active().Physics().Raycast(ray, 1000.0f);
        std::printf("f %s at %f %f %f screen %f %f cam %f %f %f hit %s all %s\n", f->GetObject().Name().c_str(), p.x, p.y, p.z, s.x, s.y,
                    cam->GetTransform().Position().x, cam->GetTransform().Position().y, cam->GetTransform().Position().z,
                    hit ? hit->collider->GetObject().Name().c_str() : "none", hitAll ? hitAll->collider->GetObject().Name().c_str() : "none");
    }
}
}}
namespace castle { namespace {
TEST_F(DebugTest, Carry) {
    LoadCastleScene([](authoring::CastleContent& content) {
        testing::ShortArena(content);
        authoring::RoadGroup ahead;
        ahead.markers = {{-0.6f, 0.0f, 3.0f}, {0.6f, 0.0f, 6.0f}};
        content.levels[0].groups = {ahead};
    });
    ReachCastle();
    Melee2Controller* f = Followers().front();
    // Read once before the press, so the pointer's path stays fixed while the follower itself
    // moves.
    glm::vec3 p = f->GetTransform().Position();
    Pointer().PressAt(ScreenPoint(p + glm::vec3(0, 0, 1.16f)));
    for (int i = 0; i < 70; ++i) {
        // The frame runs before the pointer moves, so it sees the position set in the round
        // before; the first frame sees the press point.
        RunFrames(1);
        glm::vec3 q = f->GetTransform().Position();
        if (i % 5 == 0) std::printf("frame %d held %d take %d pos %f %f %f old %p saved %p\n", i, App().GetInput().PointerHeld(), f->TakeItUp(), q.x, q.y, q.z, (void*)f->OldObject(), (void*)f->SavedNew());
        // The offset rises by 0.09 a frame to 3.15 at frame 35 and falls back to 0.09 at frame 69.
        // The aimed z thus goes from 1.16 beyond the start to 1.99 short of it, and returns.
        float d = i < 35 ? 0.09f * i : 0.09f * (70 - i);
        glm::vec2 sp = ScreenPoint(p + glm::vec3(0, 0, 1.16f - d));
        Pointer().MoveTo(sp);
        if (i % 4 == 0) {
            auto* cam = Active().FindFirst<engine::Camera>();
            auto ray = cam->ScreenPointToRay(sp);
            Active().Physics().SyncTransforms();
            auto hit = Active().Physics().Raycast(ray, 1000.0f, CastleLayers::PlacementMask);
            std::printf(" ray %d o %f %f %f d %f %f %f hit %s\n", i, ray.Origin().x, ray.Origin().y, ray.Origin().z, ray.Direction().x, ray.Direction().y, ray.Direction().z, hit ? hit->collider->GetObject().Name().c_str() : "none");
        }
    }
}
}}
