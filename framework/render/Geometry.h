// Geometry containers and the buffers that draw them.
//
// VertexArray / IndexArray own their blocks (allocated once, zero-filled);
// VertexBuffer / IndexBuffer are the drawable resources over them.
#pragma once

#include "framework/core/Ref.h"
#include "framework/core/RefObject.h"
#include "framework/render/RenderTypes.h"
#include "framework/render/Resource.h"

#include <cstdint>
#include <memory>

namespace Orbwright {

// Create is the only way to make one, and the protected destructor leaves destruction to the
// reference count. The block keeps its size for life: at 56 bytes a vertex, a capacity of 1000
// takes 56,000 bytes.
class VertexArray : public RefObject {
public:
    // Null when the block cannot be had.
    static VertexArray* Create(uint64_t capacity, uint32_t format, uint32_t primitive);

    uint64_t Capacity() const { return capacity_; }
    // Starts at 0 whatever the capacity, and writing through Data() does not change it.
    uint64_t count = 0;
    uint32_t format;
    uint32_t primitive;
    // Borrowed: valid only while a reference keeps the array alive.
    Vertex* Data() { return data_.get(); }
    const Vertex* Data() const { return data_.get(); }

protected:
    ~VertexArray() override = default;

private:
    VertexArray(std::unique_ptr<Vertex[]> data, uint64_t capacity, uint32_t fmt, uint32_t prim)
        : format(fmt), primitive(prim), capacity_(capacity), data_(std::move(data))
    {
    }
    uint64_t capacity_;
    std::unique_ptr<Vertex[]> data_;
};

// Built like VertexArray, with 4-byte elements: a capacity of 6 takes 24 bytes. Full 32-bit
// indices can name vertices past 65,535.
class IndexArray : public RefObject {
public:
    static IndexArray* Create(uint64_t capacity, uint32_t primitive);

    uint64_t Capacity() const { return capacity_; }
    uint64_t count = 0;
    uint32_t primitive;
    uint32_t* Data() { return data_.get(); }
    const uint32_t* Data() const { return data_.get(); }

protected:
    ~IndexArray() override = default;

private:
    IndexArray(std::unique_ptr<uint32_t[]> data, uint64_t capacity, uint32_t prim)
        : primitive(prim), capacity_(capacity), data_(std::move(data))
    {
    }
    uint64_t capacity_;
    std::unique_ptr<uint32_t[]> data_;
};

// Holds the array itself, not a copy, so a creator may drop its own reference and Vertices() stays
// valid as long as the buffer lives.
class VertexBuffer : public Resource {
public:
    // Takes one new reference on the array.
    static VertexBuffer* Create(VertexArray* vertices, bool dynamic);
    VertexArray* Vertices() const { return vertices_.get(); }

protected:
    ~VertexBuffer() override;

private:
    VertexBuffer(VertexArray* vertices, bool dynamic)
        : vertices_(Ref<VertexArray>::Share(vertices)), dynamic_(dynamic)
    {
    }
    Ref<VertexArray> vertices_;
    bool dynamic_;
};

// Holds the vertex buffer as well, which in turn holds its vertex array. One reference here keeps
// the whole chain alive, so RenderDevice::DrawIndexed can take the index buffer alone.
class IndexBuffer : public Resource {
public:
    // Takes one new reference on each.
    static IndexBuffer* Create(IndexArray* indices, VertexBuffer* vertices);
    IndexArray* Indices() const { return indices_.get(); }
    VertexBuffer* Vertices() const { return vertices_.get(); }

protected:
    ~IndexBuffer() override;

private:
    IndexBuffer(IndexArray* indices, VertexBuffer* vertices)
        : indices_(Ref<IndexArray>::Share(indices)), vertices_(Ref<VertexBuffer>::Share(vertices))
    {
    }
    Ref<IndexArray> indices_;
    Ref<VertexBuffer> vertices_;
};

}  // namespace Orbwright
