/*
 * Checks the settings field by field and throws at the first bad one, so that ParticleSystem can
 * run on them without further tests.
 */
#include "engine/render/ParticleSettings.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

void Require(bool valid, const char* field, const char* expected) {
    if (!valid) {
        throw std::invalid_argument(std::string("ParticleSettings.") + field + " must be " +
                                    expected);
    }
}

bool Finite(float value) {
    return std::isfinite(value);
}

}  // namespace

void ParticleSettings::Validate() const {
    // Finiteness is tested separately because infinity would pass the comparison. A duration of 0
    // would keep a looping system's emission loop from ever ending.
    Require(Finite(duration) && duration > 0.0f, "duration", "positive");
    Require(Finite(startLifetime) && startLifetime > 0.0f, "startLifetime", "positive");
    // Negative speeds are allowed and send particles backwards.
    Require(Finite(startSpeed), "startSpeed", "finite");
    Require(Finite(startSize) && startSize >= 0.0f, "startSize", "0 or more");
    Require(Finite(gravityModifier), "gravityModifier", "finite");
    Require(Finite(rateOverTime) && rateOverTime >= 0.0f, "rateOverTime", "0 or more");
    Require(Finite(emissionRateFactor) && emissionRateFactor >= 0.0f, "emissionRateFactor",
            "0 or more");
    Require(burstCount >= 0, "burstCount", "0 or more");
    Require(Finite(coneAngle) && coneAngle >= 0.0f && coneAngle <= 180.0f, "coneAngle",
            "in [0, 180] degrees");
    Require(Finite(shapeRadius) && shapeRadius >= 0.0f, "shapeRadius", "0 or more");
    // ParticleSystem casts this limit to size_t, where -1 would become a huge number.
    Require(maxParticles >= 0, "maxParticles", "0 or more");
    // An enum can hold a value cast from any integer, so the two names are checked too.
    Require(simulationSpace == SimulationSpace::Local || simulationSpace == SimulationSpace::World,
            "simulationSpace", "Local or World");
}

}  // namespace engine
