#pragma once

#include <cstdint>

namespace engine {

// A set of the 32 collision layers, for queries. Layers::Mask builds one from layer names.
class LayerMask final {
public:
    static constexpr int LayerCount = 32;

    constexpr explicit LayerMask(std::uint32_t bits) : _bits(bits) {}
    static constexpr LayerMask All() { return LayerMask(~std::uint32_t{0}); }
    static constexpr LayerMask None() { return LayerMask(0); }
    // The mask of one layer; nothing for an index outside 0..31.
    static constexpr LayerMask Of(int layer) {
        return IsLayer(layer) ? LayerMask(std::uint32_t{1} << layer) : None();
    }
    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < LayerCount; }

    constexpr std::uint32_t Bits() const { return _bits; }
    constexpr bool Contains(int layer) const { return (_bits & Of(layer)._bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(_bits | other._bits); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    std::uint32_t _bits;
};

}  // namespace engine
