/*
 * Each function hands the tween service a getter, a setter and the widget's Life(); the lambdas
 * hold bare references, so they must not run once the widget is gone.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenService.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

Tween& FadeAlpha(TweenService& tweens, UiGroup& group, float to, float duration) {
    return tweens.To<float>(
        group.Life(), [&group] { return group.Alpha(); },
        [&group](float alpha) { group.SetAlpha(alpha); }, to, duration);
}

Tween& MoveToScreenPoint(TweenService& tweens, UiRect& rect, glm::vec2 to, float duration) {
    // Both lambdas convert through the parent's placement at the time of the call, so a parent
    // that moves meanwhile does not bend the path.
    return tweens.To<glm::vec2>(
        rect.Life(), [&rect] { return rect.ScreenPoint(); },
        [&rect](glm::vec2 point) { rect.SetScreenPoint(point); }, to, duration);
}

Tween& SlideValue(TweenService& tweens, Slider& slider, float to, float duration) {
    return tweens.To<float>(
        slider.Life(), [&slider] { return slider.Value(); },
        [&slider](float value) { slider.SetValue(value); }, to, duration);
}

}  // namespace engine
