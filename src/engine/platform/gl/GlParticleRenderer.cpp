/*
 * Draws all particles as instances of one four-corner quad that the vertex stage turns towards the
 * camera and the fragment stage trims to a soft disc. The constructor records the attribute layout
 * once in a vertex array; Draw then only refills the instance buffer, sets the camera uniforms and
 * issues a single call. Depth writes and blending are changed for that call and put back after it,
 * since later passes and the next frame's clear depend on them.
 */
#include "engine/platform/gl/GlParticleRenderer.h"

#include "engine/render/ParticleInstances.h"
#include "engine/render/SceneView.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine {
namespace {

// Corners reach 0.5 either way, so a_size is the full width of the quad: size 2 puts its edges 1
// unit from the centre.
constexpr std::string_view VertexShader = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 a_center;
layout(location = 2) in float a_size;
layout(location = 3) in vec4 a_color;

uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;

out vec2 v_corner;
out vec4 v_color;
out float v_distance;

void main() {
    vec3 world = a_center + (a_corner.x * u_cameraRight + a_corner.y * u_cameraUp) * a_size;
    v_corner = a_corner;
    v_color = a_color;
    v_distance = distance(world, u_cameraPosition);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

constexpr std::string_view FragmentMain = R"(
in vec2 v_corner;
in vec4 v_color;
in float v_distance;

layout(location = 0) out vec4 o_color;

void main() {
    float radius = length(v_corner) * 2.0;
    float alpha = v_color.a * (1.0 - smoothstep(0.6, 1.0, radius));
    if (alpha <= 0.0) discard;
    o_color = vec4(Fogged(v_color.rgb, v_distance), alpha);
}
)";

// In triangle strip order: the first three corners make one triangle, the last three the other.
constexpr float Corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};

void InstanceAttribute(GLuint attribute, GLint components, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE,
                          sizeof(ParticleInstances::Instance),
                          reinterpret_cast<const void*>(offset));
    // A divisor of 1 moves the attribute on once per particle, while the corner at attribute 0
    // keeps moving per vertex.
    glVertexAttribDivisor(attribute, 1);
}

}  // namespace

GlParticleRenderer::GlParticleRenderer(bool es)
    : _shader(VertexShader, FragmentMain, es) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Corners), Corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The instance attributes record this buffer by name. Reserve gives the same name new storage
    // when it grows, so the layout set here stays valid.
    _instances.Bind();
    using Instance = ParticleInstances::Instance;
    InstanceAttribute(1, 3, offsetof(Instance, position));
    InstanceAttribute(2, 1, offsetof(Instance, size));
    InstanceAttribute(3, 4, offsetof(Instance, color));
    glBindVertexArray(0);
}

GlParticleRenderer::~GlParticleRenderer() {
    glDeleteBuffers(1, &_corners);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlParticleRenderer::Draw(const ParticleInstances& particles, const SceneView& view) {
    const auto& instances = particles.Instances();
    if (instances.empty()) return;
    const GlShader& shader = _shader.Use(view);
    glUniformMatrix4fv(shader.Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(shader.Uniform("u_cameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(shader.Uniform("u_cameraRight"), 1, glm::value_ptr(view.cameraRight));
    glUniform3fv(shader.Uniform("u_cameraUp"), 1, glm::value_ptr(view.cameraUp));

    glBindVertexArray(_vertexArray);
    const size_t bytes = instances.size() * sizeof(ParticleInstances::Instance);
    // Reserve also binds the buffer, which Write relies on.
    _instances.Reserve(bytes);
    GlStreamBuffer::Write(0, instances.data(), bytes);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    glDisable(GL_BLEND);
    // A depth clear obeys the depth mask, so leaving it off would keep this frame's depth into the
    // next one.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
