// Material: the render state applied to a batch of 2D sprites.
#pragma once

#include "framework/core/Ref.h"
#include "framework/render/Resource.h"
#include "framework/render/RenderTypes.h"
#include "framework/render/Texture.h"

#include <vector>

namespace Orbwright {

class RenderDevice;

enum MaterialFlags : uint32_t {
    MaterialAdditive = 1,
    MaterialLighting = 4,
    MaterialOpaque = 16,
    MaterialHasShaderLibrary = 32,
};

class Material : public Resource {
public:
    static Material* Create() { return new Material(); }

    void Apply(RenderDevice* device) const;

    void SetTexture(int stage, Texture* texture);
    Texture* GetTexture(int stage) const { return (stage == 0 ? texture0_ : texture1_).get(); }
    // Frames drawn in turn at `rate` frames a second; the list takes one
    // reference on each frame.
    void SetAnimation(const std::vector<Texture*>& frames, double rate);
    void SetShaderLibrary(RefObject* library);
    RefObject* GetShaderLibrary() const { return shaderLibrary_.get(); }

    uint32_t flags = 0;
    bool dirty = false;
    int wrapU = 1, wrapV = 1;
    int cullMode = 2;
    Colour colour = 0xFFFFFFFFu;
    uint8_t alphaReference = 0;
    int blendMode = 4;  // 0..3 as SetBlendMode, 4 automatic
    int minFilter = 2, magFilter = 2, mipFilter = 2;

    // The blend mode Apply sets: the explicit one, else from the flags.
    int EffectiveBlendMode() const;

protected:
    Material() = default;
    ~Material() override;

private:
    Texture* CurrentFrame() const;

    Ref<Texture> texture0_;
    Ref<Texture> texture1_;
    std::vector<Ref<Texture>> frames_;
    double frameRate_ = 0.0;
    Ref<RefObject> shaderLibrary_;
};

// Seconds since the program started; the clock material animations run on.
double AnimationClock();

}  // namespace Orbwright
