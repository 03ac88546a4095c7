#pragma once

class BooleanManager;
class DataManager;
class GameManager;
class UICamnvas;
class UIController;

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace castle::authoring {

struct MetaContent;

// The managers whose fields the panels fill.
struct InterfaceOwners {
    BooleanManager* flags;
    GameManager* game;
    UIController* ui;
    UICamnvas* labels;
    DataManager* keys;
    const MetaContent* meta;
};

// The canvas: the full-screen drag control, the home, run and battle panels, the labels, the
// key icons, the settings, spin and victory panels, and the loading overlay on top.
void BuildInterface(engine::Scene& scene, engine::SceneObject& managers,
                    const InterfaceOwners& owners);

}  // namespace castle::authoring
