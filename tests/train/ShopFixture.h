#pragma once

#include "BattleFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/ui/Button.h"
#include "train/Input_Logic/DragManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/Slot_Logic/Slot.h"
#include "train/Slot_Logic/SlotManager.h"
#include "train/Weapons/Weapon.h"

#include <memory>
#include <string>

namespace Scripts::testing {

// The shipped scene prepared through the pointer: turrets dragged between slots and buttons
// pressed, as a player would.
class ShopFixture : public BattleFixture {
protected:
    // The scene with this balance, stepped until the train rolls and the camera has settled.
    void Load(float money = 0.0f, const Edit& edit = {}) {
        LoadBattle({}, [&](authoring::TrainContent& content) {
            content.wallet.moneyCount = money;
            if (edit) edit(content);
        });
        RunSeconds(1.0);
    }

    Slot_Logic::Slot& SlotAt(int index) {
        return *Service<Slot_Logic::SlotManager>().links.slots[static_cast<size_t>(index)];
    }
    std::int32_t LevelAt(int index) { return SlotAt(index).GetCurrentLevel(); }
    glm::vec2 ScreenOf(const Slot_Logic::Slot& slot) {
        const glm::vec3 point = Camera().WorldToScreenPoint(slot.links.weaponPosition->Position());
        return {point.x, point.y};
    }
    engine::Camera& Camera() {
        return *ActiveScene().FindByName("MainCamera")->GetComponent<engine::Camera>();
    }
    engine::Color PadColor(int index) {
        return SlotAt(index).links.meshRenderer->MaterialInstance()->GetColor(
            engine::Material::ColorProperty);
    }
    const Slot_Logic::Slot::Settings& Pads() { return SlotAt(0).settings; }

    // Presses the pointer on a slot, a frame later moves it over another; the script lives until
    // Release.
    void PressOn(int from) {
        _input = std::make_unique<engine::ScriptedInput>(App().GetInput());
        _input->PressAt(ScreenOf(SlotAt(from)));
        RunFrames(1);
    }
    void MoveOver(int to) { MoveTo(ScreenOf(SlotAt(to))); }
    void MoveTo(glm::vec2 point) {
        _input->MoveTo(point);
        RunFrames(1);
    }
    // Lets go, finishes the drop and lets the turrets glide into place.
    void Release() {
        _input->Release();
        RunFrames(2);
        _input.reset();
        RunSeconds(0.5);
    }
    void Drag(int from, int to) {
        PressOn(from);
        MoveOver(to);
        MoveOver(to);
        Release();
    }

    void Press(const char* buttonName) {
        engine::ScriptedInput input(App().GetInput());
        input.Tap(*ActiveScene().FindByName(buttonName)->GetComponent<engine::Button>());
        RunFrames(3);
    }
    int WeaponCount() { return static_cast<int>(ActiveScene().FindAll<Weapons::Weapon>().size()); }
    Money_Logic::MoneyWallet& Wallet() { return Service<Money_Logic::MoneyWallet>(); }
    Input_Logic::DragManager& Drags() { return Service<Input_Logic::DragManager>(); }

private:
    std::unique_ptr<engine::ScriptedInput> _input;
};

}  // namespace Scripts::testing
