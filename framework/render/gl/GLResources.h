// The GL counterparts of textures, vertex buffers and index buffers.
#pragma once

#include "framework/render/Resource.h"

#include <GL/glew.h>

namespace Orbwright {

class Texture;
class VertexBuffer;
class IndexBuffer;

// Holds a plain pointer to the texture and never deletes it; the texture must still exist whenever
// Upload runs.
class GLTextureResource : public HardwareResource {
public:
    GLTextureResource(RenderDevice* device, Texture* texture);
    ~GLTextureResource() override;
    int Create() override;
    // Level 0 of the current image, as RGB or RGBA bytes.
    void Upload() override;
    // Stays 0 until Create has run, and 0 is GL's default texture, not one of its own.
    GLuint Name() const { return name_; }

private:
    Texture* texture_;
    GLuint name_ = 0;
    bool created_ = false;
};

class GLVertexBufferResource : public HardwareResource {
public:
    GLVertexBufferResource(RenderDevice* device, VertexBuffer* buffer);
    ~GLVertexBufferResource() override;
    int Create() override;
    void Upload() override;
    GLuint Name() const { return name_; }

private:
    VertexBuffer* buffer_;
    GLuint name_ = 0;
    // Set at the end of Create; the destructor deletes the buffer name only when this is true.
    bool created_ = false;
};

class GLIndexBufferResource : public HardwareResource {
public:
    GLIndexBufferResource(RenderDevice* device, IndexBuffer* buffer);
    ~GLIndexBufferResource() override;
    int Create() override;
    void Upload() override;
    GLuint Name() const { return name_; }

private:
    // Read on each Upload and not owned, so it has to outlive the last upload.
    IndexBuffer* buffer_;
    GLuint name_ = 0;
    bool created_ = false;
};

}  // namespace Orbwright
