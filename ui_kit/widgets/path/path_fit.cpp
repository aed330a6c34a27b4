/*
 * Computes the move, turn and uniform stretch that carry an authored path onto a new start and
 * end. Fit builds the matrix from the two pairs of end points, and Place applies it about the
 * path's first point, so both must be given the same p0.
 */
#include "ui_kit/widgets/path/path_fit.h"

#include <cmath>

namespace ArtCore {

using engine::Vector3;

namespace PathMath {

Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float SqrMagnitude(Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
float Magnitude(Vector3 v) {
    return std::sqrt(SqrMagnitude(v));
}

}  // namespace PathMath

using namespace PathMath;

namespace {

// Gives the zero vector for lengths up to 0.00001, which ShortestRotation takes as no turn.
Vector3 Direction(Vector3 v) {
    const float length = Magnitude(v);
    return length > 1e-5f ? v * (1 / length) : Vector3{};
}

Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The shortest rotation taking unit vector a to unit vector b, as a matrix (Rodrigues).
void ShortestRotation(Vector3 a, Vector3 b, float r[3][3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = i == j ? 1.0f : 0.0f;
    if (SqrMagnitude(a) == 0 || SqrMagnitude(b) == 0) return;
    const float c = Dot(a, b);
    Vector3 axis = Cross(a, b);
    float s = Magnitude(axis);
    // A near-zero cross product means the directions are parallel, so it gives no usable axis: the
    // same direction keeps the identity, the opposite one needs an axis of its own.
    if (s < 1e-6f) {
        if (c > 0) return;
        // Opposite directions: half a turn about any axis across a.
        axis = Cross(a, std::fabs(a.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
        s = Magnitude(axis);
        axis = axis * (1 / s);
        // For a half turn Rodrigues reduces to 2kk^T - I: a = (1, 0, 0) gives k = (0, 0, 1) and a
        // diagonal of -1, -1, 1.
        const float k[3] = {axis.x, axis.y, axis.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r[i][j] = 2 * k[i] * k[j] - (i == j ? 1.0f : 0.0f);
        return;
    }
    axis = axis * (1 / s);
    const float x = axis.x, y = axis.y, z = axis.z, t = 1 - c;
    const float m[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                           {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                           {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = m[i][j];
}

}  // namespace

PathMatrix PathMatrix::Fit(Vector3 p0, Vector3 p1, Vector3 start, Vector3 end, float minSpacing) {
    PathMatrix out;
    out.t_ = start - p0;
    const Vector3 actual = end - start, authored = p1 - p0;
    const float actualLength = Magnitude(actual), authoredLength = Magnitude(authored);
    // With either span this short there is no reliable direction or ratio, so the path is only
    // shifted.
    if (actualLength < minSpacing || authoredLength < minSpacing) return out;
    float r[3][3];
    ShortestRotation(Direction(authored), Direction(actual), r);
    const float scale = actualLength / authoredLength;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m_[i][j] = r[i][j] * scale;
    return out;
}

Vector3 PathMatrix::MultiplyPoint(Vector3 p) const {
    return {m_[0][0] * p.x + m_[0][1] * p.y + m_[0][2] * p.z + t_.x,
            m_[1][0] * p.x + m_[1][1] * p.y + m_[1][2] * p.z + t_.y,
            m_[2][0] * p.x + m_[2][1] * p.y + m_[2][2] * p.z + t_.z};
}

// Subtracting p0 first makes the start the pivot: p0 itself lands on t_ + p0, which is Fit's
// start. With p0 = 0, p1 = (2, 0, 0), start = (5, 5, 0) and end = (5, 9, 0), the midpoint (1, 0,
// 0) lands on (5, 7, 0).
Vector3 PathMatrix::Place(Vector3 p, Vector3 p0) const {
    return MultiplyPoint(p - p0) + p0;
}

// Compares exactly. A path that already lies on its targets can also fit to the identity, so the
// result does not prove that no fit was made.
bool PathMatrix::IsIdentity() const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m_[i][j] != (i == j ? 1.0f : 0.0f)) return false;
    return t_ == Vector3{};
}

}  // namespace ArtCore
