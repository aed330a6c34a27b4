#pragma once
// Bends a straight segment onto a circle arc of the same length: the segment is put onto the
// arc's chord, then inverted in a circle around the arc's far point, which keeps the arc's ends
// and turns the chord into the arc. Works in double-precision complex numbers.
//
//   LineToArcHelper arc({-50, 0}, {50, 0}, {0, -50}, {0, 0});
//   auto p = arc.MapLinePoint({25, 0});  // about (25.4186, -6.9431)
#include <complex>

#include "engine/ui/rect_transform.h"

namespace Corvane::AnimationScript::Helper {

class LineToArcHelper {
public:
    using Complex = std::complex<double>;

    // The arc centred on `arcMidPoint` around `center`, as long as the segment.
    LineToArcHelper(engine::ui::Vector2 pointA, engine::ui::Vector2 pointB, engine::ui::Vector2 center,
                    engine::ui::Vector2 arcMidPoint);
    // The arc between given ends; its centre on the right of the direction from A to B.
    LineToArcHelper(engine::ui::Vector2 linePointA, engine::ui::Vector2 linePointB,
                    engine::ui::Vector2 arcPointA, engine::ui::Vector2 arcPointB, double radius,
                    bool isMajorArc);

    engine::ui::Vector2 MapLinePoint(engine::ui::Vector2 point) const;

    static Complex VectorToComplex(engine::ui::Vector2 vector) { return {vector.x, vector.y}; }
    static Complex CalculateCircleCenter(Complex arcPointA, Complex arcPointB, double radius);

    Complex LinePointA, LinePointB, LineMidPoint;
    Complex ArcPointA, ArcPointB, ArcMidPoint;
    Complex CircleCenter;
    double Radius = 0;
    Complex N;
    double InversionCircleRadius = 0;
    Complex FactorForP;
    bool IsMajorArc = false;

private:
    void CalculateArcEndPoints(double length, Complex center, Complex arcMidPoint);
    Complex CalculateEndPoint(bool isClockwise, double lineHalfLength, Complex center,
                              Complex arcMidPoint) const;
    void Initialize(Complex pointA, Complex pointB, Complex center, bool isMajorArc);
};

}  // namespace Corvane::AnimationScript::Helper
