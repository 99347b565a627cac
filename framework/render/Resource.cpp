/*
 * Manages the tie between a resource and its back-end counterpart. The resource owns the
 * counterpart and deletes it on replacement, release or destruction, and the counterpart's
 * destructor takes it off the device's list.
 */
#include "framework/render/Resource.h"

#include "framework/core/Crc32.h"
#include "framework/render/RenderDevice.h"

#include <atomic>

namespace Orbwright {

HardwareResource::HardwareResource(RenderDevice* device, Resource* owner)
    : device_(device), owner_(owner)
{
}

HardwareResource::~HardwareResource()
{
    if (linked_ && device_)
        device_->UnlinkResource(this);
}

void Resource::SetName(const std::string& name)
{
    name_ = name.substr(0, 63);
    nameHash_ = Crc32(name_);
}

void Resource::SetHardware(HardwareResource* hardware)
{
    if (hardware_ == hardware)
        return;
    delete hardware_;
    hardware_ = hardware;
}

namespace {
// Shared by all resources and atomic, so objects made on different threads still get different
// numbers.
std::atomic<uint64_t> g_nextRevision{1};
}  // namespace

Resource::Resource() : revision_(g_nextRevision++) {}

void Resource::ReleaseHardware()
{
    delete hardware_;
    hardware_ = nullptr;
    revision_ = g_nextRevision++;
}

Resource::~Resource()
{
    delete hardware_;
}

}  // namespace Orbwright
