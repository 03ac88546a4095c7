#pragma once

#include "castle/authoring/CastleMetaContent.h"

class BooleanManager;
class GameManager;

namespace engine {
class SceneObject;
}

namespace castle::authoring {

// The panels of the run's edges, each a full-screen child of the canvas, built hidden: the
// victory panel with the finish screen and the pictures strip, the spin panel with the wheel,
// and the settings panel with its switches and the rate button. The panels close through
// `game`, as their buttons on the home panel open them.
engine::SceneObject& BuildVictoryPanel(engine::SceneObject& canvas, BooleanManager& flags,
                                       const MetaContent& meta);
engine::SceneObject& BuildSpinPanel(engine::SceneObject& canvas, GameManager& game,
                                    const MetaContent& meta);
engine::SceneObject& BuildSettingsPanel(engine::SceneObject& canvas, GameManager& game,
                                        const MetaContent& meta);
// The icon whose picture is downloaded, on the home panel.
void BuildAdIcon(engine::SceneObject& home, const MetaContent& meta);

}  // namespace castle::authoring
