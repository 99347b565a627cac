/*
 * Builds the view, projection and combined matrices for row vectors, with the translation in
 * elements 12 to 14. SetLookAt rebuilds the view and its inverse, UpdateProjection rebuilds the
 * projection from the public lens fields, and both end by refreshing the combined product. A
 * changed lens field has no effect until UpdateProjection runs. Update advances a running glide
 * and passes each step to SetLookAt.
 */
#include "framework/render/Camera.h"

#include <cmath>

namespace Orbwright {

namespace {

Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
bool Normalise(Vec3& v)
{
    const float len = std::sqrt(Dot(v, v));
    if (len <= 0.0f)
        return false;
    v = {v.x / len, v.y / len, v.z / len};
    return true;
}

// Inverse of a rigid view matrix (rotation rows plus translation).
Matrix4 InvertRigid(const Matrix4& v)
{
    Matrix4 r = Matrix4::Identity();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.m[row * 4 + col] = v.m[col * 4 + row];
    // The inverse translation is the negated old one turned by the transposed rotation. Without
    // rotation, a view translation of (0, 0, -5) puts the camera at (0, 0, 5).
    for (int col = 0; col < 3; ++col) {
        r.m[12 + col] =
            -(v.m[12] * r.m[0 * 4 + col] + v.m[13] * r.m[1 * 4 + col] + v.m[14] * r.m[2 * 4 + col]);
    }
    return r;
}

}  // namespace

Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.m[row * 4 + k] * b.m[k * 4 + col];
            r.m[row * 4 + col] = s;
        }
    return r;
}

Camera::Camera()
{
    UpdateProjection();
}

void Camera::SetLookAt(const Vec3& newEye, const Vec3& newTarget, const Vec3& up)
{
    eye = newEye;
    target = newTarget;
    // The third axis points away from the target in a right-handed view and towards it in a
    // left-handed one, which matches the sign of element 11 in UpdateProjection.
    Vec3 f = leftHanded ? Sub(target, eye) : Sub(eye, target);
    if (!Normalise(f))
        return;
    Vec3 s = Cross(up, f);
    if (!Normalise(s))
        return;
    // Needs no normalising, because f and s are perpendicular unit vectors.
    const Vec3 u = Cross(f, s);
    Matrix4 v = Matrix4::Identity();
    v.m[0] = s.x, v.m[4] = s.y, v.m[8] = s.z;
    v.m[1] = u.x, v.m[5] = u.y, v.m[9] = u.z;
    v.m[2] = f.x, v.m[6] = f.y, v.m[10] = f.z;
    v.m[12] = -Dot(s, eye), v.m[13] = -Dot(u, eye), v.m[14] = -Dot(f, eye);
    view_ = v;
    cameraToWorld_ = InvertRigid(v);
    UpdateViewProjection();
}

void Camera::UpdateProjection()
{
    const float g = 1.0f / std::tan(fieldOfView / 2.0f);
    Matrix4 p{};
    p.m[0] = g / aspect;
    p.m[5] = g;
    // Depth runs from 0 at the near plane to 1 at the far plane. Right-handed with near 1 and far
    // 3, z = -3 gives 4.5 - 1.5 = 3 and w = 3, so the depth is 1.
    if (leftHanded) {
        p.m[10] = farClip / (farClip - nearClip);
        p.m[11] = 1.0f;
        p.m[14] = -nearClip * farClip / (farClip - nearClip);
    } else {
        p.m[10] = farClip / (nearClip - farClip);
        p.m[11] = -1.0f;
        p.m[14] = nearClip * farClip / (nearClip - farClip);
    }
    projection_ = p;
    UpdateViewProjection();
}

void Camera::Update(const FrameTiming* timing)
{
    if (transitionState != 1 || !timing)
        return;
    transitionTime += timing->delta;
    if (transitionTime >= 1.0) {
        transitionTime = 1.0;
        transitionState = 0;
    }
    // Cosine easing starts and ends the glide slowly: a time of 0.25 gives about 0.15, and 0.5
    // gives 0.5.
    const float s = float((1.0 - std::cos(3.14159265358979 * transitionTime)) / 2.0);
    const Vec3 e{fromEye.x + (toEye.x - fromEye.x) * s, fromEye.y + (toEye.y - fromEye.y) * s,
                 fromEye.z + (toEye.z - fromEye.z) * s};
    const Vec3 t{fromTarget.x + (toTarget.x - fromTarget.x) * s,
                 fromTarget.y + (toTarget.y - fromTarget.y) * s,
                 fromTarget.z + (toTarget.z - fromTarget.z) * s};
    SetLookAt(e, t, {0, 0, 1});
}

void Camera::UpdateViewProjection()
{
    viewProjection_ = Multiply(view_, projection_);
}

}  // namespace Orbwright
