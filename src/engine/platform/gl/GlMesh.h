#pragma once

#include "engine/render/Mesh.h"

namespace engine {

// A mesh uploaded to the GPU: its vertices (position at attribute 0, normal at 1) and indices
// in a vertex array. The per-instance attributes from 2 on are pointed at an instance buffer
// by whoever draws it.
class GlMesh final {
public:
    explicit GlMesh(const Mesh& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Binds the vertex array.
    void Bind() const;

private:
    unsigned _vertexArray = 0;
    unsigned _vertices = 0;
    unsigned _indices = 0;
};

}  // namespace engine
