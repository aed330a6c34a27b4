/*
 * Maps points of a segment to an arc in two steps: a turn, scale and shift onto the arc's chord,
 * then an inversion that bends the chord. Both constructors settle the radius, arc ends and
 * centre, then Initialize derives the constants that MapLinePoint reads. The segment and the chord
 * must each have a length above zero, since both serve as divisors.
 */
#include "ui_kit/animation/line_to_arc.h"

#include <cmath>

namespace Corvane::AnimationScript::Helper {

LineToArcHelper::LineToArcHelper(engine::ui::Vector2 pointA, engine::ui::Vector2 pointB,
                                 engine::ui::Vector2 center, engine::ui::Vector2 arcMidPoint) {
    const Complex a = VectorToComplex(pointA), b = VectorToComplex(pointB);
    const Complex c = VectorToComplex(center), m = VectorToComplex(arcMidPoint);
    // Set before the arc ends are computed, because CalculateEndPoint divides by it.
    Radius = std::abs(m - c);
    const double length = std::abs(b - a);
    CalculateArcEndPoints(length, c, m);
    // Half the circumference, with the single-precision pi the layouts were made with.
    const bool major = Radius * static_cast<double>(3.14159265f) < length;
    Initialize(a, b, c, major);
}

LineToArcHelper::LineToArcHelper(engine::ui::Vector2 linePointA, engine::ui::Vector2 linePointB,
                                 engine::ui::Vector2 arcPointA, engine::ui::Vector2 arcPointB, double radius,
                                 bool isMajorArc) {
    Radius = radius;
    ArcPointA = VectorToComplex(arcPointA);
    ArcPointB = VectorToComplex(arcPointB);
    const Complex centre = CalculateCircleCenter(ArcPointA, ArcPointB, radius);
    Initialize(VectorToComplex(linePointA), VectorToComplex(linePointB), centre, isMajorArc);
}

void LineToArcHelper::CalculateArcEndPoints(double length, Complex center, Complex arcMidPoint) {
    const double h = length * 0.5;
    ArcPointA = CalculateEndPoint(true, h, center, arcMidPoint);
    ArcPointB = CalculateEndPoint(false, h, center, arcMidPoint);
}

LineToArcHelper::Complex LineToArcHelper::CalculateEndPoint(bool isClockwise, double lineHalfLength,
                                                            Complex center, Complex arcMidPoint) const {
    const Complex d = arcMidPoint - center;
    const double a0 = std::atan2(d.imag(), d.real());
    // Arc length over radius is the angle in radians: half of a 100 long segment on radius 50
    // turns 1 radian to either side of the middle.
    const double a = isClockwise ? a0 - lineHalfLength / Radius : a0 + lineHalfLength / Radius;
    return center + Radius * Complex(std::cos(a), std::sin(a));
}

void LineToArcHelper::Initialize(Complex pointA, Complex pointB, Complex center, bool isMajorArc) {
    IsMajorArc = isMajorArc;
    // Stored crosswise, so that A lands on the arc's B end and B on its A end.
    LinePointA = pointB;
    LinePointB = pointA;
    CircleCenter = center;
    LineMidPoint = (pointA + pointB) / 2.0;
    // The middle of the chord, not of the arc.
    ArcMidPoint = (ArcPointA + ArcPointB) / 2.0;
    const double chord = std::abs(ArcPointA - ArcPointB);
    // The sign puts N on the circle opposite the arc. A minor arc lies on the chord's side of the
    // centre, so N goes the other way; a major arc lies across from the chord, so N goes towards
    // it.
    const double s = isMajorArc ? 2.0 : -2.0;
    // Half the root is the distance from centre to chord, so k stretches that offset to a full
    // radius. With radius 50 centred on (0, -50) and a chord at y = -22.98, k is about -1.85 and N
    // is (0, -100).
    const double k = Radius * s / std::sqrt(4 * Radius * Radius - chord * chord);
    N = CircleCenter + k * (ArcMidPoint - CircleCenter);
    // Both arc ends are this far from N, so the inversion leaves them in place.
    InversionCircleRadius = std::abs(ArcPointA - N);
    // A complex quotient holds the turn and the scale at once.
    FactorForP = (ArcPointB - ArcPointA) / (LinePointB - LinePointA);
}

engine::ui::Vector2 LineToArcHelper::MapLinePoint(engine::ui::Vector2 point) const {
    const Complex q = ArcMidPoint + FactorForP * (VectorToComplex(point) - LineMidPoint);
    // Spacing is not kept exactly: in that example (25, 0) lands about 26.7 along the arc from its
    // middle, not 25.
    const Complex p = N + InversionCircleRadius * InversionCircleRadius / (std::conj(q) - std::conj(N));
    return {static_cast<float>(p.real()), static_cast<float>(p.imag())};
}

LineToArcHelper::Complex LineToArcHelper::CalculateCircleCenter(Complex arcPointA, Complex arcPointB,
                                                                double radius) {
    const double a = (arcPointB.imag() - arcPointA.imag()) / 2;
    const double b = (arcPointB.real() - arcPointA.real()) / 2;
    const double c = std::sqrt(a * a + b * b);
    // Distance from chord to centre; the radius must be at least half the chord. From (0, 0) to
    // (6, 0) with radius 5 it is 4, giving the centre (3, -4).
    const double d = std::sqrt(radius * radius - c * c);
    return {(arcPointA.real() + arcPointB.real()) / 2 + a * d / c,
            (arcPointA.imag() + arcPointB.imag()) / 2 - b * d / c};
}

}  // namespace Corvane::AnimationScript::Helper
