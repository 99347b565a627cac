// Ref<T>: holds one reference to a reference-counted framework object and
// gives it back when it goes. Whoever receives an object from a create,
// open or load call adopts that reference with Ref<T>(object); Share takes
// a new reference to an object someone else holds.
#pragma once

#include <utility>

namespace Orbwright {

template <class T>
class Ref {
public:
    Ref() = default;
    // Adopts the reference the caller holds (null is allowed).
    explicit Ref(T* adopted) : object_(adopted) {}
    // Takes a reference of its own to an object held elsewhere.
    static Ref Share(T* object)
    {
        if (object)
            object->AddRef();
        return Ref(object);
    }

    Ref(const Ref& other) : object_(other.object_)
    {
        if (object_)
            object_->AddRef();
    }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref()
    {
        if (object_)
            object_->Release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Gives the held reference back now; the Ref is empty afterwards.
    void reset() { Ref().Swap(*this); }
    // Adopts another reference in place of the held one.
    void reset(T* adopted) { Ref(adopted).Swap(*this); }
    // Hands the held reference to the caller without releasing it.
    T* release() { return std::exchange(object_, nullptr); }

private:
    void Swap(Ref& other) noexcept { std::swap(object_, other.object_); }

    T* object_ = nullptr;
};

}  // namespace Orbwright
