/*
 * Keeps the state common to all devices: the camera, the effect library and an intrusive list of
 * back-end counterparts. Counterparts enter through LinkResource and leave through UnlinkResource,
 * which their own destructor calls while they are linked. Shutdown and the destructor both empty
 * the list before letting go of the other references.
 */
#include "framework/render/RenderDevice.h"

#include "framework/core/Crc32.h"
#include "framework/render/Camera.h"
#include "framework/render/Resource.h"

namespace Orbwright {

// The hash covers the name after it is cut to 63 characters, which relies on name_ being declared
// before nameHash_.
RenderSystem::RenderSystem(const std::string& name)
    : name_(name.substr(0, 63)), nameHash_(Crc32(name_))
{
}

RenderDevice::RenderDevice(RenderSystem* system, Subscriber* subscriber)
    : system_(Ref<RenderSystem>::Share(system)), subscriber_(subscriber)
{
}

RenderDevice::~RenderDevice()
{
    ReleaseAllResources();
    camera_.reset();
    effectLibrary_.reset();
    system_.reset();
}

void RenderDevice::Shutdown()
{
    ReleaseAllResources();
    camera_.reset();
    effectLibrary_.reset();
}

void RenderDevice::SetCamera(Camera* camera)
{
    if (camera != camera_.get())
        camera_ = Ref<Camera>::Share(camera);
    // The matrices are loaded even when the camera is the one already held, since it may have
    // moved since the last call.
    if (camera_) {
        SetViewMatrix(camera_->View().m);
        SetProjectionMatrix(camera_->Projection().m);
    }
}

void RenderDevice::SetEffectLibrary(RefObject* library)
{
    if (library != effectLibrary_.get())
        effectLibrary_ = Ref<RefObject>::Share(library);
}

void RenderDevice::LinkResource(HardwareResource* resource)
{
    // The linked flag makes a repeated call harmless, so the list and its count stay in step.
    if (!resource || resource->linked_)
        return;
    resource->prev_ = nullptr;
    resource->next_ = resources_;
    if (resources_)
        resources_->prev_ = resource;
    resources_ = resource;
    resource->linked_ = true;
    ++resourceCount_;
}

void RenderDevice::UnlinkResource(HardwareResource* resource)
{
    if (!resource || !resource->linked_)
        return;
    if (resource->prev_)
        resource->prev_->next_ = resource->next_;
    else
        resources_ = resource->next_;
    if (resource->next_)
        resource->next_->prev_ = resource->prev_;
    resource->prev_ = resource->next_ = nullptr;
    resource->linked_ = false;
    --resourceCount_;
}

void RenderDevice::ReleaseAllResources()
{
    // ReleaseHardware deletes the counterpart, which unlinks itself.
    while (resources_) {
        HardwareResource* first = resources_;
        // Going through the owner clears its pointer to the counterpart and runs any override of
        // ReleaseHardware. A counterpart its owner no longer points to is deleted directly.
        if (first->Owner() && first->Owner()->Hardware() == first) {
            first->Owner()->ReleaseHardware();
        } else {
            UnlinkResource(first);
            delete first;
        }
    }
}

}  // namespace Orbwright
