/*
 * Turns a location's three track pieces into templates that the level can instantiate. For each
 * piece, LookOf samples its curve into rail and ground meshes once, and MakeChunk captures the
 * piece and that look in a build function. Each instance then gets its own curve points, trigger
 * volume and two mesh children, while the meshes and materials are shared. Since the drawn track
 * and the points given to the Chunk come from the same piece, editing a piece moves both together.
 */
#include "train/authoring/ChunkTemplates.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "train/Levels/Chunk.h"
#include "train/Levels/ChunkTrigger.h"
#include "train/Train/Bezier.h"

#include <vector>

namespace Scripts::authoring {

namespace {

constexpr int CurveSamples = 24;
constexpr float RailWidth = 2.6f;
constexpr float GroundWidth = 60.0f;
// Slightly under the rails, which are drawn at a height of 0.02: the gap of 0.07 keeps the two
// overlapping ribbons from flickering through each other.
constexpr float GroundDepth = -0.05f;

std::vector<glm::vec3> CurvePoints(const ChunkPiece& piece, float height) {
    std::vector<glm::vec3> points;
    // Both ends are included, so 24 samples give 25 points and the ribbon reaches exactly from
    // start to finish, meeting its neighbours without a gap.
    for (int i = 0; i <= CurveSamples; ++i) {
        // The cast keeps the division in floats: i = 12 gives 0.5, where integers would give 0 for
        // every point but the last.
        const float t = static_cast<float>(i) / CurveSamples;
        points.push_back(Train::Bezier::GetPoint(piece.start, piece.control, piece.finish, t) +
                         glm::vec3(0.0f, height, 0.0f));
    }
    return points;
}

// Makes an empty child whose transform marks a curve point. Being local to the root, it follows
// wherever the chunk is placed.
engine::Transform& Point(engine::SceneObject& root, const char* name, glm::vec3 localPosition) {
    engine::SceneObject& point = root.GetScene().CreateObject(name, &root.GetTransform());
    point.GetTransform().SetLocalPosition(localPosition);
    return point.GetTransform();
}

// The look of a piece, shared by every instance of its template.
struct PieceLook {
    std::shared_ptr<const engine::Mesh> rails;
    std::shared_ptr<const engine::Mesh> ground;
    std::shared_ptr<engine::Material> railMaterial;
    std::shared_ptr<engine::Material> groundMaterial;
};

std::shared_ptr<const engine::Template> MakeChunk(const char* name, const ChunkPiece& piece,
                                                  const PieceLook& look) {
    // The piece and the look are copied into the build function, so the template stays valid after
    // the LocationContent is gone.
    return std::make_shared<const engine::Template>(name, [piece, look](engine::SceneObject& root) {
        engine::Scene& scene = root.GetScene();
        engine::Transform& start = Point(root, "StartPosition", piece.start);
        engine::Transform& control = Point(root, "BezierPoint2", piece.control);
        engine::Transform& finish = Point(root, "FinishPosition", piece.finish);
        // The finish carries a heading as well as a position, so a turn can end facing its exit.
        // Chunk and ChunkTrigger both link to this same transform and so agree on where the piece
        // ends.
        finish.SetLocalEulerAngles({0.0f, piece.finishYaw, 0.0f});
        root.AddComponent<Levels::Chunk>(piece.chunk,
                                         Levels::Chunk::Links{&start, &control, &finish});

        // The volume and its ChunkTrigger share a child of their own, apart from the Chunk on the
        // root. The centre and size are thus in the piece's local space.
        engine::SceneObject& trigger = scene.CreateObject("Trigger", &root.GetTransform());
        auto& volume = trigger.AddComponent<engine::BoxCollider>();
        volume.SetCenter(piece.triggerCenter);
        volume.SetSize(piece.triggerSize);
        volume.SetTrigger(true);
        trigger.AddComponent<Levels::ChunkTrigger>(Levels::ChunkTrigger::Links{&finish});

        scene.CreateObject("Rails", &root.GetTransform())
            .AddComponent<engine::MeshView>(look.rails, look.railMaterial);
        scene.CreateObject("Ground", &root.GetTransform())
            .AddComponent<engine::MeshView>(look.ground, look.groundMaterial);
    });
}

PieceLook LookOf(const ChunkPiece& piece, const LocationContent& location) {
    // The same centre line at two heights, as wide ground and narrow rails.
    const std::vector<glm::vec3> rails = CurvePoints(piece, 0.02f);
    const std::vector<glm::vec3> ground = CurvePoints(piece, GroundDepth);
    return {engine::Primitives::Ribbon(rails, RailWidth),
            engine::Primitives::Ribbon(ground, GroundWidth),
            engine::Material::Colored("Rails", location.railColor),
            engine::Material::Colored("Ground", location.groundColor)};
}

}  // namespace

Levels::LevelChunks MakeLocationChunks(const LocationContent& location) {
    Levels::LevelChunks chunks;
    // The look must be made from the same piece it is paired with, or the track shown would differ
    // from the curve the chunk describes.
    chunks.straightChunk =
        MakeChunk("StraightChunk", location.straight, LookOf(location.straight, location));
    chunks.turnChunk = MakeChunk("TurnChunk", location.turn, LookOf(location.turn, location));
    chunks.turnTwoChunk =
        MakeChunk("TurnTwoChunk", location.turnTwo, LookOf(location.turnTwo, location));
    return chunks;
}

}  // namespace Scripts::authoring
