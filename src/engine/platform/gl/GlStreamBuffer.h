#pragma once

#include <cstddef>

namespace engine {

// A vertex buffer refilled every frame. It grows when a frame needs more and otherwise keeps
// its storage, since a driver that drew from it last frame is done with it by now, and fresh
// storage every frame costs a software driver page faults.
class GlStreamBuffer final {
public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Binds it as the array buffer.
    void Bind() const;
    // Binds it and makes room for `bytes`, keeping nothing of what it held.
    void Reserve(size_t bytes);
    // Writes into what is reserved; the buffer must be bound.
    static void Write(size_t offset, const void* data, size_t bytes);

private:
    unsigned _buffer = 0;
    size_t _capacity = 0;
};

}  // namespace engine
