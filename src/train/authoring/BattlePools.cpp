/*
 * Turns the battle's content into object templates and registers each with the pool under the name
 * the content gives it. Every template captures its content by value, so an instance built long
 * after registration does not depend on the BattleContent passed in. Shots and pellets share one
 * mesh and one material per template, made before the build function rather than inside it. Bursts
 * and damage numbers carry their pool's name and a lifetime, which must be those of the entry they
 * are registered from.
 */
#include "train/authoring/BattlePools.h"

#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldText.h"
#include "train/Helpers/DamageText.h"
#include "train/Helpers/ParticleHandler.h"
#include "train/Projectiles/ProjectileParticle.h"
#include "train/authoring/RisingLabel.h"
#include "train/authoring/TrainLayers.h"

namespace Scripts::authoring {

namespace {

using engine::SceneObject;

const engine::Color DamageRed{1.0f, 0.25f, 0.15f, 1.0f};

struct Look {
    std::shared_ptr<const engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

// `size` is a diameter, halved here for the mesh and again in Flying for the collider: a size of
// 0.4 gives a radius of 0.2 in both, so the ball seen is also the volume that hits.
Look LookOf(float size, engine::Color color) {
    return {engine::Primitives::Sphere(size * 0.5f, 8, 5),
            engine::Material::Colored("Shot", color)};
}

// A trigger sphere on the projectile layer, seen as a small ball.
void Flying(SceneObject& root, float size, const Look& look) {
    root.SetLayer(TrainLayers::Projectile);
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(size * 0.5f);
    sphere.SetTrigger(true);
    root.AddComponent<engine::MeshView>(look.mesh, look.material);
}

engine::Template ProjectileTemplate(const ProjectileContent& content) {
    // Made outside the build function, whose copy shares the pointers. Moving this call inside
    // would create a new mesh and material for each instance.
    const Look look = LookOf(content.size, content.color);
    return engine::Template(content.pool, [content, look](SceneObject& root) {
        Flying(root, content.size, look);
        if (content.IsShell())
            root.AddComponent<Projectiles::ShootGunProjectile>(content.base, content.settings,
                                                               content.shell);
        else
            root.AddComponent<Projectiles::Projectile>(content.base, content.settings);
    });
}

engine::Template PelletTemplate(const EffectContent& content) {
    const Look look = LookOf(content.size, content.color);
    return engine::Template(content.pool, [content, look](SceneObject& root) {
        Flying(root, content.size, look);
        // Unlike a shot, a pellet gets no settings from the content here, only its size and
        // colour.
        root.AddComponent<Projectiles::ProjectileParticle>();
    });
}

engine::Template BurstTemplate(const EffectContent& content) {
    engine::ParticleSettings particles;
    // One lifetime drives the emitter, its particles and the PoolElement settings below; changing
    // only one of them would let the particles and their pooled object end at different times.
    particles.duration = content.lifeTime;
    particles.looping = false;
    particles.startLifetime = content.lifeTime;
    particles.startSpeed = content.particleSpeed;
    particles.startSize = content.size;
    particles.startColor = content.color;
    // With no steady rate, all particles come from the single burst.
    particles.rateOverTime = 0.0f;
    particles.burstCount = content.burstCount;
    particles.coneAngle = 40.0f;
    // A burst count of 12 caps the system at 12 particles, and a count of 0 still leaves a cap of
    // 1.
    particles.maxParticles = std::max(content.burstCount, 1);
    // Particles already emitted stay where they are in the world if the object moves.
    particles.simulationSpace = engine::SimulationSpace::World;
    return engine::Template(content.pool, [content, particles](SceneObject& root) {
        root.AddComponent<engine::ParticleSystem>(particles);
        root.AddComponent<Helpers::ParticleHandler>(
            Helpers::PoolElement::Settings{content.pool, content.lifeTime});
    });
}

engine::Template DamageTextTemplate(const BattleContent& content) {
    return engine::Template(content.damageTextPool, [content](SceneObject& root) {
        // The label comes first because both components below hold a reference to it. They also
        // share the lifetime, so the number's rise and its stay are set by the same value.
        auto& label = root.AddComponent<engine::WorldText>();
        label.SetColor(DamageRed);
        label.SetSize(0.8f);
        root.AddComponent<Helpers::DamageText>(
            Helpers::PoolElement::Settings{content.damageTextPool, content.damageTextLifeTime},
            label);
        root.AddComponent<RisingLabel>(RisingLabel::Settings{1.2f, content.damageTextLifeTime},
                                       label);
    });
}

}  // namespace

void RegisterBattlePools(engine::ObjectPool& pools, const BattleContent& content) {
    for (const ProjectileContent& projectile : content.projectiles)
        pools.Register(projectile.pool, ProjectileTemplate(projectile), projectile.poolSize);
    // The pellet flag alone decides the kind of template; the burst count and particle speed of a
    // pellet entry are not used.
    for (const EffectContent& effect : content.effects)
        pools.Register(effect.pool, effect.pellet ? PelletTemplate(effect) : BurstTemplate(effect),
                       effect.poolSize);
    pools.Register(content.damageTextPool, DamageTextTemplate(content), content.damageTextPoolSize);
}

}  // namespace Scripts::authoring
