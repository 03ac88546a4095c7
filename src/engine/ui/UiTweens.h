#pragma once

#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine {

class Slider;
class TweenService;
class UiGroup;
class UiRect;

// Tweens of UI properties through the scene's tween service. Each starts from the value at its
// start, dies with its widget and returns the tween so that options chain.

// The group's alpha.
Tween& FadeAlpha(TweenService& tweens, UiGroup& group, float to, float duration);
// The rect's pivot, in a straight line on the screen from where it is to the screen point.
Tween& MoveToScreenPoint(TweenService& tweens, UiRect& rect, glm::vec2 to, float duration);
// The slider's value, which tells the slider's listeners at every change.
Tween& SlideValue(TweenService& tweens, Slider& slider, float to, float duration);

}  // namespace engine
