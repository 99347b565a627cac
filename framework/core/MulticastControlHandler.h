// MulticastControlHandler: forwards every input call to the registered
// handlers in registration order. Pointer moves become OnLook with the
// difference from that pointer's previous position.
#pragma once

#include "framework/core/ControlHandler.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace Orbwright {

class MulticastControlHandler : public ControlHandler {
public:
    virtual ~MulticastControlHandler() = default;

    void Add(ControlHandler* handler);
    void Remove(ControlHandler* handler);
    size_t Count() const { return handlers_.size(); }

    void OnButtonDown(int device, int button) override;
    void OnButtonUp(int device, int button) override;
    void OnMouseDown(int button) override;
    void OnMouseUp(int button) override;
    void OnPointerDown(int id, const float pos[2], bool primary) override;
    void OnPointerMove(int id, const float pos[2]) override;
    void OnPointerUp(int id) override;
    void OnPointerCancel(int id) override;
    void OnWheel(int device, float delta) override;
    void OnMotion(int device, int axis, const float delta[2]) override;
    void OnIntegerHookA(int value) override;
    void OnIntegerHookB(int value) override;
    void OnLook(int device, int axis, const float delta[2]) override;
    void OnReset() override;
    void OnKeyUp(int device, int code, bool flag) override;
    void OnKeyDown(int device, int code, bool flag) override;
    void OnIntegerHookC(int value) override;

private:
    template <class F>
    void ForEach(F f)
    {
        // A handler may unregister itself while being called.
        std::vector<ControlHandler*> copy = handlers_;
        for (ControlHandler* h : copy)
            f(h);
    }

    std::vector<ControlHandler*> handlers_;
    std::map<int, std::pair<float, float>> pointers_;
};

}  // namespace Orbwright
