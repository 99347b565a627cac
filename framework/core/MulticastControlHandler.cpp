/*
 * Fans each input call out to the registered handlers and derives look events from movement.
 * Pointer moves and mouse motion both end in OnLook, so handlers receive the original event first
 * and the look after it. A pointer's last position is kept from its press or first move until it
 * is lifted, cancelled or reset. Handlers are not owned, and each fan-out walks a copy of the
 * list, so changes made during a call count from the next one.
 */
#include "framework/core/MulticastControlHandler.h"

#include <algorithm>

namespace Orbwright {

void MulticastControlHandler::Add(ControlHandler* handler)
{
    // Null and repeated handlers are ignored, so one handler gets an event once.
    if (handler && std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end())
        handlers_.push_back(handler);
}

void MulticastControlHandler::Remove(ControlHandler* handler)
{
    // A handler removed during a fan-out may still get that call from the copied list, so it must
    // outlive it.
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

void MulticastControlHandler::OnButtonDown(int d, int b)
{
    ForEach([&](ControlHandler* h) { h->OnButtonDown(d, b); });
}
void MulticastControlHandler::OnButtonUp(int d, int b)
{
    ForEach([&](ControlHandler* h) { h->OnButtonUp(d, b); });
}
void MulticastControlHandler::OnMouseDown(int b)
{
    ForEach([&](ControlHandler* h) { h->OnMouseDown(b); });
}
void MulticastControlHandler::OnMouseUp(int b)
{
    ForEach([&](ControlHandler* h) { h->OnMouseUp(b); });
}
void MulticastControlHandler::OnPointerDown(int id, const float pos[2], bool primary)
{
    // The press sets the starting point, so the first move measures from here.
    pointers_[id] = {pos[0], pos[1]};
    ForEach([&](ControlHandler* h) { h->OnPointerDown(id, pos, primary); });
}
void MulticastControlHandler::OnPointerMove(int id, const float pos[2])
{
    ForEach([&](ControlHandler* h) { h->OnPointerMove(id, pos); });
    // Looked up after the fan-out, because a handler could change the map through this object. A
    // move from (10, 20) to (13, 18) gives a look of (3, -2).
    auto it = pointers_.find(id);
    if (it != pointers_.end()) {
        const float delta[2] = {pos[0] - it->second.first, pos[1] - it->second.second};
        it->second = {pos[0], pos[1]};
        OnLook(0, 0, delta);
    } else {
        // A pointer not seen before has nothing to measure from, so it sends no look.
        pointers_[id] = {pos[0], pos[1]};
    }
}
void MulticastControlHandler::OnPointerUp(int id)
{
    pointers_.erase(id);
    ForEach([&](ControlHandler* h) { h->OnPointerUp(id); });
}
void MulticastControlHandler::OnPointerCancel(int id)
{
    pointers_.erase(id);
    ForEach([&](ControlHandler* h) { h->OnPointerCancel(id); });
}
void MulticastControlHandler::OnWheel(int d, float delta)
{
    ForEach([&](ControlHandler* h) { h->OnWheel(d, delta); });
}
void MulticastControlHandler::OnMotion(int d, int axis, const float delta[2])
{
    ForEach([&](ControlHandler* h) { h->OnMotion(d, axis, delta); });
    // The look goes out as device 0 whatever d is, while the axis is kept.
    OnLook(0, axis, delta);
}
void MulticastControlHandler::OnIntegerHookA(int v)
{
    ForEach([&](ControlHandler* h) { h->OnIntegerHookA(v); });
}
void MulticastControlHandler::OnIntegerHookB(int v)
{
    ForEach([&](ControlHandler* h) { h->OnIntegerHookB(v); });
}
void MulticastControlHandler::OnLook(int d, int axis, const float delta[2])
{
    ForEach([&](ControlHandler* h) { h->OnLook(d, axis, delta); });
}
void MulticastControlHandler::OnReset()
{
    // Without this, a pointer's next move would send a look measured from before the reset.
    pointers_.clear();
    ForEach([&](ControlHandler* h) { h->OnReset(); });
}
void MulticastControlHandler::OnKeyUp(int d, int code, bool flag)
{
    ForEach([&](ControlHandler* h) { h->OnKeyUp(d, code, flag); });
}
void MulticastControlHandler::OnKeyDown(int d, int code, bool flag)
{
    ForEach([&](ControlHandler* h) { h->OnKeyDown(d, code, flag); });
}
void MulticastControlHandler::OnIntegerHookC(int v)
{
    ForEach([&](ControlHandler* h) { h->OnIntegerHookC(v); });
}

}  // namespace Orbwright
