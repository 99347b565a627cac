/*
 * Holds ref-counted objects in a grid of lists, each behind its own mutex, until a shutdown call
 * or the pool's destructor lets them go.
 */
#include "framework/window/DefaultSubscriber.h"

#include "framework/core/RefObject.h"

namespace Orbwright {

ReleasePool::~ReleasePool()
{
    // No locks are taken, so no other thread may still be using the pool. The objects in list 1 go
    // here.
    for (auto& group : lists_)
        for (auto& list : group)
            list.objects.clear();
}

bool ReleasePool::Add(int group, int list, RefObject* object)
{
    if (group < 0 || group >= kGroups || list < 0 || list >= kLists || !object)
        return false;
    std::lock_guard<std::mutex> hold(lists_[group][list].lock);
    lists_[group][list].objects.emplace_back(object);
    return true;
}

size_t ReleasePool::ReleaseShutdownLists()
{
    size_t released = 0;
    for (auto& group : lists_)
        for (int l = 0; l < kLists; ++l) {
            if (l == 1)
                continue;
            // Swapped out first, so an object whose destructor calls Add or Count on this list
            // does not deadlock.
            std::vector<Ref<RefObject>> objects;
            {
                std::lock_guard<std::mutex> hold(group[l].lock);
                objects.swap(group[l].objects);
            }
            released += objects.size();
            objects.clear();  // released outside the lock
        }
    return released;
}

size_t ReleasePool::Count(int group, int list)
{
    if (group < 0 || group >= kGroups || list < 0 || list >= kLists)
        return 0;
    std::lock_guard<std::mutex> hold(lists_[group][list].lock);
    return lists_[group][list].objects.size();
}

}  // namespace Orbwright
