#pragma once

#include "engine/image/Texture.h"
#include "engine/platform/gl/GlCache.h"
#include "engine/platform/gl/GlShader.h"
#include "engine/platform/gl/GlStreamBuffer.h"
#include "engine/platform/gl/GlTextCache.h"
#include "engine/platform/gl/GlTexture.h"
#include "engine/ui/UiDrawOrder.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Camera;
class Image;
class Scene;
class Text;
class TextRasterizer;
struct UiQuad;

// The UI pass: first the world's labels (WorldText) as the camera shows them, farthest first,
// then every graphic of the scene back to front (UiDrawOrder), as tinted quads in screen
// pixels over what is drawn. Turned widgets are drawn turned about their pivots. Images show their
// colour or picture, partly filled as they ask; texts are drawn by the rasterizer at the canvas's
// scale and placed in their rect as aligned. Group alpha is in each graphic's drawn colour. Quads
// that share a texture and fill in a row go in one draw.
class GlUiRenderer final {
public:
    GlUiRenderer(bool es, TextRasterizer& rasterizer);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Without a camera there are no world labels.
    void Draw(const Scene& scene, const Camera* camera, glm::ivec2 viewport,
              GlCache<Texture, GlTexture>& pictures);

private:
    struct Run {
        const GlTexture* texture;  // null for plain colour
        bool radial;               // partly filled about the centre
        int firstVertex;
        int vertexCount;
    };

    void AddImage(const Image& image, const UiDrawOrder::Item& item,
                  GlCache<Texture, GlTexture>& pictures);
    void AddText(const Text& text, const UiDrawOrder::Item& item);
    void AddWorldTexts(const Scene& scene, const Camera& camera, glm::ivec2 viewport);
    void Add(const UiQuad& quad, const GlTexture* texture);

    GlShader _plain;
    GlShader _textured;
    GlShader _radial;
    GlTextCache _texts;
    unsigned _vertexArray = 0;
    GlStreamBuffer _vertexBuffer;
    std::vector<float> _vertices;
    std::vector<Run> _runs;
};

}  // namespace engine
