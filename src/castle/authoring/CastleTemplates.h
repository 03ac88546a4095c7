#pragma once

#include "castle/authoring/CastleContent.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <array>
#include <memory>

namespace castle::authoring {

// The templates of one castle scene, kept by a scene object so that they live as long as the
// components that point at them: the three followers, the bullet with its hit effect, the bomb.
class CastleTemplates final : public engine::Component {
public:
    explicit CastleTemplates(const CastleContent& content);

    const engine::Template& Follower(FollowerKind kind) const {
        return *_followers[static_cast<size_t>(kind)];
    }
    const engine::Template& Bomb() const { return *_bomb; }

private:
    std::unique_ptr<engine::Template> _explosion;
    std::unique_ptr<engine::Template> _bullet;
    std::unique_ptr<engine::Template> _bomb;
    std::array<std::unique_ptr<engine::Template>, FollowerKindCount> _followers;
};

// An enemy of the kind as the scene holds it: an object named "SpiderEnemy" under `parent`.
engine::SceneObject& BuildEnemy(engine::Scene& scene, const EnemyContent& content, EnemyKind kind,
                                const engine::Template& bomb, glm::vec3 position,
                                engine::Transform* parent);

// The hero at the road's start, named "MainCharacter".
engine::SceneObject& BuildHero(engine::Scene& scene, const CastleContent& content);

}  // namespace castle::authoring
