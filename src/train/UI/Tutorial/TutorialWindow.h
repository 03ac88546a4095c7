#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "train/UI/Tutorial/TutorialWindowState.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace Scripts::UI::Buttons {
class BuyButton;
}

namespace Scripts::UI::Tutorial {

// The tutorial's overlay: a hint text box, four pointers next to their buttons, and a lock over
// the base buttons of the preparation window and the upgrade menu.
class TutorialWindow final : public engine::Component {
public:
    struct Links {
        engine::SceneObject* tutorialTextObject = nullptr;
        engine::Text* tutorialText = nullptr;
        Buttons::BuyButton* buyWeapon = nullptr;
        engine::SceneObject* weaponPointer = nullptr;
        engine::Button* startWave = nullptr;
        engine::SceneObject* startWavePointer = nullptr;
        engine::Button* upgradeButton = nullptr;
        engine::SceneObject* upgradeButtonPointer = nullptr;
        engine::Button* closeUpgradeButton = nullptr;
        std::vector<Buttons::BuyButton*> upgradeButtons;  // the first is the damage upgrade
        engine::SceneObject* upgradeDamagePointer = nullptr;
    };

    explicit TutorialWindow(Links links);

    const Links links;

    engine::Event<TutorialWindow> OnWeaponBuy;
    engine::Event<TutorialWindow> OnUpgradeMenuOpen;
    engine::Event<TutorialWindow> OnUpgradeDamage;
    engine::Event<TutorialWindow> OnUpgradeClose;

    // Locks every base button, shows the hint (hidden when empty), then unlocks and points at
    // what the state is about. Throws std::out_of_range for a state outside the enum.
    void SetState(TutorialWindowState tutorialWindowState, const std::string& infoText);

protected:
    // Once: every turret purchase raises OnWeaponBuy.
    void Created() override;

private:
    void EnableBaseButtons(bool isEnabled);
    void EnableTutorialText(const std::string& text);
    void BuyWeapon();
    void StartWave();
    void UpgradePanel();
    void UpgradeDamage();
    void CloseUpgradeWindow();
};

}  // namespace Scripts::UI::Tutorial
