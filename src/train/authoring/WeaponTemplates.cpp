/*
 * Turns each entry of the content's turret list into an engine template, in list order.
 * MakeWeaponTemplates prepares the meshes and materials of an entry once and keeps them, with a
 * copy of the entry, in the template's callback. When that callback runs on a root object,
 * BuildTurret hangs the base, gun, barrel and muzzle under it and adds the weapon component last,
 * because the weapon is given pointers to those parts. Objects and components are made anew on
 * each call, while the look is shared by all turrets of one template.
 */
#include "train/authoring/WeaponTemplates.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/Primitives.h"
#include "train/Projectiles/Laser.h"
#include "train/Projectiles/LaserBeam.h"
#include "train/Weapons/LaserWeapon.h"
#include "train/Weapons/PistolWeapon.h"
#include "train/Weapons/ShootGunWeapon.h"
#include "train/authoring/ChildAt.h"

#include <string>

namespace Scripts::authoring {

namespace {

using engine::SceneObject;

const engine::Color Ghost{0.3f, 1.0f, 0.4f, 0.5f};
const engine::Color Sparkle{1.0f, 0.95f, 0.5f, 1.0f};
const engine::Color Smoke{0.1f, 0.1f, 0.1f, 1.0f};
const engine::Color Beam{1.0f, 0.15f, 0.1f, 1.0f};

// The defaults are the same for every turret. The barrel and the paint stay null until
// MakeWeaponTemplates fills them in, which has to happen before the look reaches BuildTurret.
struct TurretLook {
    std::shared_ptr<const engine::Mesh> base = engine::Primitives::Cylinder(0.45f, 0.3f, 12);
    std::shared_ptr<const engine::Mesh> barrel;
    std::shared_ptr<const engine::Mesh> ring = engine::Primitives::Cylinder(0.7f, 0.05f, 16);
    std::shared_ptr<const engine::Mesh> beam = engine::Primitives::Box({0.08f, 0.08f, 1.0f});
    std::shared_ptr<engine::Material> paint;
    std::shared_ptr<engine::Material> ghost = engine::Material::Colored("Ghost", Ghost);
    std::shared_ptr<engine::Material> sparkle = engine::Material::Colored("Appear", Sparkle);
    std::shared_ptr<engine::Material> smoke = engine::Material::Colored("Destroyed", Smoke);
    std::shared_ptr<engine::Material> beamColor = engine::Material::Colored("Beam", Beam);
};

// Barrels tell the kinds apart: a long thin pistol, a short thick shotgun, a laser rod.
std::shared_ptr<const engine::Mesh> BarrelOf(TurretKind kind) {
    switch (kind) {
        case TurretKind::Pistol:
            return engine::Primitives::Box({0.14f, 0.14f, 0.9f});
        case TurretKind::ShootGun:
            return engine::Primitives::Box({0.3f, 0.2f, 0.6f});
        case TurretKind::Laser:
            return engine::Primitives::Cylinder(0.09f, 0.9f, 8);
    }
    // Reached only by a value outside the three kinds above; the barrel's view would then be given
    // a null mesh.
    return nullptr;
}

SceneObject& Effect(SceneObject& parent, const char* name, const TurretLook& look,
                    const std::shared_ptr<engine::Material>& material) {
    SceneObject& effect = ChildAt(parent, name, {0.0f, 0.02f, 0.0f});
    effect.AddComponent<engine::MeshView>(look.ring, material);
    // Both rings start switched off, so a fresh turret shows neither until something activates the
    // objects handed over in the links.
    effect.SetActive(false);
    return effect;
}

void BuildTurret(SceneObject& root, const TurretContent& content, const TurretLook& look) {
    // The scale sits on the root, so all offsets and sizes below are in unscaled units: at scale 2
    // the base's 0.15 becomes 0.3 above the root.
    root.GetTransform().SetLocalScale(glm::vec3(content.scale));
    SceneObject& base = ChildAt(root, "Base", {0.0f, 0.15f, 0.0f});
    auto& baseView = base.AddComponent<engine::MeshView>(look.base, look.paint);
    // The gun has no view of its own. It is the pivot: barrel and muzzle are its children, so
    // turning this one transform aims both. The pistol's box is 0.9 long and centred at 0.3, so it
    // ends at 0.75, just short of the muzzle at 0.8.
    SceneObject& gun = ChildAt(root, "Gun", {0.0f, 0.45f, 0.0f});
    SceneObject& barrel = ChildAt(gun, "Barrel", {0.0f, 0.0f, 0.3f});
    // A cylinder stands along y, while the box barrels have their length along z; a quarter turn
    // about x lays the rod along z like them.
    if (content.kind == TurretKind::Laser)
        barrel.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& gunView = barrel.AddComponent<engine::MeshView>(look.barrel, look.paint);
    SceneObject& muzzle = ChildAt(gun, "ShootPoint", {0.0f, 0.0f, 0.8f});

    // Braced values are evaluated left to right, so AppearFx is added to the root before
    // DestroyFx, and both after Base and Gun.
    Weapons::Weapon::Links links{&gun.GetTransform(),
                                 &gunView,
                                 &baseView,
                                 look.ghost,
                                 &Effect(root, "AppearFx", look, look.sparkle),
                                 &Effect(root, "DestroyFx", look, look.smoke)};
    // Each case returns, so the links are moved from only once.
    switch (content.kind) {
        case TurretKind::Pistol:
            root.AddComponent<Weapons::PistolWeapon>(
                content.base, content.weapon, std::move(links),
                Weapons::PistolWeapon::Links{&muzzle.GetTransform(), content.projectilePool});
            return;
        case TurretKind::ShootGun:
            root.AddComponent<Weapons::ShootGunWeapon>(
                content.base, content.weapon, std::move(links),
                Weapons::PistolWeapon::Links{&muzzle.GetTransform(), content.projectilePool},
                content.shootGun);
            return;
        case TurretKind::Laser: {
            // The order follows the references: the beam component needs the bar's transform, the
            // laser needs the beam, and the weapon needs the laser. Switching the muzzle off also
            // hides the bar below it, so the turret starts with no beam showing.
            SceneObject& bar = ChildAt(muzzle, "Beam", {});
            bar.AddComponent<engine::MeshView>(look.beam, look.beamColor);
            auto& beam = muzzle.AddComponent<Projectiles::LaserBeam>(bar.GetTransform());
            auto& laser = muzzle.AddComponent<Projectiles::Laser>(content.laser, beam);
            muzzle.SetActive(false);
            root.AddComponent<Weapons::LaserWeapon>(content.base, content.weapon, std::move(links),
                                                    laser);
            return;
        }
    }
}

const char* KindName(TurretKind kind) {
    switch (kind) {
        case TurretKind::Pistol:
            return "Pistol";
        case TurretKind::ShootGun:
            return "ShootGun";
        case TurretKind::Laser:
            return "Laser";
    }
    return "Turret";
}

}  // namespace

Weapons::WeaponManager::Templates MakeWeaponTemplates(const BattleContent& content) {
    Weapons::WeaponManager::Templates templates;
    for (size_t level = 0; level < content.turrets.size(); ++level) {
        const TurretContent& turret = content.turrets[level];
        auto look = std::make_shared<TurretLook>();
        look->barrel = BarrelOf(turret.kind);
        look->paint = engine::Material::Colored("Paint", turret.color);
        // The name joins kind and index, so a pistol in entry 0 becomes "Pistol0". Capturing
        // turret by value copies the entry although the name is a reference here, so the callback
        // does not refer back to the content list.
        templates.push_back(std::make_shared<const engine::Template>(
            std::string(KindName(turret.kind)) + std::to_string(level),
            [turret, look](SceneObject& root) { BuildTurret(root, turret, *look); }));
    }
    return templates;
}

}  // namespace Scripts::authoring
