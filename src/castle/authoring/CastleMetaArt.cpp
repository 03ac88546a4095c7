/*
 * Draws small pictures in code, pixel by pixel. Disc and Switch each describe a picture as a
 * function from a point to a colour; Paint calls that function at every pixel centre and packs the
 * results into a texture. Inside gives their shapes soft edges.
 */
#include "castle/authoring/CastleMetaArt.h"

#include <cmath>
#include <functional>
#include <memory>

namespace castle::authoring {

namespace {

using Painter = std::function<glm::vec4(glm::vec2 point)>;  // point from -1 to 1, y up

engine::Picture Paint(int width, int height, const Painter& paint) {
    engine::Texture texture;
    texture.width = width;
    texture.height = height;
    texture.pixels.resize(static_cast<size_t>(width * height * 4));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Samples the pixel's centre: at width 128 the first column gives x = -0.992 and the
            // last 0.992. y is flipped because rows count downwards.
            const glm::vec2 point{(column + 0.5f) / width * 2.0f - 1.0f,
                                  1.0f - (row + 0.5f) / height * 2.0f};
            const glm::vec4 colour = glm::clamp(paint(point), 0.0f, 1.0f);
            const size_t at = static_cast<size_t>((row * width + column) * 4);
            // The cast cuts off fractions, so 0.5 is stored as 127; the clamp above keeps values
            // within a byte.
            for (int channel = 0; channel < 4; ++channel)
                texture.pixels[at + static_cast<size_t>(channel)] =
                    static_cast<std::uint8_t>(colour[channel] * 255.0f);
        }
    }
    return engine::Picture::FromTexture(
        std::make_shared<const engine::Texture>(std::move(texture)));
}

// 1 inside, 0 outside, with a soft edge one pixel wide.
float Inside(float distance, float radius, float pixel) {
    // Exactly on the edge the result is 0.5, and it reaches 1 or 0 half a pixel to either side.
    // The pixel size must be in the units of distance.
    return glm::clamp((radius - distance) / pixel + 0.5f, 0.0f, 1.0f);
}

}  // namespace

engine::Picture Disc() {
    return Paint(256, 256, [](glm::vec2 point) {
        return glm::vec4(1.0f, 1.0f, 1.0f, Inside(glm::length(point), 1.0f, 2.0f / 256.0f));
    });
}

engine::Picture Switch(bool on) {
    const glm::vec4 track =
        on ? glm::vec4(0.25f, 0.75f, 0.35f, 1.0f) : glm::vec4(0.55f, 0.55f, 0.6f, 1.0f);
    const float knobX = on ? 0.5f : -0.5f;
    return Paint(128, 64, [track, knobX](glm::vec2 point) {
        // In track units: 2 wide, 1 high, round ends.
        const glm::vec2 at{point.x * 2.0f, point.y};
        // Distance to the line from -1 to 1 gives the track its round ends.
        const glm::vec2 nearestOnLine{glm::clamp(at.x, -1.0f, 1.0f), 0.0f};
        const float inTrack = Inside(glm::length(at - nearestOnLine), 1.0f, 0.03f);
        // The knob's centre lands on -1 or 1, the middle of a round end, and its radius of 0.8
        // leaves a rim of 0.2.
        const float inKnob = Inside(glm::length(at - glm::vec2(knobX * 2.0f, 0.0f)), 0.8f, 0.03f);
        const glm::vec3 colour = glm::mix(glm::vec3(track), glm::vec3(1.0f), inKnob);
        return glm::vec4(colour, std::max(inTrack, inKnob));
    });
}

}  // namespace castle::authoring
