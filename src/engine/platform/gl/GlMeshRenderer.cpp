#include "engine/platform/gl/GlMeshRenderer.h"

#include "engine/render/MeshBatches.h"
#include "engine/render/SceneView.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <array>

namespace engine {
namespace {

constexpr GLuint FirstInstanceAttribute = 2;
// A driver that draws on worker threads (Mesa's llvmpipe) starts on what it was given at a
// flush: handed the pass a few batches at a time, its workers draw the first ones while the
// rest are still being sent, instead of waiting for the whole pass. About a millisecond of a
// 9 ms frame there; fewer batches between flushes cost it more in handing over than it gains.
constexpr size_t BatchesPerFlush = 4;

// Instances come as the top three rows of their world matrices (the last is always 0 0 0 1).
// Normals go through the inverse transpose of the world matrix; for rotation times scale that
// is the matrix itself applied to the normal divided by the squared scale. Flat shading lights
// each face once, here; the fragment stage adds only the fog. The way from the camera to the
// point is linear over a face, so interpolated it gives each fragment its exact distance.
constexpr std::string_view VertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_row0;
layout(location = 3) in vec4 a_row1;
layout(location = 4) in vec4 a_row2;

uniform mat4 u_viewProjection;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;

flat out vec3 v_lit;
out vec3 v_fromCamera;

void main() {
    vec4 position = vec4(a_position, 1.0);
    vec3 world = vec3(dot(a_row0, position), dot(a_row1, position), dot(a_row2, position));
    vec3 squaredScale = a_row0.xyz * a_row0.xyz + a_row1.xyz * a_row1.xyz + a_row2.xyz * a_row2.xyz;
    vec3 scaled = a_normal / max(squaredScale, vec3(1e-12));
    vec3 normal = normalize(vec3(dot(a_row0.xyz, scaled), dot(a_row1.xyz, scaled),
                                 dot(a_row2.xyz, scaled)));
    float sun = max(dot(normal, u_sunDirection), 0.0);
    v_lit = u_color.rgb * (u_ambient + u_sunColor * sun) + u_emission;
    v_fromCamera = world - u_cameraPosition;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Interpolating the distance itself would be wrong for a large face whose corners all lie deep
// in the fog; its length from the interpolated way costs a software driver less than working
// it out of the fragment's depth and place on screen. Without fog it is not computed at all.
constexpr std::string_view FragmentMain = R"(
uniform vec4 u_color;

flat in vec3 v_lit;
in vec3 v_fromCamera;

layout(location = 0) out vec4 o_color;

void main() {
    o_color = vec4(Fogged(v_lit, length(v_fromCamera)), u_color.a);
}
)";

// Rows of a world matrix as the shader takes them.
using InstanceRows = std::array<glm::vec4, 3>;

void PointInstancesAt(size_t byteOffset) {
    for (GLuint row = 0; row < 3; ++row) {
        const GLuint attribute = FirstInstanceAttribute + row;
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceRows),
                              reinterpret_cast<const void*>(byteOffset + row * sizeof(glm::vec4)));
        glVertexAttribDivisor(attribute, 1);
    }
}

}  // namespace

GlMeshRenderer::GlMeshRenderer(bool es)
    : _shader(VertexShader, FragmentMain, es) {}

GlMeshRenderer::Program GlMeshRenderer::Prepare(bool fogged, const SceneView& view) {
    const GlShader& shader = _shader.Use(view, fogged);
    glUniformMatrix4fv(shader.Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(shader.Uniform("u_cameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    const glm::vec3 sun = glm::normalize(SceneView::SunDirection);
    glUniform3fv(shader.Uniform("u_sunDirection"), 1, glm::value_ptr(sun));
    glUniform3f(shader.Uniform("u_sunColor"), SceneView::SunColor.r, SceneView::SunColor.g,
                SceneView::SunColor.b);
    glUniform3f(shader.Uniform("u_ambient"), view.ambient.r, view.ambient.g, view.ambient.b);
    return {&shader, shader.Uniform("u_color"), shader.Uniform("u_emission")};
}

bool GlMeshRenderer::OutOfTheFog(const MeshBatches::Batch& batch, const SceneView& view) {
    // Linear fog starts at its start distance; the others thicken from the camera on.
    return view.fog == FogMode::Linear && batch.farthest <= view.fogStart;
}

void GlMeshRenderer::Draw(const MeshBatches& batches, const SceneView& view,
                          GlCache<Mesh, GlMesh>& meshes) {
    const size_t instanceCount = batches.InstanceCount();
    if (instanceCount == 0) return;
    const Program clear = Prepare(false, view);
    const Program fogged = Prepare(true, view);

    _rows.clear();
    for (const MeshBatches::Batch& batch : batches.Batches()) {
        for (const glm::mat4& world : batch.instances) {
            const glm::mat4 rows = glm::transpose(world);
            _rows.push_back({rows[0], rows[1], rows[2]});
        }
    }
    _instances.Reserve(_rows.size() * sizeof(InstanceRows));
    GlStreamBuffer::Write(0, _rows.data(), _rows.size() * sizeof(InstanceRows));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind outward faces so that cross(b - a, c - a) points out; in the camera's
    // left-handed view that is clockwise on screen.
    glFrontFace(GL_CW);
    const GlShader* inUse = fogged.shader;
    size_t offset = 0;
    size_t drawn = 0;
    for (const MeshBatches::Batch& batch : batches.Batches()) {
        const bool transparent = batch.Transparent();
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        // What the fog cannot reach is drawn by the program without it, that pays nothing for
        // the distance of each fragment.
        const Program& program = OutOfTheFog(batch, view) ? clear : fogged;
        if (program.shader != inUse) {
            program.shader->Use();
            inUse = program.shader;
        }
        const GlMesh& mesh = meshes.Get(batch.mesh);
        mesh.Bind();
        _instances.Bind();
        PointInstancesAt(offset);
        glUniform4fv(program.color, 1, glm::value_ptr(batch.color));
        glUniform3fv(program.emission, 1, glm::value_ptr(glm::vec3(batch.emission)));
        // The batch's sub-mesh: its run of the index list.
        const auto firstByte = static_cast<size_t>(batch.subMesh.firstIndex) * sizeof(GLuint);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.subMesh.indexCount),
                                GL_UNSIGNED_INT, reinterpret_cast<const void*>(firstByte),
                                static_cast<GLsizei>(batch.instances.size()));
        offset += batch.instances.size() * sizeof(InstanceRows);
        if (++drawn % BatchesPerFlush == 0) glFlush();
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
