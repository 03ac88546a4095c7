/*
 * Draws batches of mesh instances with one sun, ambient light and fog. Draw first packs every
 * batch's model matrices into one buffer, then walks the batches again and issues one instanced
 * call for each, pointing the matrix attributes at that batch's part of the buffer. Both walks
 * must go in the same order, because a running byte offset is all that ties a batch to its
 * matrices. Construction, drawing and destruction all make GL calls, so they need a current
 * context.
 */
#include "engine/render/GlMeshRenderer.h"

#include "engine/render/GlFog.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/SceneView.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace engine {
namespace {

// A matrix fills four attribute slots, one for each column, so this covers locations 2 to 5 and
// must match a_model0 to a_model3 in the vertex shader.
constexpr GLuint FirstInstanceAttribute = 2;

// Normals go through the inverse transpose of the model matrix; for rotation times scale that
// is the matrix itself applied to the normal divided by the squared scale.
constexpr std::string_view VertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;

uniform mat4 u_viewProjection;

flat out vec3 v_normal;
out vec3 v_world;

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    mat3 linear = mat3(model);
    vec3 squaredScale = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                             dot(linear[2], linear[2]));
    v_normal = linear * (a_normal / max(squaredScale, vec3(1e-12)));
    v_world = world.xyz;
    gl_Position = u_viewProjection * world;
}
)";

// Fogged is not defined here: it comes from GlFog::Source, which the constructor puts in front.
// The normal is flat, so a triangle has one sun term over its whole face. u_sunDirection points
// towards the sun, and faces turned away from it get ambient light alone. Emission is added after
// lighting but before fog, so distance still hides it; alpha is left as it is.
constexpr std::string_view FragmentMain = R"(
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;

flat in vec3 v_normal;
in vec3 v_world;

layout(location = 0) out vec4 o_color;

void main() {
    float sun = max(dot(normalize(v_normal), u_sunDirection), 0.0);
    vec3 lit = u_color.rgb * (u_ambient + u_sunColor * sun) + u_emission;
    // Per fragment: a large face's corners can all lie deep in the fog while its middle does not.
    o_color = vec4(Fogged(lit, distance(v_world, u_cameraPosition)), u_color.a);
}
)";

// The buffer bound to GL_ARRAY_BUFFER is recorded by each pointer call, so the instance buffer
// must be bound first. Columns sit 0, 16, 32 and 48 bytes into a 64-byte matrix, and divisor 1
// moves on by one matrix for each instance instead of each vertex.
void PointInstancesAt(size_t byteOffset) {
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint attribute = FirstInstanceAttribute + column;
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(byteOffset + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(attribute, 1);
    }
}

}  // namespace

GlMeshRenderer::GlMeshRenderer(bool es)
    : _shader(VertexShader, std::string(GlFog::Source) + std::string(FragmentMain), es) {
    glGenBuffers(1, &_instances);
    // These two change with every batch, so they are looked up once here; Draw looks up the rest
    // by name.
    _colorUniform = _shader.Uniform("u_color");
    _emissionUniform = _shader.Uniform("u_emission");
}

GlMeshRenderer::~GlMeshRenderer() {
    glDeleteBuffers(1, &_instances);
}

void GlMeshRenderer::Draw(const MeshBatches& batches, const SceneView& view,
                          GlCache<Mesh, GlMesh>& meshes) {
    const size_t instanceCount = batches.InstanceCount();
    // Leaves before any GL state is touched.
    if (instanceCount == 0) return;
    _shader.Use();
    glUniformMatrix4fv(_shader.Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(_shader.Uniform("u_cameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    // The shader uses this direction as it is, so it must have unit length here for the sun term
    // to be right.
    const glm::vec3 sun = glm::normalize(SceneView::SunDirection);
    glUniform3fv(_shader.Uniform("u_sunDirection"), 1, glm::value_ptr(sun));
    glUniform3f(_shader.Uniform("u_sunColor"), SceneView::SunColor.r, SceneView::SunColor.g,
                SceneView::SunColor.b);
    glUniform3f(_shader.Uniform("u_ambient"), view.ambient.r, view.ambient.g, view.ambient.b);
    GlFog::Apply(_shader, view);

    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // Passing null gives the buffer new storage, so the driver need not wait for earlier draws
    // that still read the old contents. The batches' sizes must add up to instanceCount for the
    // copies below to fit: batches of 3 and 2 take 320 bytes, the second starting at 192.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCount * sizeof(glm::mat4)),
                 nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    for (const MeshBatches::Batch& batch : batches.Batches()) {
        const size_t bytes = batch.instances.size() * sizeof(glm::mat4);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(bytes), batch.instances.data());
        offset += bytes;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind outward faces so that cross(b - a, c - a) points out; in the camera's
    // left-handed view that is clockwise on screen.
    glFrontFace(GL_CW);
    offset = 0;
    for (const MeshBatches::Batch& batch : batches.Batches()) {
        const bool transparent = batch.Transparent();
        // Blending stays on and depth writes stay off for the rest of the loop, so opaque batches
        // must come before transparent ones. Depth is still tested, so opaque geometry in front
        // hides transparent faces.
        if (transparent) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: alpha 0.5 over an opaque pixel
            // gives 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GlMesh& mesh = meshes.Get(batch.mesh);
        mesh.Bind();
        // Bound again after the mesh calls, whatever they left bound, because PointInstancesAt
        // records the current buffer.
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        PointInstancesAt(offset);
        glUniform4fv(_colorUniform, 1, glm::value_ptr(batch.color));
        glUniform3fv(_emissionUniform, 1, glm::value_ptr(glm::vec3(batch.emission)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        offset += batch.instances.size() * sizeof(glm::mat4);
    }
    // Unbinding keeps later attribute calls from altering a mesh's vertex array.
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask, so leaving it off would make the next depth clear
    // do nothing. The depth test and clockwise front faces stay set for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
