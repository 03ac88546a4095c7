#include "train/authoring/RisingLabel.h"

#include "engine/core/Transform.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenService.h"

namespace Scripts::authoring {

namespace {

// The rise, eased out, and the fade to clear, eased in, in one track over the one life: as two
// tweens would play them, for the cost of one on a number shown at every hit.
class RiseAndFade final : public engine::TweenTrack {
public:
    RiseAndFade(engine::Transform& transform, engine::WorldText& label, glm::vec3 top)
        : _transform(transform), _label(label), _top(top) {}

    void Capture() override {
        _bottom = _transform.Position();
        _opacity = _label.GetColor().a;
    }
    void Apply(float t) override {
        const float rise = engine::Eased(engine::Ease::OutQuad, t);
        _transform.SetPosition(engine::Interpolate(_bottom, _top, rise));
        engine::Color color = _label.GetColor();
        color.a = engine::Interpolate(_opacity, 0.0f, engine::Eased(engine::Ease::InQuad, t));
        _label.SetColor(color);
    }

private:
    engine::Transform& _transform;
    engine::WorldText& _label;
    glm::vec3 _top;
    glm::vec3 _bottom{0.0f};
    float _opacity = 1.0f;
};

}  // namespace

void RisingLabel::Activated() {
    engine::Color color = _label.GetColor();
    color.a = 1.0f;
    _label.SetColor(color);
    engine::Transform& transform = GetTransform();
    const glm::vec3 top = transform.Position() + glm::vec3(0.0f, settings.rise, 0.0f);
    // Linear: the track eases each of its two parts itself.
    Tweens()
        .Play<RiseAndFade>(GetObject().Life(), settings.lifeTime, transform, _label, top)
        .SetEase(engine::Ease::Linear);
}

}  // namespace Scripts::authoring
