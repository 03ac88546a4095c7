/*
 * Turns the shop's content file into a ShopContent, reading each number through an allowed range.
 * LoadShopContent walks the sections under the root in turn and hands the shapes that repeat to
 * ReadPrice and ReadUpgrade. The check for unknown keys takes no list of keys, so it has to stay
 * after the last read; a new field must be read before it.
 */
#include "train/authoring/ShopContentLoader.h"

#include "engine/util/ContentReader.h"

namespace Scripts::authoring {

namespace {

using engine::ContentNode;

// Shared upper bounds: durations in seconds, positions as a reach either side of zero, prices as
// whole coins that still fit an int.
constexpr float MaxSeconds = 3600.0f;
constexpr float MaxReach = 100.0f;
constexpr int MaxPrice = 1000000000;
constexpr float MaxFactor = 1000.0f;

// Takes the whole "slots" node, which also holds the positions and size that LoadShopContent reads
// itself; only the colours sit one level deeper.
Slot_Logic::Slot::Settings ReadSlot(const ContentNode& node) {
    Slot_Logic::Slot::Settings slot;
    const ContentNode colors = node["colors"];
    slot.empty = colors["empty"].Color();
    slot.freePlace = colors["freePlace"].Color();
    slot.enabledUpgrade = colors["enabledUpgrade"].Color();
    slot.disabledUpgrade = colors["disabledUpgrade"].Color();
    slot.busy = colors["busy"].Color();
    slot.motionTime = node["motionTime"].Float(0, MaxSeconds);
    slot.scaleEffect = node["scaleEffect"].Float(0.5f, 2.0f);
    slot.scaleEffectDuration = node["scaleEffectDuration"].Float(0, MaxSeconds);
    return slot;
}

UI::Buttons::BuyButton::Settings ReadPrice(const ContentNode& node) {
    UI::Buttons::BuyButton::Settings price;
    price.saveKey = node["saveKey"].String();
    // A key that is present but empty is refused here, with the failure reported at saveKey itself
    // rather than at the enclosing node.
    if (price.saveKey.empty()) node["saveKey"].Fail("a settings key");
    price.startPrice = node["startPrice"].Int(0, MaxPrice);
    price.baseAmount = node["baseAmount"].Int(0, MaxPrice);
    price.multiplier = node["multiplier"].Float(0, MaxFactor);
    price.powMultiplier = node["powMultiplier"].Float(0, 10);
    return price;
}

UpgradeContent ReadUpgrade(const ContentNode& node) {
    UpgradeContent upgrade;
    upgrade.title = node["title"].String();
    // The price keys lie beside the title and the upgrade keys, so the same node is passed on.
    upgrade.price = ReadPrice(node);
    upgrade.upgrade.maxUpgrade = node["maxUpgrade"].Float(1, 10);
    upgrade.upgrade.startUpgrade = node["startUpgrade"].Float(0, 10);
    // A step of 0 would never complete the upgrade.
    upgrade.upgrade.upgradeStep = node["upgradeStep"].Float(0.001f, 10);
    return upgrade;
}

}  // namespace

ShopContent LoadShopContent(const std::filesystem::path& file, int turretLevels) {
    const engine::ContentDocument document(file);
    const ContentNode root = document.Root();
    ShopContent content;

    const ContentNode slots = root["slots"];
    for (const ContentNode& node : slots["positions"].NonEmptyElements("slot position"))
        content.slotPositions.push_back(node.Vec3(-MaxReach, MaxReach));
    content.slotSize = slots["size"].Vec3(0.01f, MaxReach);
    content.slot = ReadSlot(slots);

    // Only the two positions come from the file; the drag's layer mask is filled in by BuildDrag.
    const ContentNode drag = root["drag"];
    content.drag.yWeaponPosition = drag["yWeaponPosition"].Float(-MaxReach, MaxReach);
    content.drag.zWeaponPosition = drag["zWeaponPosition"].Float(-MaxReach, MaxReach);

    const ContentNode weapon = root["weaponButton"];
    content.weaponPrice = ReadPrice(weapon);
    // Levels count from 1, and turretLevels itself is still allowed.
    content.weapon.weaponLevel = weapon["weaponLevel"].Int(1, turretLevels);

    const ContentNode upgrades = root["upgrades"];
    content.damage = ReadUpgrade(upgrades["damage"]);
    content.speed = ReadUpgrade(upgrades["speed"]);
    content.income = ReadUpgrade(upgrades["income"]);

    const ContentNode coins = root["coins"];
    content.coins.isDisabled = coins["isDisabled"].Bool();
    content.coins.motionDuration = coins["motionDuration"].Float(0, MaxSeconds);
    content.coins.waitDuration = coins["waitDuration"].Float(0, MaxSeconds);
    content.coins.scaleAnimationDuration = coins["scaleAnimationDuration"].Float(0, MaxSeconds);
    content.coins.startScale = coins["startScale"].Float(0, 10);
    document.RefuseUnknownKeys();
    return content;
}

}  // namespace Scripts::authoring
