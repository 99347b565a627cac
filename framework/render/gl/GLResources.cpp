/*
 * Copies textures, vertices and indices from main memory into GL objects. In each class Create
 * generates the GL name, fills it through Upload and then sets created_, which tells the
 * destructor that there is a name to delete. Upload reads the source object afresh and replaces
 * the whole store, so it can be repeated after the data changes, but only once Create has made the
 * name. All of this, destruction included, needs the GL context to be current on the calling
 * thread.
 */
#include "framework/render/gl/GLResources.h"

#include "framework/render/Geometry.h"
#include "framework/render/Texture.h"

#include <utility>
#include <vector>

namespace Orbwright {

// Texture ----------------------------------------------------------------------
GLTextureResource::GLTextureResource(RenderDevice* device, Texture* texture)
    : HardwareResource(device, texture), texture_(texture)
{
}

GLTextureResource::~GLTextureResource()
{
    if (created_)
        glDeleteTextures(1, &name_);
}

int GLTextureResource::Create()
{
    glGenTextures(1, &name_);
    // A texture binding belongs to the active unit, so the unit is chosen before the bind. Upload
    // binds again but leaves the unit as it finds it.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    // Upload packs rows without padding. An RGB row 3 pixels wide is 9 bytes, but under GL's
    // default alignment of 4 it would be read as 12, skewing the picture and running past the
    // buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Upload();
    created_ = true;
    return 0;
}

void GLTextureResource::Upload()
{
    const Image* image = texture_->CurrentImage();
    // Without pixels the texture keeps its name but gets no level 0, and Create still returns 0.
    if (!image || !image->GetPixels())
        return;
    const uint64_t width = image->GetWidth(), height = image->GetHeight();
    const bool alpha = image->HasAlpha();
    const size_t bpp = alpha ? 4 : 3;
    std::vector<uint8_t> packed(size_t(width * height) * bpp);
    const uint32_t* src = image->GetPixels();
    uint8_t* out = packed.data();
    for (uint64_t i = 0; i < width * height; ++i) {
        // A pixel is 0xAARRGGBB, so 0x80102030 goes out as the bytes 10 20 30 80, or as 10 20 30
        // when the image has no alpha.
        const uint32_t p = src[i];
        *out++ = uint8_t(p >> 16);
        *out++ = uint8_t(p >> 8);
        *out++ = uint8_t(p);
        if (alpha)
            *out++ = uint8_t(p >> 24);
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    const GLenum format = alpha ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(width), GLsizei(height), 0, format,
                 GL_UNSIGNED_BYTE, packed.data());
}

// Vertex buffer ------------------------------------------------------------------
GLVertexBufferResource::GLVertexBufferResource(RenderDevice* device, VertexBuffer* buffer)
    : HardwareResource(device, buffer), buffer_(buffer)
{
}

GLVertexBufferResource::~GLVertexBufferResource()
{
    if (created_)
        glDeleteBuffers(1, &name_);
}

int GLVertexBufferResource::Create()
{
    glGenBuffers(1, &name_);
    Upload();
    created_ = true;
    return 0;
}

void GLVertexBufferResource::Upload()
{
    VertexArray* array = buffer_->Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    // GL wants red, green, blue, alpha; the vertex holds blue, green, red, alpha.
    auto swapRedBlue = [array] {
        Vertex* v = array->Data();
        for (uint64_t i = 0; i < array->count; ++i) {
            uint8_t* b = reinterpret_cast<uint8_t*>(&v[i].colour);
            std::swap(b[0], b[2]);
        }
    };
    // The swap is done in place on the caller's array, so nothing else may read the vertices until
    // the second swap restores them. glBufferData copies the data before it returns, which is why
    // restoring at once is allowed.
    swapRedBlue();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(array->count * sizeof(Vertex)), array->Data(),
                 GL_DYNAMIC_DRAW);
    swapRedBlue();
}

// Index buffer ---------------------------------------------------------------------
GLIndexBufferResource::GLIndexBufferResource(RenderDevice* device, IndexBuffer* buffer)
    : HardwareResource(device, buffer), buffer_(buffer)
{
}

GLIndexBufferResource::~GLIndexBufferResource()
{
    if (created_)
        glDeleteBuffers(1, &name_);
}

int GLIndexBufferResource::Create()
{
    glGenBuffers(1, &name_);
    Upload();
    created_ = true;
    return 0;
}

void GLIndexBufferResource::Upload()
{
    IndexArray* array = buffer_->Indices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name_);
    // Indices are 32 bits wide, so a draw from this buffer has to use GL_UNSIGNED_INT.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(array->count * sizeof(uint32_t)),
                 array->Data(), GL_STATIC_DRAW);
}

}  // namespace Orbwright
