/*
 * Turns labels, images and texts into one vertex list and a list of runs, then draws the runs in
 * order. Draw empties both lists, the adding methods work out a screen rect for each item and hand
 * a quad to Add, and the vertices are uploaded together once the lists are full. Depth testing is
 * off, so the order of adding alone decides what covers what. Runs hold bare texture pointers from
 * the picture and text caches, which must stay valid until the last draw call of the frame.
 */
#include "engine/platform/gl/GlUiRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/UiQuad.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawOrder.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Positions come in pixels from the bottom left and leave in clip space: on a screen 540 wide, x =
// 135 gives 135 / 540 * 2 - 1 = -0.5. The locations must match the Attribute calls in the
// constructor.
constexpr std::string_view VertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_color;
layout(location = 4) in float a_radialFill;

uniform vec2 u_screenSize;

out vec2 v_uv;
out vec2 v_local;
out vec4 v_color;
out float v_radialFill;

void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_color = a_color;
    v_radialFill = a_radialFill;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Three programs, so that a fragment pays for what its quad needs only: a software driver runs
// both sides of every branch, and the turn's arc tangent and a texture read are dear there. A
// radial fill keeps the part of the turn clockwise from the top, about the rect's centre.
constexpr std::string_view PlainFragmentShader = R"(
in vec4 v_color;

layout(location = 0) out vec4 o_color;

void main() {
    o_color = v_color;
}
)";

constexpr std::string_view TexturedFragmentShader = R"(
uniform sampler2D u_texture;

in vec2 v_uv;
in vec4 v_color;

layout(location = 0) out vec4 o_color;

void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// The arc tangent takes x before y, so it is 0 straight up and grows clockwise. The middle of the
// right edge has offset (0.5, 0) and turn 0.25; the middle of the left edge gives -0.25, which
// wraps to 0.75. With a fill of 0.5 the right one is kept and the left one discarded.
constexpr std::string_view RadialFragmentShader = R"(
uniform sampler2D u_texture;
uniform bool u_textured;

in vec2 v_uv;
in vec2 v_local;
in vec4 v_color;
in float v_radialFill;

layout(location = 0) out vec4 o_color;

void main() {
    vec2 offset = v_local - 0.5;
    float turn = atan(offset.x, offset.y) / 6.28318530718;
    if (turn < 0.0) turn += 1.0;
    if (turn > v_radialFill) discard;
    o_color = u_textured ? texture(u_texture, v_uv) * v_color : v_color;
}
)";

// Position 2, picture coordinate 2, place in the rect 2, colour 4, radial fill 1. This sum, the
// Attribute offsets and the insert in Add must change together.
constexpr int FloatsPerVertex = 11;
// A label right in front of the camera is drawn no larger, to bound its texture.
constexpr float MaxWorldTextPixels = 256.0f;
constexpr int VerticesPerQuad = 6;

struct Placement {
    TextRasterizer::LineAlignment lines;
    float horizontal;  // 0 left, 0.5 centre, 1 right
    float vertical;    // 0 bottom, 0.5 middle, 1 top
};

// Splits an alignment in two: how lines sit against each other inside the text's texture, and
// where that texture sits in the rect.
Placement PlacementOf(Text::Alignment alignment) {
    using A = Text::Alignment;
    using L = TextRasterizer::LineAlignment;
    switch (alignment) {
        case A::TopLeft:
            return {L::Left, 0.0f, 1.0f};
        case A::Top:
            return {L::Center, 0.5f, 1.0f};
        case A::TopRight:
            return {L::Right, 1.0f, 1.0f};
        case A::Left:
            return {L::Left, 0.0f, 0.5f};
        case A::Center:
            return {L::Center, 0.5f, 0.5f};
        case A::Right:
            return {L::Right, 1.0f, 0.5f};
        case A::BottomLeft:
            return {L::Left, 0.0f, 0.0f};
        case A::Bottom:
            return {L::Center, 0.5f, 0.0f};
        case A::BottomRight:
            return {L::Right, 1.0f, 0.0f};
    }
    // Reached only by a value outside the enum, which is centred.
    return {L::Center, 0.5f, 0.5f};
}

// Describes one float attribute of the interleaved vertex; `firstFloat` counts floats from the
// vertex's start, not bytes. It acts on the vertex array and buffer bound at the time.
void Attribute(GLuint index, GLint components, int firstFloat) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, FloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(firstFloat * sizeof(float)));
}

}  // namespace

