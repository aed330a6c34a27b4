#pragma once
// Fits an authored path (from P0 to P1) onto an actual start S and end E with one move, one turn
// and one uniform stretch, so the path keeps its shape: P0 lands on S and P1 on E. When either
// pair is closer than the spacing the path is only moved.
//
//   PathMatrix m = PathMatrix::Fit(p0, p1, start, end, 0.01f);
//   position = m.Place(pathPoint, p0);
#include "engine/component.h"

namespace ArtCore {

class PathMatrix {
public:
    static PathMatrix Identity() { return {}; }
    // translate(S - P0) x rotate(dir(P1 - P0) -> dir(E - S)) x scale(|E - S| / |P1 - P0|).
    static PathMatrix Fit(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 start, engine::Vector3 end,
                          float minSpacing);

    // The affine transform of a point.
    engine::Vector3 MultiplyPoint(engine::Vector3 p) const;
    // Where the path point p goes: matrix x (p - P0) + P0.
    engine::Vector3 Place(engine::Vector3 p, engine::Vector3 p0) const;
    bool IsIdentity() const;

private:
    float m_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    engine::Vector3 t_{};
};

// Vector arithmetic for the path code (`using namespace ArtCore::PathMath;`).
namespace PathMath {
engine::Vector3 operator+(engine::Vector3 a, engine::Vector3 b);
engine::Vector3 operator-(engine::Vector3 a, engine::Vector3 b);
engine::Vector3 operator*(engine::Vector3 a, float s);
float Magnitude(engine::Vector3 v);
float SqrMagnitude(engine::Vector3 v);
}  // namespace PathMath

}  // namespace ArtCore
