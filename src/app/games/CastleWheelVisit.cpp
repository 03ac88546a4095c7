/*
 * Runs a small state machine that moves by at most one step per call, so each tap can be played
 * before the next is chosen. The usual path is open, spin, wait, close, done; a spin that can't be
 * started goes straight to closing. The step is kept between calls, while the panel and wheel are
 * looked up afresh each time.
 */
#include "app/games/CastleWheelVisit.h"

#include "app/games/BotTaps.h"
#include "castle/SaveKeys.h"
#include "castle/SpineController.h"
#include "castle/UIController.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"

namespace app {

bool CastleWheelVisit::Busy(engine::Scene& scene, engine::ScriptedInput& script) {
    const auto* ui = scene.FindFirst<UIController>();
    const engine::SceneObject* panel = ui != nullptr ? ui->PanelSpin : nullptr;
    const auto* wheel = scene.FindFirst<SpineController>(true);
    switch (_step) {
        case Step::Open: {
            const auto& settings = scene.GetContainer().Resolve<engine::SettingsStore>();
            // A stored level of 0 or 2 skips the wheel, while 1 or 3 goes on to it.
            if (panel == nullptr || wheel == nullptr ||
                settings.GetInt(SaveKeys::Level, 0) % 2 == 0) {
                _step = Step::Done;
                return false;
            }
            if (TapIfShown(script, scene.FindByName("SpinButton"))) _step = Step::Spin;
            return true;
        }
        case Step::Spin:
            if (!panel->ActiveInHierarchy()) return true;
            if (wheel->SpineAutorizated() && TapIfShown(script, scene.FindByName("SpineButton"))) {
                _step = Step::Wait;
            } else {
                // Also taken when the button isn't shown, so the visit can't hang here.
                _step = Step::Close;
            }
            return true;
        case Step::Wait:
            if (!wheel->StartSpine()) _step = Step::Close;
            return true;
        case Step::Close: {
            const engine::Transform* close = panel->GetTransform().Find("CloseButton");
            if (close != nullptr) TapIfShown(script, &close->Object());
            // Done even without a close button; the caller gets false from the next call on.
            _step = Step::Done;
            return true;
        }
        case Step::Done:
            return false;
    }
    return false;
}

}  // namespace app
