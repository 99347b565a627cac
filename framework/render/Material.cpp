/*
 * Turns a material's stored settings into a sequence of device calls. Apply reads the current
 * texture and blend mode through CurrentFrame and EffectiveBlendMode, so both are worked out
 * afresh for each call. Textures, animation frames and the shader library are held by reference,
 * and the setters replace those references.
 */
#include "framework/render/Material.h"

#include "framework/render/RenderDevice.h"
#include "framework/render/Texture.h"

#include <chrono>
#include <cmath>

namespace Orbwright {

double AnimationClock()
{
    // Set on the first call, so the clock reads close to zero then; a steady clock is unaffected
    // by changes to the system time.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Material::~Material() = default;

void Material::SetTexture(int stage, Texture* texture)
{
    // Every stage other than 0 means the second texture.
    Ref<Texture>& slot = stage == 0 ? texture0_ : texture1_;
    if (slot.get() != texture)
        slot = Ref<Texture>::Share(texture);
}

void Material::SetAnimation(const std::vector<Texture*>& frames, double rate)
{
    // The new frames are taken before the old ones go: a frame of both lists
    // stays alive throughout.
    std::vector<Ref<Texture>> taken;
    // Null entries are dropped, which shortens the cycle instead of leaving a blank frame.
    for (Texture* t : frames)
        if (t)
            taken.push_back(Ref<Texture>::Share(t));
    frames_ = std::move(taken);
    frameRate_ = rate;
}

void Material::SetShaderLibrary(RefObject* library)
{
    if (library == shaderLibrary_.get())
        return;
    shaderLibrary_ = Ref<RefObject>::Share(library);
    if (library)
        flags |= MaterialHasShaderLibrary;
    else
        flags &= ~uint32_t(MaterialHasShaderLibrary);
    dirty = true;
}

Texture* Material::CurrentFrame() const
{
    if (frames_.empty())
        return texture0_.get();
    // With 4 frames at 10 a second, 0.67 seconds gives frame 6, and 6 % 4 picks index 2.
    const double frame = std::floor(AnimationClock() * frameRate_);
    const auto n = static_cast<long long>(frames_.size());
    long long index = static_cast<long long>(frame) % n;
    // A negative rate plays backwards: the remainder of -1 by 4 is -1, which becomes index 3.
    if (index < 0)
        index += n;
    return frames_[size_t(index)].get();
}

int Material::EffectiveBlendMode() const
{
    if (blendMode != 4)
        return blendMode;
    // The additive flag is tested first and wins when both flags are set.
    if (flags & MaterialAdditive)
        return 2;
    if (flags & MaterialOpaque)
        return 0;
    return 1;
}

void Material::Apply(RenderDevice* device) const
{
    device->SetCullMode(cullMode);
    device->SetColor(&colour);
    device->SetTextureWrap(wrapU, wrapV);
    device->SetAlphaTest(alphaReference);
    device->SetTexture(0, CurrentFrame());
    device->SetTexture(1, texture1_.get());
    const float offset[2] = {0, 0}, scale[2] = {1, 1};
    device->SetTextureTransform(offset, scale);
    device->SetBlendMode(EffectiveBlendMode());
    // A value of 4 in one filter replaces all three with 2, whatever the other two hold.
    if (minFilter == 4 || magFilter == 4 || mipFilter == 4)
        device->SetTextureFilter(2, 2, 2);
    else
        device->SetTextureFilter(minFilter, magFilter, mipFilter);
    device->SetShaderLighting((flags & MaterialLighting) ? 1u : 0u);
    if (shaderLibrary_)
        device->SetEffectLibrary(shaderLibrary_.get());
}

}  // namespace Orbwright
