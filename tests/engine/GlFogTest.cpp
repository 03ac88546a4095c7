/*
 * Compares the fog amount computed from the packed factors with the amount computed directly from
 * the view's start, end and density. The two formulas are written out separately on the CPU, so no
 * GL context is needed and an error in deriving the factors shows as a difference.
 */
#include "engine/platform/gl/GlFog.h"
#include "engine/render/SceneView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::testing {
namespace {

// The amount of fog the shader's formula gives with the factors, as GlFog::Source has it.
float ShaderAmount(FogMode mode, glm::vec2 factors, float distance) {
    switch (mode) {
        case FogMode::Linear:
            // For fog from 40 to 140 the factors have to be 0.01 and -0.4: at distance 90 that
            // gives 0.9 - 0.4 = 0.5.
            return std::clamp(distance * factors.x + factors.y, 0.0f, 1.0f);
        case FogMode::Exponential:
            // A power of two replaces e, so the factor must carry the density divided by ln 2:
            // 0.02 becomes about 0.0289.
            return 1.0f - std::exp2(-factors.x * distance);
        case FogMode::ExponentialSquared:
            // The factor is squared along with the distance, so here the density is divided by the
            // square root of ln 2.
            return 1.0f - std::exp2(-(factors.x * distance) * (factors.x * distance));
    }
    return 0.0f;
}

// The fog's own definition of each mode.
float DefinedAmount(const SceneView& view, float distance) {
    switch (*view.fog) {
        case FogMode::Linear:
            return std::clamp((distance - view.fogStart) / (view.fogEnd - view.fogStart), 0.0f,
                              1.0f);
        case FogMode::Exponential:
            return 1.0f - std::exp(-view.fogDensity * distance);
        case FogMode::ExponentialSquared:
            return 1.0f - std::exp(-(view.fogDensity * distance) * (view.fogDensity * distance));
    }
    return 0.0f;
}

TEST(GlFogTest, Factors_GiveEachModesDefinedAmountAtEveryDistance) {
    for (const FogMode mode :
         {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared}) {
        SceneView view;
        view.fog = mode;
        view.fogStart = 40.0f;
        view.fogEnd = 140.0f;
        view.fogDensity = 0.02f;
        const glm::vec2 factors = GlFog::Factors(view);
        for (const float distance : {0.0f, 10.0f, 40.0f, 41.0f, 90.0f, 139.0f, 140.0f, 500.0f}) {
            EXPECT_NEAR(ShaderAmount(mode, factors, distance), DefinedAmount(view, distance), 1e-5f)
                << "mode " << static_cast<int>(mode) << " at " << distance;
        }
    }
}

TEST(GlFogTest, Factors_OfLinearFogWithNoDepthStayFinite) {
    SceneView view;
    view.fog = FogMode::Linear;
    view.fogStart = 50.0f;
    view.fogEnd = 50.0f;
    const glm::vec2 factors = GlFog::Factors(view);
    // Dividing by fogEnd - fogStart would divide by zero. The factors must stay finite and still
    // make a step: no fog one unit before 50, full fog one unit past it.
    EXPECT_TRUE(std::isfinite(factors.x) && std::isfinite(factors.y));
    EXPECT_EQ(ShaderAmount(FogMode::Linear, factors, 49.0f), 0.0f);
    EXPECT_EQ(ShaderAmount(FogMode::Linear, factors, 51.0f), 1.0f);
}

}  // namespace
}  // namespace engine::testing
