/*
 * Checks the values a curve gives between its keys and beyond both ends, and that a smooth looping
 * curve keeps its slope where the end meets the start.
 */
#include "engine/animation/animation_curve.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

TEST(AnimationCurve, interpolatesByModeAndClampsOutsideKeys) {
    struct Case {
        CurveInterpolation mode;
        float at, expected;
    };
    // Sorted, the keys are 0, 10 and 5 at times 0, 1 and 2. Linear at 1.5 is halfway from 10 to 5,
    // so 7.5. Step holds 0 up to time 1, where the new key already counts.
    const Case cases[] = {
        {CurveInterpolation::Linear, 0.5f, 5.0f},  {CurveInterpolation::Linear, 1.5f, 7.5f},
        {CurveInterpolation::Step, 0.9f, 0.0f},    {CurveInterpolation::Step, 1.0f, 10.0f},
        {CurveInterpolation::Linear, -3.0f, 0.0f}, {CurveInterpolation::Linear, 9.0f, 5.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve(c.mode);
        curve.AddKey(2, 5);  // out of order on purpose
        curve.AddKey(0, 0);
        curve.AddKey(1, 10);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.at), c.expected) << "at " << c.at;
    }
}

TEST(AnimationCurve, smoothPassesThroughKeysAndStaysContinuousAcrossLoopSeam) {
    AnimationCurve curve(CurveInterpolation::Smooth);
    curve.SetLoopTangents(true);
    for (auto [t, v] :
         {std::pair{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 0.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}})
        curve.AddKey(t, v);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), -1.0f);
    // Slope just after the start matches slope just before the end: no hitch
    // when the loop wraps.
    const float h = 1e-3f;
    float startSlope = (curve.Evaluate(h) - curve.Evaluate(0)) / h;
    float endSlope = (curve.Evaluate(1) - curve.Evaluate(1 - h)) / h;
    EXPECT_NEAR(startSlope, endSlope, 0.05f);
    // Two flat ends would match as well, so the curve must also be rising here.
    EXPECT_GT(startSlope, 1.0f);
}

}  // namespace
}  // namespace velmora::engine
