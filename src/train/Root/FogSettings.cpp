#include "train/Root/FogSettings.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"

void FogSettings::Activated() {
    if (auto* settings = GetScene().FindFirst<engine::RenderSettings>())
        settings->SetFogColor(fogColor);
}
