/*
 * Eases x by finding the parameter t at which the curve's x coordinate equals it, then returning
 * the y coordinate at that t. The constructor tabulates x at 20 even steps of t; GetTForX starts
 * from that table and refines the guess by Newton steps or bisection. An empty table marks the
 * identity, which Evaluate and GetEaseFunction test for before they reach the search.
 */
#include "ui_kit/animation/cubic_bezier_curve.h"

#include <cmath>

namespace Infrastructure::Animation::CubicBezier {

CubicBezierCurve::CubicBezierCurve() = default;

CubicBezierCurve::CubicBezierCurve(double mX1, double mY1, double mX2, double mY2)
    : _mX1(mX1), _mY1(mY1), _mX2(mX2), _mY2(mY2) {
    // The threshold is the single-precision 0.01 the curves were tuned with.
    const double nearDiagonal = static_cast<double>(0.01f);
    // Returning here leaves _sampleValues empty, which is all that IsLinear looks at; the given
    // points stay stored.
    if (std::abs(mX1 - mY1) < nearDiagonal && std::abs(mX2 - mY2) < nearDiagonal) return;
    std::array<double, KSplineTableSize> samples{};
    for (int i = 0; i < KSplineTableSize; ++i)
        samples[static_cast<std::size_t>(i)] = CalcBezier(i * KSampleStepSize, mX1, mX2);
    _sampleValues = samples;
}

double CubicBezierCurve::NewtonRaphsonIterate(double aX, double aGuessT, double mX1, double mX2) {
    for (int i = 0; i < NewtonIterations; ++i) {
        const double slope = GetSlope(aGuessT, mX1, mX2);
        // Catches falling slopes too. Dividing by a slope near zero would throw the guess far off,
        // so the last one is kept.
        if (slope < NewtonMinSlope) break;
        aGuessT -= (CalcBezier(aGuessT, mX1, mX2) - aX) / slope;
    }
    return aGuessT;
}

double CubicBezierCurve::BinarySubdivide(double aX, double aA, double aB, double mX1, double mX2) {
    double mid = 0;
    for (int i = 0; i < SubdivisionMaxIterations; ++i) {
        // Ten halvings of a 1/19 bracket leave mid within about 0.00005 of the root, provided x
        // rises across the bracket.
        mid = aA + (aB - aA) / 2.0;
        const double d = CalcBezier(mid, mX1, mX2) - aX;
        if (std::abs(d) <= SubdivisionPrecision) break;
        if (d > 0)
            aB = mid;
        else
            aA = mid;
    }
    return mid;
}

// Needs a filled table, so the curve must not be linear.
double CubicBezierCurve::GetTForX(double x) const {
    const auto& samples = *_sampleValues;
    double start = 0;
    int i = 1;
    // For (0.25, 0.1, 0.25, 1) and x = 0.5 this stops at i = 14, between samples 0.482 and 0.545,
    // and the guess comes to about 0.699.
    for (; i != KSplineTableSize - 1 && samples[static_cast<std::size_t>(i)] <= x; ++i)
        start += KSampleStepSize;
    const double s0 = samples[static_cast<std::size_t>(i - 1)], s1 = samples[static_cast<std::size_t>(i)];
    const double guess = start + (x - s0) / (s1 - s0) * KSampleStepSize;
    const double slope = GetSlope(guess, _mX1, _mX2);
    if (slope >= NewtonMinSlope) return NewtonRaphsonIterate(x, guess, _mX1, _mX2);
    if (std::abs(slope) < 0.00001) return guess;
    return BinarySubdivide(x, start, start + KSampleStepSize, _mX1, _mX2);
}

double CubicBezierCurve::BezierEasing(double x) const {
    if (x <= 0 || x >= 1) return x;
    return CalcBezier(GetTForX(x), _mY1, _mY2);
}

double CubicBezierCurve::Evaluate(double x) const {
    return IsLinear() ? LinearEasing(x) : BezierEasing(x);
}

CubicBezierCurve::CustomEaseFunction CubicBezierCurve::GetEaseFunction() const {
    if (IsLinear()) return &CubicBezierCurve::LinearEasing;
    // The closure owns a copy, so it may outlive this curve.
    auto copy = *this;
    return [copy](double x) { return copy.BezierEasing(x); };
}

float CubicBezierCurve::CustomCurve(float time, float duration, float /*overshootOrAmplitude*/,
                                    float /*period*/) const {
    return static_cast<float>(Evaluate(static_cast<double>(time) / duration));
}

std::function<float(float)> CubicBezierCurve::CustomEase() const {
    auto copy = *this;
    return [copy](float t) { return copy.CustomCurve(t, 1, 0, 0); };
}

}  // namespace Infrastructure::Animation::CubicBezier
