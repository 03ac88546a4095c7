/*
 * Row a holds one bit per layer, and bit b says whether a and b may touch. Each change is written
 * to both rows, so a lookup reads just one.
 */
#pragma once

#include "engine/physics/LayerMask.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace engine {

// Which pairs of layers may touch; symmetric, every pair by default.
class LayerMatrix final {
public:
    LayerMatrix() { _rows.fill(~std::uint32_t{0}); }

    bool Collide(int a, int b) const { return LayerMask(_rows[Row(a)]).Contains(b); }
    void Set(int a, int b, bool collide) {
        const std::uint32_t bitA = LayerMask::Of(a).Bits();
        const std::uint32_t bitB = LayerMask::Of(b).Bits();
        // Set(2, 5, false) clears bit 5 of row 2 and bit 2 of row 5; with a == b the second line
        // repeats the first.
        _rows[Row(a)] = collide ? _rows[Row(a)] | bitB : _rows[Row(a)] & ~bitB;
        _rows[Row(b)] = collide ? _rows[Row(b)] | bitA : _rows[Row(b)] & ~bitA;
    }
    bool operator==(const LayerMatrix&) const = default;

private:
    static std::size_t Row(int layer) {
        assert(LayerMask::IsLayer(layer));
        return static_cast<std::size_t>(layer);
    }

    std::array<std::uint32_t, LayerMask::LayerCount> _rows;
};

}  // namespace engine
