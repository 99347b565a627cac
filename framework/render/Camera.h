// Camera: a view and a perspective projection, with an optional glide
// between two viewpoints. The 2D pass loads its own matrices, so for the
// game the camera is only part of each frame's call sequence.
#pragma once

#include "framework/core/RefObject.h"
#include "framework/render/RenderTypes.h"
#include "framework/core/FrameTiming.h"
#include "framework/core/MulticastControlHandler.h"

namespace Orbwright {

struct Vec3 {
    float x, y, z;
};

class Camera : public RefObject {
public:
    static Camera* Create() { return new Camera(); }

    void SetLookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    void UpdateProjection();
    void Update(const FrameTiming* timing);

    const Matrix4& View() const { return view_; }
    const Matrix4& Projection() const { return projection_; }
    const Matrix4& CameraToWorld() const { return cameraToWorld_; }

    MulticastControlHandler& InputHook() { return input_; }

    float fieldOfView = 0.7853982f;
    float aspect = 1.0f;
    float nearClip = 0.9f;
    float farClip = 2000.0f;
    bool leftHanded = false;

    Vec3 eye{0, 0, 0}, target{0, 0, -1};
    Vec3 fromEye{}, fromTarget{}, toEye{}, toTarget{};
    int transitionState = 0;
    double transitionTime = 0.0;

protected:
    Camera();
    ~Camera() override = default;

private:
    void UpdateViewProjection();

    MulticastControlHandler input_;
    Matrix4 cameraToWorld_ = Matrix4::Identity();
    Matrix4 view_ = Matrix4::Identity();
    Matrix4 projection_ = Matrix4::Identity();
    Matrix4 viewProjection_ = Matrix4::Identity();
};

// Row-vector product a × b.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);

}  // namespace Orbwright
