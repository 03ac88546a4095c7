#pragma once

#include "engine/render/MeshView.h"

namespace engine {

// The view of a character's body. It draws like a MeshView (bodies are rigid here); it is a
// type of its own so that game code can find a character's body among its parts.
class SkinnedMeshView final : public MeshView {
public:
    using MeshView::MeshView;
};

}  // namespace engine
