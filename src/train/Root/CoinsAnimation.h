#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace Scripts {

// Flies a coin icon from a hit zombie to the money icon. Only a picture: the money is paid at
// the hit.
class CoinsAnimation final : public engine::Component {
public:
    struct Settings {
        bool isDisabled = false;
        float motionDuration = 0.6f;
        float waitDuration = 0.3f;  // the coin rests at the hit point first
        float scaleAnimationDuration = 0.3f;
        float startScale = 0.2f;
    };
    struct Links {
        engine::Camera* mainCamera = nullptr;
        engine::Canvas* canvas = nullptr;
        engine::SceneObject* screenCanvas = nullptr;  // full-screen; the coins fly in it
        engine::SceneObject* coinsPosition = nullptr;  // the money icon
        std::shared_ptr<const engine::Template> coin;  // a widget
    };

    CoinsAnimation(const Settings& settings, Links links)
        : settings(settings), links(std::move(links)) {}

    const Settings settings;
    const Links links;

    // One coin per call; `amount` is not used.
    void CollectCoins(const engine::Transform& worldPosition, std::int32_t amount);

protected:
    // Once: the two real-time waits are fixed here.
    void Created() override;

private:
    void LocateCoin(engine::SceneObject& coin, glm::vec3 worldPosition) const;
    // The anchored position under the screen canvas's centre of a screen point.
    glm::vec2 CanvasPoint(glm::vec2 screenPoint) const;
    engine::Routine CoinLife(engine::SceneObject& coin);

    float _motionWait = 0.0f;
    float _effectWait = 0.0f;
};

}  // namespace Scripts
