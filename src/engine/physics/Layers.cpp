/*
 * Keeps one table of layer names for the whole process, in which a name's position is its layer
 * index and an empty string marks an unnamed layer. Define() and Mask() look names up through
 * IndexOf(), so a name stands for at most one index.
 */
#include "engine/physics/Layers.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names{"Default"};
    return names;
}

}  // namespace

void Layers::Define(int index, std::string name) {
    if (!LayerMask::IsLayer(index)) throw std::out_of_range("index");
    if (name.empty()) throw std::invalid_argument("name: a layer needs a name");
    const std::optional<int> existing = IndexOf(name);
    // Giving a layer the name it already has is accepted.
    if (existing && *existing != index) {
        throw std::invalid_argument("name: layer '" + name + "' is already layer " +
                                    std::to_string(*existing));
    }
    Names()[static_cast<size_t>(index)] = std::move(name);
}

std::optional<int> Layers::IndexOf(std::string_view name) {
    const auto& names = Names();
    const auto found = std::find(names.begin(), names.end(), name);
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty() || found == names.end()) return std::nullopt;
    return static_cast<int>(found - names.begin());
}

std::string_view Layers::NameOf(int index) {
    // The view points into the table, so don't keep it past a Define() of the same index.
    return LayerMask::IsLayer(index) ? std::string_view(Names()[static_cast<size_t>(index)])
                                     : std::string_view();
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = LayerMask::None();
    for (std::string_view name : names) {
        const std::optional<int> index = IndexOf(name);
        if (!index) throw std::invalid_argument("unknown layer '" + std::string(name) + "'");
        mask = mask | LayerMask::Of(*index);
    }
    return mask;
}

}  // namespace engine
