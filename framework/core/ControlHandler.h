// ControlHandler: keyboard and mouse input as the window delivers it.
//
// Every operation is an empty hook by default. Mouse buttons are numbered
// left 0, right 1, middle 2; key codes are the DirectInput-style codes of
// KeyTable.h; `device` is always 0 from the window.
#pragma once

namespace Orbwright {

class ControlHandler {
public:
    virtual void OnButtonDown(int device, int button) { (void)device, (void)button; }
    virtual void OnButtonUp(int device, int button) { (void)device, (void)button; }
    virtual void OnMouseDown(int button) { (void)button; }
    virtual void OnMouseUp(int button) { (void)button; }
    // The pointer operations are not sent by the window.
    virtual void OnPointerDown(int id, const float pos[2], bool primary)
    {
        (void)id, (void)pos, (void)primary;
    }
    virtual void OnPointerMove(int id, const float pos[2]) { (void)id, (void)pos; }
    virtual void OnPointerUp(int id) { (void)id; }
    virtual void OnPointerCancel(int id) { (void)id; }
    virtual void OnWheel(int device, float delta) { (void)device, (void)delta; }
    // Relative mouse motion.
    virtual void OnMotion(int device, int axis, const float delta[2])
    {
        (void)device, (void)axis, (void)delta;
    }
    // Two hooks whose meaning is open; nothing sends them.
    virtual void OnIntegerHookA(int value) { (void)value; }
    virtual void OnIntegerHookB(int value) { (void)value; }
    virtual void OnLook(int device, int axis, const float delta[2])
    {
        (void)device, (void)axis, (void)delta;
    }
    virtual void OnReset() {}
    virtual void OnKeyUp(int device, int code, bool flag) { (void)device, (void)code, (void)flag; }
    virtual void OnKeyDown(int device, int code, bool flag)
    {
        (void)device, (void)code, (void)flag;
    }
    virtual void OnIntegerHookC(int value) { (void)value; }

protected:
    ~ControlHandler() = default;
};

}  // namespace Orbwright
