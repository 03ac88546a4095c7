#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The loading bar: fills in six seconds, then swaps its overlay for the gameplay UI.
class LoadingScreen final : public engine::Component {
public:
    static constexpr float FillSeconds = 6.0f;

    engine::Image* LoadingBar = nullptr;
    engine::Text* ValueLoading = nullptr;
    engine::SceneObject* FinishLoadingUI = nullptr;
    engine::SceneObject* UIGamePLay = nullptr;

protected:
    // When first enabled: the bar starts empty.
    void Started() override;
    // Every frame: the swap once full, otherwise the fill and its label.
    void Step() override;
};
