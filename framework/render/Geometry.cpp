#include "framework/render/Geometry.h"

#include <new>

namespace Orbwright {

VertexArray* VertexArray::Create(uint64_t capacity, uint32_t format, uint32_t primitive)
{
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
    vertices->AddRef();
    return new VertexBuffer(vertices, dynamic);
}

VertexBuffer::~VertexBuffer()
{
    ReleaseHardware();
    vertices_->Release();
}

IndexBuffer* IndexBuffer::Create(IndexArray* indices, VertexBuffer* vertices)
{
    if (!indices || !vertices)
        return nullptr;
    indices->AddRef();
    vertices->AddRef();
    return new IndexBuffer(indices, vertices);
}

IndexBuffer::~IndexBuffer()
{
    ReleaseHardware();
    indices_->Release();
    vertices_->Release();
}

}  // namespace Orbwright
