#include "train/Root/CoinsAnimation.h"

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace Scripts {

namespace {

// A coin's place on the canvas, driven without a function object: every coin in flight is
// driven every frame.
struct AnchoredPosition {
    engine::UiRect* rect;

    glm::vec2 Get() const { return rect->AnchoredPosition(); }
    void Set(glm::vec2 position) const { rect->SetAnchoredPosition(position); }
};

}  // namespace

void CoinsAnimation::Created() {
    _motionWait = settings.waitDuration;
    // The second wait equals the flight's length, so at a time scale of 1 the coin goes about when
    // it arrives.
    _effectWait = settings.motionDuration;
}

void CoinsAnimation::CollectCoins(const engine::Transform& worldPosition, std::int32_t) {
    if (settings.isDisabled) return;
    engine::SceneObject& coin =
        GetScene().Instantiate(*links.coin, &links.screenCanvas->GetTransform());
    LocateCoin(coin, worldPosition.Position());
    StartRoutine(CoinLife(coin));
}

// First among the canvas's children, so the coins are drawn behind the other widgets.
void CoinsAnimation::LocateCoin(engine::SceneObject& coin, glm::vec3 worldPosition) const {
    const glm::vec3 screen = links.mainCamera->WorldToScreenPoint(worldPosition);
    coin.GetTransform().SetAsFirstSibling();
    coin.GetComponent<engine::UiRect>()->SetAnchoredPosition(CanvasPoint({screen.x, screen.y}));
    coin.GetTransform().SetLocalScale(glm::vec3(1.0f));
}

glm::vec2 CoinsAnimation::CanvasPoint(glm::vec2 screenPoint) const {
    const auto area = engine::UiRect::ScreenRectOf(*links.screenCanvas);
    const glm::vec2 centre = area ? area->Center() : glm::vec2(0.0f);
    // Screen distance from the centre, undone by the canvas scale: x 1160 with a centre of 960 and
    // a scale of 2 gives 100.
    return (screenPoint - centre) / links.canvas->ScaleFactor();
}

// The waits are real time and the tweens game time: a time scale of 0 holds a coin in place
// until it goes.
engine::Routine CoinsAnimation::CoinLife(engine::SceneObject& coin) {
    const engine::Handle<engine::SceneObject> alive(coin);
    coin.GetTransform().SetLocalScale(glm::vec3(settings.startScale));
    co_await engine::WaitRealSeconds{_motionWait};
    if (!alive) co_return;
    engine::UiRect& rect = *coin.GetComponent<engine::UiRect>();
    const auto target = engine::UiRect::ScreenRectOf(*links.coinsPosition);
    const glm::vec2 end = CanvasPoint(target ? target->Center() : glm::vec2(0.0f));
    engine::Tween& grow =
        Tweens().ScaleLocal(coin.GetTransform(), glm::vec3(1.0f), settings.scaleAnimationDuration);
    engine::Tween& fly = Tweens().Drive<glm::vec2>(rect.Life(), AnchoredPosition{&rect}, end,
                                                  settings.motionDuration);
    const engine::Handle<engine::Tween> growing(grow);
    const engine::Handle<engine::Tween> flying(fly);
    co_await engine::WaitRealSeconds{_effectWait};
    if (growing) growing->Kill();
    if (flying) flying->Kill();
    if (alive) GetScene().Destroy(coin);
}

}  // namespace Scripts
