// Shapes as signed-distance functions in design units (negative inside).
//
// Rectangles are given by their edges, so Box(0, 0, 32, 32) covers a whole
// 32-unit tile and integer edges give crisp pixel borders.
#pragma once

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace AssetGen {

inline Shape Circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

inline Shape Ellipse(float cx, float cy, float rx, float ry)
{
    // Not an exact distance, close enough for the soft edge.
    return [=](float x, float y) {
        float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (k - 1.0f) * std::min(rx, ry);
    };
}

inline Shape RoundBox(float x0, float y0, float x1, float y1, float radius)
{
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

inline Shape Box(float x0, float y0, float x1, float y1)
{
    return RoundBox(x0, y0, x1, y1, 0.0f);
}

// A line segment with a thickness (half on each side), round ends.
inline Shape Segment(float ax, float ay, float bx, float by, float thickness)
{
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
        float len2 = vx * vx + vy * vy;
        float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - vx * t, py - vy * t) - thickness / 2;
    };
}

// Any simple polygon (either winding).
inline Shape Polygon(std::vector<std::pair<float, float>> pts)
{
    return [pts = std::move(pts)](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [ax, ay] = pts[j];
            auto [bx, by] = pts[i];
            float vx = bx - ax, vy = by - ay, px = x - ax, py = y - ay;
            float len2 = vx * vx + vy * vy;
            float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0.0f;
            d = std::min(d, std::hypot(px - vx * t, py - vy * t));
            if ((ay > y) != (by > y) && x < ax + (y - ay) * vx / vy)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

inline Shape Ring(float cx, float cy, float r, float thickness)
{
    return
        [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - thickness / 2; };
}

inline Shape Union(Shape a, Shape b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

inline Shape Intersect(Shape a, Shape b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

inline Shape Subtract(Shape a, Shape b)
{
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// Half plane: inside where (x, y) lies on the side the normal (nx, ny) points
// away from, measured from the line through (px, py).
inline Shape HalfPlane(float px, float py, float nx, float ny)
{
    float len = std::hypot(nx, ny);
    return [=](float x, float y) { return ((x - px) * nx + (y - py) * ny) / len; };
}

}  // namespace AssetGen
