#pragma once
// The cubic-bezier timing function of the CSS easing functions, from the control points
// (x1, y1) and (x2, y2): x is inverted by a sample table, Newton steps and bisection.
//
//   CubicBezierCurve ease(0.25, 0.1, 0.25, 1);
//   tween->SetEase(ease.CustomEase());
#include <array>
#include <functional>
#include <optional>

namespace Infrastructure::Animation::CubicBezier {

class CubicBezierCurve {
public:
    using CustomEaseFunction = std::function<double(double)>;

    static constexpr int NewtonIterations = 8;
    static constexpr double NewtonMinSlope = 0.0001;
    static constexpr double SubdivisionPrecision = 1e-07;
    static constexpr int SubdivisionMaxIterations = 10;
    static constexpr int KSplineTableSize = 20;
    static constexpr double KSampleStepSize = 1.0 / (KSplineTableSize - 1.0);

    // The identity.
    CubicBezierCurve();
    // Points close to the diagonal (both |x - y| below 0.01) give the identity too.
    CubicBezierCurve(double mX1, double mY1, double mX2, double mY2);

    CustomEaseFunction GetEaseFunction() const;
    double Evaluate(double x) const;
    // The easing of time / duration; the last two arguments are ignored.
    float CustomCurve(float time, float duration, float overshootOrAmplitude, float period) const;
    // The ease for a tween (the share of its time in, the share of its change out).
    std::function<float(float)> CustomEase() const;

    bool IsLinear() const { return !_sampleValues.has_value(); }

    static double A(double a1, double a2) { return 1.0 - 3.0 * a2 + 3.0 * a1; }
    static double B(double a1, double a2) { return 3.0 * a2 - 6.0 * a1; }
    static double C(double a1) { return 3.0 * a1; }
    static double CalcBezier(double t, double a1, double a2) {
        return ((A(a1, a2) * t + B(a1, a2)) * t + C(a1)) * t;
    }
    static double GetSlope(double t, double a1, double a2) {
        return 3.0 * A(a1, a2) * t * t + 2.0 * B(a1, a2) * t + C(a1);
    }
    static double NewtonRaphsonIterate(double aX, double aGuessT, double mX1, double mX2);
    static double BinarySubdivide(double aX, double aA, double aB, double mX1, double mX2);
    static double LinearEasing(double x) { return x; }

    double BezierEasing(double x) const;
    double GetTForX(double x) const;

private:
    std::optional<std::array<double, KSplineTableSize>> _sampleValues;
    double _mX1 = 0, _mY1 = 0, _mX2 = 1, _mY2 = 1;
};

}  // namespace Infrastructure::Animation::CubicBezier
