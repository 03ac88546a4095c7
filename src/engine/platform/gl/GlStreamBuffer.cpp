#include "engine/platform/gl/GlStreamBuffer.h"

#include <epoxy/gl.h>

namespace engine {

GlStreamBuffer::GlStreamBuffer() {
    glGenBuffers(1, &_buffer);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &_buffer);
}

void GlStreamBuffer::Bind() const {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
}

void GlStreamBuffer::Reserve(size_t bytes) {
    Bind();
    if (bytes <= _capacity) return;
    // Half again as much, so that a slowly growing load does not grow it every frame.
    _capacity = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
}

void GlStreamBuffer::Write(size_t offset, const void* data, size_t bytes) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                    data);
}

}  // namespace engine
