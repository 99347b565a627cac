/*
 * Checks the camera's matrices and its timed move by putting known points and times through them.
 * The view tests send world points through a row-vector product and look at where they land, while
 * the projection test compares single matrix elements with the textbook formula. The projection is
 * read only after UpdateProjection has run on the changed fields. The transition test steps Update
 * with a fixed frame time.
 */
#include "framework/core/Ref.h"
#include "framework/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orbwright {
namespace {

// Transforms a point by a row-vector matrix.
void Apply(const Matrix4& m, const Vec3& p, float out[4])
{
    // The point counts as having w = 1, so elements 12 to 15 are added unscaled. out[3] is not
    // divided out.
    for (int c = 0; c < 4; ++c)
        out[c] = p.x * m.m[c] + p.y * m.m[4 + c] + p.z * m.m[8 + c] + m.m[12 + c];
}

TEST(CameraTest, LookAtPutsTheTargetStraightAhead)
{
    const Ref<Camera> camera(Camera::Create());
    camera->SetLookAt({0, 3, 0.5f}, {0, 0, 0.25f}, {0, 0, 1});
    float eye[4], target[4];
    Apply(camera->View(), {0, 3, 0.5f}, eye);
    Apply(camera->View(), {0, 0, 0.25f}, target);
    EXPECT_NEAR(eye[0], 0, 1e-5);
    EXPECT_NEAR(eye[1], 0, 1e-5);
    EXPECT_NEAR(eye[2], 0, 1e-5);
    // Right-handed: the target lies on the negative z axis.
    EXPECT_NEAR(target[0], 0, 1e-5);
    EXPECT_NEAR(target[1], 0, 1e-5);
    EXPECT_LT(target[2], 0);
    // Camera-to-world undoes the view.
    float back[4];
    Apply(camera->CameraToWorld(), {target[0], target[1], target[2]}, back);
    EXPECT_NEAR(back[1], 0, 1e-5);
    EXPECT_NEAR(back[2], 0.25f, 1e-5);
}

TEST(CameraTest, ZeroLengthForwardKeepsTheView)
{
    const Ref<Camera> camera(Camera::Create());
    camera->SetLookAt({1, 2, 3}, {0, 0, 0}, {0, 0, 1});
    const Matrix4 before = camera->View();
    // Eye and target coincide, so there is no direction to normalise. The comparison is exact
    // because the old matrix must stay untouched.
    camera->SetLookAt({1, 1, 1}, {1, 1, 1}, {0, 0, 1});
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(camera->View().m[i], before.m[i]);
}

TEST(CameraTest, ProjectionForBothHandednesses)
{
    const Ref<Camera> camera(Camera::Create());
    camera->aspect = 2.0f;
    camera->UpdateProjection();
    // The cotangent of half of 45 degrees, about 2.414. An aspect of 2 halves the x scale to about
    // 1.207.
    const float g = 1.0f / std::tan(0.7853982f / 2);
    EXPECT_NEAR(camera->Projection().m[0], g / 2, 1e-5);
    EXPECT_NEAR(camera->Projection().m[5], g, 1e-5);
    // Makes w equal to -z, positive for points ahead on the negative z axis. The left-handed case
    // flips the sign.
    EXPECT_EQ(camera->Projection().m[11], -1.0f);
    EXPECT_NEAR(camera->Projection().m[10], 2000.0f / (0.9f - 2000.0f), 1e-5);
    camera->leftHanded = true;
    camera->UpdateProjection();
    EXPECT_EQ(camera->Projection().m[11], 1.0f);
    EXPECT_NEAR(camera->Projection().m[14], -0.9f * 2000.0f / (2000.0f - 0.9f), 1e-4);
}

TEST(CameraTest, TransitionGlidesAndEnds)
{
    const Ref<Camera> camera(Camera::Create());
    camera->fromEye = {0, 0, 0}, camera->toEye = {10, 0, 0};
    camera->fromTarget = {0, 1, 0}, camera->toTarget = {10, 1, 0};
    camera->transitionState = 1;
    FrameTiming t;
    t.delta = 0.5;
    camera->Update(&t);
    EXPECT_NEAR(camera->eye.x, 5.0f, 1e-4);  // halfway in time is halfway in space
    camera->Update(&t);
    EXPECT_EQ(camera->transitionState, 0);
    EXPECT_NEAR(camera->eye.x, 10.0f, 1e-4);
}

}  // namespace
}  // namespace Orbwright
