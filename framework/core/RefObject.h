// RefObject: the reference count every framework object carries.
//
// A new object starts with one reference, owned by whoever created it.
// AddRef takes another, Release gives one back and destroys the object with
// the last one. Objects are never deleted by their users, hence the
// protected destructor; an owner holds its reference in a Ref<T> (Ref.h).
#pragma once

#include <atomic>
#include <cstdint>

namespace Orbwright {

class RefObject {
public:
    RefObject() = default;
    RefObject(const RefObject&) = delete;
    RefObject& operator=(const RefObject&) = delete;

    virtual uint64_t GetRefCount() const { return refCount_.load(std::memory_order_relaxed); }
    virtual void AddRef() { refCount_.fetch_add(1, std::memory_order_relaxed); }
    // Destroys the object when the count is 1 or less, else decrements it.
    virtual void Release()
    {
        uint64_t count = refCount_.load(std::memory_order_acquire);
        while (count > 1) {
            if (refCount_.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel))
                return;
        }
        delete this;
    }

protected:
    virtual ~RefObject() = default;

private:
    std::atomic<uint64_t> refCount_{1};
};

}  // namespace Orbwright
