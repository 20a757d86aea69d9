/*
 * Checks a curve of keys, each with a time, a value and two tangents, that is evaluated by Hermite
 * interpolation between neighbouring keys and held flat outside them. The tests build curves from
 * key lists, from the Constant and Linear helpers or from JSON, then compare Evaluate with values
 * worked out by hand. Keys are kept in time order, whatever order they arrive in.
 */
#include "platform/render/FloatCurve.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FloatCurveTest, EmptyIsZeroAndSingleKeyIsFlat) {
    EXPECT_EQ(FloatCurve().Evaluate(0.5f), 0.0f);
    // The slopes of 5 must have no effect, since a single key has no neighbour to curve towards.
    const FloatCurve one({{0.3f, 2.0f, 5.0f, 5.0f}});
    for (float t : {-1.0f, 0.3f, 0.9f}) EXPECT_EQ(one.Evaluate(t), 2.0f);
}

TEST(FloatCurveTest, ConstantAndLinear) {
    const FloatCurve c = FloatCurve::Constant(0.7f);
    for (float t : {0.0f, 0.25f, 1.0f}) EXPECT_FLOAT_EQ(c.Evaluate(t), 0.7f);
    // The arguments are start time, start value, end time, end value: at 1.5 the line gives 1 -
    // 0.75 = 0.25.
    const FloatCurve line = FloatCurve::Linear(0.0f, 1.0f, 2.0f, 0.0f);
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f})
        EXPECT_NEAR(line.Evaluate(t), 1.0f - t / 2.0f, 1e-6f);
}

TEST(FloatCurveTest, ClampedOutsideTheKeys) {
    // Carrying the slope on past the first key would give about 2.33 at time 0; the curve must
    // return the key's own value, 3.
    const FloatCurve line = FloatCurve::Linear(0.2f, 3.0f, 0.8f, 5.0f);
    EXPECT_EQ(line.Evaluate(-10.0f), 3.0f);
    EXPECT_EQ(line.Evaluate(0.0f), 3.0f);
    EXPECT_EQ(line.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(line.Evaluate(100.0f), 5.0f);
}

TEST(FloatCurveTest, HermiteUsesTheSlopes) {
    // flat slopes give the smoothstep shape; slopes of 1 on a unit rise give a straight line
    const FloatCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // With flat slopes the value is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(eased.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-6f);
    const FloatCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_NEAR(straight.Evaluate(0.25f), 0.25f, 1e-6f);
    // a hump: rising out of the first key, falling into the second
    const FloatCurve hump({{0, 0, 4, 4}, {1, 0, -4, -4}});
    // Both values are 0, so the height comes from the slopes alone: 4 × 0.125 + (-4) × (-0.125) =
    // 1.
    EXPECT_NEAR(hump.Evaluate(0.5f), 1.0f, 1e-6f);
    // slopes are per time unit: the same shape stretched over 2 s
    const FloatCurve wide({{0, 0, 2, 2}, {2, 0, -2, -2}});
    // Slopes are multiplied by the length of the interval: 2 × 2 = 4, which gives the same height
    // as the hump above.
    EXPECT_NEAR(wide.Evaluate(1.0f), 1.0f, 1e-6f);
}

TEST(FloatCurveTest, KeysAreKeptInTimeOrder) {
    FloatCurve c({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    // AddKey returns the index where the key was inserted: 0.5 goes between 0 and 1, so 1.
    EXPECT_EQ(c.AddKey({0.5f, 20, 0, 0}), 1u);
    EXPECT_EQ(c.Evaluate(0.5f), 20.0f);
    EXPECT_EQ(c.Keys().size(), 3u);
}

TEST(FloatCurveTest, SmoothTangentsPassThroughNeighbours) {
    FloatCurve c({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 4, 0, 0}});
    c.SmoothTangents();
    // An end key takes the slope to its only neighbour: (1 - 0) / 1 = 1 here and (4 - 1) / 1 = 3
    // at the other end. The middle key gets (4 - 0) / (2 - 0) = 2.
    EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(c.Keys()[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(c.Keys()[2].inTangent, 3.0f);
}

TEST(FloatCurveTest, ReadFromFiles) {
    struct Case {
        const char* json;
        bool ok;
        float at;
        float want;
    };
    // Keys have two numbers, joined by straight lines, or four, with tangents; one list may not
    // mix them. An empty list, a wrong count, a non-number or a value too large for a float is
    // refused.
    const Case cases[] = {
        {R"([[0, 1], [1, 0]])", true, 0.5f, 0.5f},
        {R"([[1, 0], [0, 1]])", true, 0.25f, 0.75f},
        {R"([[0, 0, 0, 0], [1, 1, 0, 0]])", true, 0.25f, 0.15625f},
        {R"([[0.5, 2]])", true, 0.0f, 2.0f},
        {R"([])", false, 0, 0},
        {R"({"time": 0})", false, 0, 0},
        {R"([[0]])", false, 0, 0},
        {R"([[0, 1, 2]])", false, 0, 0},
        {R"([[0, 1], [1, 1, 0, 0]])", false, 0, 0},
        {R"([[0, "a"]])", false, 0, 0},
        {R"([[0, 1e300]])", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts from a value that no case produces, so a refused read that had already changed
        // the curve would show.
        FloatCurve curve = FloatCurve::Constant(9.0f);
        FieldReadContext ctx;
        const bool ok = FieldCodec<FloatCurve>::Read(nlohmann::json::parse(c.json), curve, ctx);
        EXPECT_EQ(ok, c.ok) << c.json << " " << ctx.error;
        if (ok) {
            EXPECT_NEAR(curve.Evaluate(c.at), c.want, 1e-5f) << c.json;
        } else {
            EXPECT_FALSE(ctx.error.empty()) << c.json;
            EXPECT_EQ(curve.Evaluate(0.5f), 9.0f) << "a refused curve keeps its value";
        }
    }
}

}  // namespace