GlUiRenderer::GlUiRenderer(bool es, TextRasterizer& rasterizer)
    : _plain(VertexShader, PlainFragmentShader, es),
      _textured(VertexShader, TexturedFragmentShader, es),
      _radial(VertexShader, RadialFragmentShader, es),
      _texts(rasterizer) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    // The vertex array records the buffer bound when each attribute is described, so the buffer is
    // bound first. Draw then needs to bind the vertex array only.
    _vertexBuffer.Bind();
    Attribute(0, 2, 0);
    Attribute(1, 2, 2);
    Attribute(2, 2, 4);
    Attribute(3, 4, 6);
    Attribute(4, 1, 10);
    glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlUiRenderer::Draw(const Scene& scene, const Camera* camera, glm::ivec2 viewport,
                        GlCache<Texture, GlTexture>& pictures) {
    _vertices.clear();
    _runs.clear();
    if (camera != nullptr) AddWorldTexts(scene, *camera, viewport);
    for (const UiDrawOrder::Item& item : UiDrawOrder::Collect(scene)) {
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(*image, item, pictures);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            AddText(*text, item);
        }
    }
    // Comes before the early return, so a frame with nothing to draw also ends for the text cache.
    // The runs are drawn after it, so it must leave this frame's textures alive.
    _texts.EndFrame();
    if (_runs.empty()) return;

    // A uniform belongs to its program, so the screen size is set in each of the three, and each
    // must be in use while it is set.
    for (const GlShader* shader : {&_plain, &_textured, &_radial}) {
        shader->Use();
        glUniform2f(shader->Uniform("u_screenSize"), static_cast<float>(viewport.x),
                    static_cast<float>(viewport.y));
        glUniform1i(shader->Uniform("u_texture"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    _vertexBuffer.Reserve(_vertices.size() * sizeof(float));
    GlStreamBuffer::Write(0, _vertices.data(), _vertices.size() * sizeof(float));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up: a half transparent quad
    // over an opaque pixel leaves 0.5 + 1 * 0.5 = 1. With the colour's factors it would leave 0.5
    // * 0.5 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const int textured = _radial.Uniform("u_textured");
    // The loop above used the radial program last. If its order changes, this must change with it,
    // or the first run is drawn with the wrong program.
    const GlShader* inUse = &_radial;
    for (const Run& run : _runs) {
        const GlShader& shader = run.radial ? _radial : run.texture != nullptr ? _textured : _plain;
        if (&shader != inUse) {
            shader.Use();
            inUse = &shader;
        }
        // Sets the uniform of the program in use, so it must follow the switch above. It is set
        // for each radial run because the value stays from the run before.
        if (run.radial) glUniform1i(textured, run.texture != nullptr ? 1 : 0);
        if (run.texture != nullptr) run.texture->Bind();
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlUiRenderer::AddImage(const Image& image, const UiDrawOrder::Item& item,
                            GlCache<Texture, GlTexture>& pictures) {
    std::optional<UiQuad> quad =
        UiQuad::ForImage(item.placement.UnturnedScreenRect(), item.DrawnColor(), image.FillAmount(),
                         image.GetFillMethod());
    // No quad means there is nothing to show, so no run is begun.
    if (!quad) return;
    // The quad is built from the unturned rect and only carries the turn; Add applies it to the
    // corners.
    quad->angle = item.placement.Angle();
    quad->pivot = item.placement.ScreenPivot();
    const auto& picture = image.GetPicture().texture;
    Add(*quad, picture != nullptr ? &pictures.Get(picture) : nullptr);
}

void GlUiRenderer::AddText(const Text& text, const UiDrawOrder::Item& item) {
    const Color color = item.DrawnColor();
    const Canvas* canvas = text.GetObject().GetComponentInParent<Canvas>();
    if (text.GetText().empty() || color.a <= 0.0f || canvas == nullptr) return;
    const Rect rect = item.placement.UnturnedScreenRect();
    const Placement placement = PlacementOf(text.GetAlignment());
    // Local scales (a button that swells when pressed) scale the letters with the rect.
    const float scale = canvas->ScaleFactor() * text.GetTransform().LossyScale().y;
    const int pixelSize = static_cast<int>(std::lround(text.FontSize() * scale));
    // Rounded down, so that wrapped lines are not allowed a pixel more than the rect has.
    const int wrapWidth = static_cast<int>(std::floor(rect.Size().x));
    if (pixelSize < 1 || wrapWidth < 1) return;
    const GlTexture* texture = _texts.Get(text.GetText(), pixelSize, wrapWidth, placement.lines);
    if (texture == nullptr) return;
    const glm::vec2 size(texture->Size());
    // The spare room is shared out by the alignment: a text 80 wide in a rect of 200 from x = 10,
    // centred, starts at 10 + 120 * 0.5 = 70. A text of 240 has -40 to share and starts at -10,
    // sticking out equally on both sides. Rounding puts texels on whole pixels, so that an
    // unturned text stays sharp under linear filtering.
    const glm::vec2 origin = glm::round(
        rect.min + (rect.Size() - size) * glm::vec2(placement.horizontal, placement.vertical));
    UiQuad quad{Rect{origin, origin + size}};
    quad.color = color;
    quad.angle = item.placement.Angle();
    quad.pivot = item.placement.ScreenPivot();
    Add(quad, texture);
}

// Collects the labels the camera sees, sorts them, then adds each as an unturned quad centred on
// its screen point. It must run before the UI's graphics are added, or labels would cover the UI.
void GlUiRenderer::AddWorldTexts(const Scene& scene, const Camera& camera, glm::ivec2 viewport) {
    struct Seen {
        const WorldText* label;
        WorldText::OnScreen at;
    };
    std::vector<Seen> seen;
    for (const WorldText* label : scene.FindAll<WorldText>()) {
        if (!label->Enabled()) continue;
        if (const std::optional<WorldText::OnScreen> at = label->SeenBy(camera)) {
            seen.push_back({label, *at});
        }
    }
    // Nearer labels must be added later to blend over farther ones. The stable sort keeps labels
    // of equal depth in the order found, so they do not swap places between frames while that
    // order holds.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.at.depth > b.at.depth; });
    for (const Seen& label : seen) {
        // Capped before rounding, so a huge size from a label close to the camera never reaches
        // the integer conversion.
        const int pixelSize =
            static_cast<int>(std::lround(std::min(label.at.pixelSize, MaxWorldTextPixels)));
        if (pixelSize < 1) continue;
        const GlTexture* texture = _texts.Get(label.label->GetText(), pixelSize, viewport.x,
                                              TextRasterizer::LineAlignment::Center);
        if (texture == nullptr) continue;
        const glm::vec2 size(texture->Size());
        const glm::vec2 origin = glm::round(label.at.center - size * 0.5f);
        UiQuad quad{Rect{origin, origin + size}};
        quad.color = label.label->GetColor();
        Add(quad, texture);
    }
}

// Appends the quad's six vertices and either lengthens the last run or begins a new one. Each
// run's vertices are contiguous because nothing else writes to the list.
void GlUiRenderer::Add(const UiQuad& quad, const GlTexture* texture) {
    // Draw calls count vertices, not floats: with two quads already in, 132 / 11 = 12 is the first
    // vertex of the third.
    const int first = static_cast<int>(_vertices.size()) / FloatsPerVertex;
    // Two triangles: bottom left, bottom right, top right; bottom left, top right, top left.
    constexpr std::array<glm::vec2, VerticesPerQuad> Corners{
        {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}};
    for (const glm::vec2 corner : Corners) {
        // The corner is picked as a fraction of the rect and then turned, while the fraction
        // itself goes out unturned as the local place, so a radial fill turns with its widget.
        const glm::vec2 position = quad.Turned(glm::mix(quad.rect.min, quad.rect.max, corner));
        const glm::vec2 uv = glm::mix(quad.uvMin, quad.uvMax, corner);
        _vertices.insert(_vertices.end(),
                         {position.x, position.y, uv.x, uv.y, corner.x, corner.y, quad.color.r,
                          quad.color.g, quad.color.b, quad.color.a, quad.radialFill});
    }
    // A full quad goes to the cheaper programs, which know nothing of the fill.
    const bool radial = quad.radialFill < 1.0f;
    // Only the last run is compared, since joining an earlier one would change what covers what:
    // quads with textures A, B, A make three runs.
    if (!_runs.empty() && _runs.back().texture == texture && _runs.back().radial == radial) {
        _runs.back().vertexCount += VerticesPerQuad;
    } else {
        _runs.push_back({texture, radial, first, VerticesPerQuad});
    }
}

}  // namespace engine
