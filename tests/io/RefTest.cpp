// Ref<T>: every path gives back exactly the references it took.
#include "framework/core/Ref.h"
#include "framework/core/RefObject.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Orbwright::Ref;

// The counter belongs to the test, not to the object, so it can still be read after the object is
// gone.
struct Counted : Orbwright::RefObject {
    explicit Counted(int& destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++destroyed_; }
    int& destroyed_;
};

TEST(Ref, AdoptsSharesCopiesAndMovesWithoutLeaksOrDoubleReleases)
{
    int destroyed = 0;
    auto* object = new Counted(destroyed);
    {
        Ref<Counted> first(object);  // adopts the creator's reference
        EXPECT_EQ(object->GetRefCount(), 1u);
        Ref<Counted> copy = first;
        EXPECT_EQ(object->GetRefCount(), 2u);
        Ref<Counted> moved = std::move(copy);
        EXPECT_FALSE(copy);
        // A move passes the reference on, so the count stays at 2 and the source is left empty.
        EXPECT_EQ(object->GetRefCount(), 2u);
        Ref<Counted> shared = Ref<Counted>::Share(object);
        EXPECT_EQ(object->GetRefCount(), 3u);
        shared = first;  // assigning releases the old, takes the new
        // Both sides hold the same object: one reference is taken and one given back, so 3 stays
        // 3.
        EXPECT_EQ(object->GetRefCount(), 3u);
        moved.reset();
        EXPECT_EQ(object->GetRefCount(), 2u);
    }
    // Leaving the block drops first and shared, the last two references, and the object dies once.
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, ReleaseHandsTheReferenceOverAndResetAdoptsAnother)
{
    int destroyed = 0;
    auto* a = new Counted(destroyed);
    auto* b = new Counted(destroyed);
    Ref<Counted> holder(a);
    holder.reset(b);  // a goes
    EXPECT_EQ(destroyed, 1);
    // Giving the pointer out does not lower the count, so the caller now owes the Release below.
    Counted* raw = holder.release();
    EXPECT_FALSE(holder);
    EXPECT_EQ(raw, b);
    EXPECT_EQ(destroyed, 1);
    raw->Release();
    EXPECT_EQ(destroyed, 2);
    Ref<Counted> empty(nullptr);
    EXPECT_FALSE(empty);
}

}  // namespace
