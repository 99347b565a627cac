/*
 * Allocates the geometry blocks and ties drawable buffers to them. Arrays report a failed
 * allocation as null, and buffers refuse null inputs, so a buffer that exists had its arrays when
 * it was made. On destruction each buffer drops its back-end counterpart first and its array
 * references second.
 */
#include "framework/render/Geometry.h"

#include <new>

namespace Orbwright {

VertexArray* VertexArray::Create(uint64_t capacity, uint32_t format, uint32_t primitive)
{
    // The trailing parentheses zero the vertices; without them the block would hold indeterminate
    // values.
    std::unique_ptr<Vertex[]> data(new (std::nothrow) Vertex[capacity]());
    if (!data)
        return nullptr;
    return new (std::nothrow) VertexArray(std::move(data), capacity, format, primitive);
}

IndexArray* IndexArray::Create(uint64_t capacity, uint32_t primitive)
{
    std::unique_ptr<uint32_t[]> data(new (std::nothrow) uint32_t[capacity]());
    if (!data)
        return nullptr;
    return new (std::nothrow) IndexArray(std::move(data), capacity, primitive);
}

VertexBuffer* VertexBuffer::Create(VertexArray* vertices, bool dynamic)
{
    if (!vertices)
        return nullptr;
    return new VertexBuffer(vertices, dynamic);
}

VertexBuffer::~VertexBuffer()
{
    ReleaseHardware();  // before the array it draws goes
    vertices_.reset();
}

IndexBuffer* IndexBuffer::Create(IndexArray* indices, VertexBuffer* vertices)
{
    if (!indices || !vertices)
        return nullptr;
    return new IndexBuffer(indices, vertices);
}

IndexBuffer::~IndexBuffer()
{
    ReleaseHardware();  // before the arrays it draws go
    indices_.reset();
    vertices_.reset();
}

}  // namespace Orbwright
