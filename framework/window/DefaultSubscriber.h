// DefaultSubscriber: a Subscriber with a multicast input handler and a pool
// of ref-counted objects released at shutdown.
#pragma once

#include "framework/core/MulticastControlHandler.h"
#include "framework/core/Ref.h"
#include "framework/core/RefObject.h"
#include "framework/window/Subscriber.h"

#include <mutex>
#include <vector>

namespace Orbwright {

// 4 groups of 5 locked lists; the pool holds one reference on each entry.
class ReleasePool {
public:
    static constexpr int kGroups = 4;
    static constexpr int kLists = 5;

    ~ReleasePool();
    // Takes over the caller's reference. False for a bad group or list.
    bool Add(int group, int list, RefObject* object);
    // Releases every object in lists 0, 2, 3 and 4 of every group; list 1
    // keeps its objects. Returns the number released.
    size_t ReleaseShutdownLists();
    size_t Count(int group, int list);

private:
    struct List {
        std::mutex lock;
        std::vector<Ref<RefObject>> objects;
    };
    List lists_[kGroups][kLists];
};

class DefaultSubscriber : public Subscriber {
public:
    ~DefaultSubscriber() override = default;
    ControlHandler* GetControlHandler() override { return &input_; }
    void* GetReleasePool() override { return &pool_; }
    void OnShutdown() override { released_ = pool_.ReleaseShutdownLists(); }

    MulticastControlHandler& Input() { return input_; }
    ReleasePool& Pool() { return pool_; }

private:
    MulticastControlHandler input_;
    ReleasePool pool_;
    size_t released_ = 0;
};

}  // namespace Orbwright
