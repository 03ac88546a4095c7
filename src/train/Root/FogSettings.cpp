/*
 * Looks up the scene's render settings on activation and, if found, sets their fog colour.
 */
#include "train/Root/FogSettings.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"

void FogSettings::Activated() {
    if (auto* look = GetScene().FindFirst<engine::RenderSettings>())
        look->SetFogColor(settings.fogColor);
}
