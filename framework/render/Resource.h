// Resource: a CPU-side object (texture, vertex or index buffer) that gets a
// back-end counterpart the first time a draw needs it.
//
// The device that made a counterpart keeps it in its resource list, so that
// Shutdown can drop every API object while the CPU objects live on; a
// resource destroyed first takes its counterpart out of that list.
#pragma once

#include "framework/core/RefObject.h"

#include <cstdint>
#include <string>

namespace Orbwright {

class RenderDevice;
class Resource;

// The back-end object of a resource.
class HardwareResource {
public:
    HardwareResource(RenderDevice* device, Resource* owner);
    virtual ~HardwareResource();
    HardwareResource(const HardwareResource&) = delete;
    HardwareResource& operator=(const HardwareResource&) = delete;

    // Makes the API object and uploads the data; 0 on success (result codes).
    virtual int Create() = 0;
    // Sends the whole CPU data to the API object again.
    virtual void Upload() = 0;

    RenderDevice* Device() const { return device_; }
    Resource* Owner() const { return owner_; }

private:
    friend class RenderDevice;
    RenderDevice* device_;
    Resource* owner_;
    HardwareResource* prev_ = nullptr;  // device resource list
    HardwareResource* next_ = nullptr;
    bool linked_ = false;
};

class Resource : public RefObject {
public:
    const std::string& GetName() const { return name_; }
    uint32_t GetNameHash() const { return nameHash_; }
    void SetName(const std::string& name);

    HardwareResource* Hardware() const { return hardware_; }
    void SetHardware(HardwareResource* hardware);
    // Destroys the counterpart (the next draw makes a new one).
    virtual void ReleaseHardware();
    // Tells this resource's content apart from any other's: unique to the
    // object and new whenever its counterpart is dropped (its data may have
    // changed before the next upload). A frame fingerprint names textures
    // by it, never by address.
    uint64_t Revision() const { return revision_; }

protected:
    Resource();
    ~Resource() override;

private:
    std::string name_;
    uint32_t nameHash_ = 0;
    HardwareResource* hardware_ = nullptr;
    uint64_t revision_;
};

}  // namespace Orbwright
