#pragma once

#include "engine/physics/LayerMask.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 collision layers, shared by every scene. Content names its layers; index
// 0 starts out as "Default", the layer every new object is on.
class Layers final {
public:
    // Names layer `index` (0..31), replacing its old name. Throws std::out_of_range for the
    // index and std::invalid_argument for an empty name or one that another layer already has.
    static void Define(int index, std::string name);
    // The index of the layer of that name, if one has it.
    static std::optional<int> IndexOf(std::string_view name);
    // The name of layer `index`; empty when it has none.
    static std::string_view NameOf(int index);
    // The mask of the named layers. Throws std::invalid_argument naming an unknown layer.
    static LayerMask Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
