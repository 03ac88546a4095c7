/*
 * Interleaves a mesh's positions and normals into one buffer, uploads it with the indices and
 * records the layout in a vertex array, so that Bind alone readies them for a draw.
 */
#include "engine/platform/gl/GlMesh.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

GlMesh::GlMesh(const Mesh& mesh) {
    std::vector<float> interleaved;
    interleaved.reserve(mesh.VertexCount() * 6);
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const glm::vec3 position = mesh.Positions()[i];
        const glm::vec3 normal = mesh.Normals()[i];
        interleaved.insert(interleaved.end(),
                           {position.x, position.y, position.z, normal.x, normal.y, normal.z});
    }
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertices);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // Six floats make 24 bytes a vertex: the position starts at byte 0, the normal at byte 12.
    constexpr GLsizei Stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    // The pointer call records whichever array buffer is bound at that moment, so _vertices has to
    // be bound before it.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &_indices);
    // The index buffer's binding is part of the vertex array's state, so it is made while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &_indices);
    glDeleteBuffers(1, &_vertices);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlMesh::Bind() const {
    glBindVertexArray(_vertexArray);
}

}  // namespace engine
