#pragma once

#include "CastleSceneFixture.h"

#include "castle/ControllerFinish.h"
#include "castle/SettingPanel.h"
#include "castle/SpineController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace castle::testing {

// The castle scene with the run's edges in reach: the home panel's buttons that open the spin
// and settings panels, and a run ended at once with the pools a test sets.
class MetaFixture : public CastleSceneFixture {
protected:
    // Past the loading bar, on the home panel.
    void ReachHome() {
        ASSERT_TRUE(RunUntil([this] { return Named("SpinButton").ActiveInHierarchy(); }, 8.0));
    }
    void OpenSpin() {
        ReachHome();
        Tap("SpinButton");
        ASSERT_TRUE(Named("PanelSpin").ActiveInHierarchy());
    }
    void OpenSettings() {
        ReachHome();
        Tap("SettingsButton");
        ASSERT_TRUE(Named("PanelSettings").ActiveInHierarchy());
    }
    // From the home panel, the run is over with these pools; returns once the finish screen
    // has stepped its first frame.
    void FinishRun(float enemies, float players) {
        ReachHome();
        Flags().CurrentHealthEnemys = enemies;
        Flags().CurrentHealthPlayers = players;
        Flags().GameFinish = true;
        ASSERT_TRUE(RunUntil([this] { return Finish().CurrentRotation() != 0.0f; }, 0.5));
        ASSERT_TRUE(Named("PanelVectory").ActiveInHierarchy());
    }

    std::string TextOf(const std::string& name) {
        return Named(name).GetComponent<engine::Text>()->GetText();
    }
    ControllerFinish& Finish() { return Find<ControllerFinish>(); }
    SpineController& Wheel() { return Find<SpineController>(); }
    SettingPanel& Panel() { return Find<SettingPanel>(); }
};

}  // namespace castle::testing
