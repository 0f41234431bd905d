// Curves and gradients at, between and beyond their keys, built in code and read from data.
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Codec.h"
#include "engine/Log.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Gradient.h"

namespace {

using engine::Curve;
using engine::Gradient;
using engine::Json;

// A failed load is only an EXPECT, so the curve is still returned and the caller's own checks run
// too; the streamed text tells which description was refused.
Curve curveFrom(const char* json) {
    Curve c;
    engine::LoadContext ctx("test.json");
    EXPECT_TRUE(engine::codecFor<Curve>().load(&c, Json::parse(json), ctx)) << json;
    return c;
}

// Takes both forms of gradient data: an object with separate "colors" and "alphas" keys, or a bare
// array of colour keys.
Gradient gradientFrom(const char* json) {
    Gradient g;
    engine::LoadContext ctx("test.json");
    EXPECT_TRUE(engine::codecFor<Gradient>().load(&g, Json::parse(json), ctx)) << json;
    return g;
}

TEST(CurveGradient, CurveEvaluatesAtBetweenAndBeyondKeys) {
    struct Case {
        const char* curve;
        float time;
        float expected;
    };
    // An array key reads as time, value, in tangent, out tangent. Segments are cubic, and a
    // tangent counts multiplied by the segment's length. In the case with "time" and "value" names
    // the length is 2 and the omitted out tangent is the straight slope −1, so halfway gives 0.5 ×
    // 2 + 0.125 × 2 × −1 = 0.75.
    const Case cases[] = {
        {"[]", 0.5f, 0.0f},                            // no keys
        {"[[0.3, 4]]", -10.0f, 4.0f},                  // one key: constant
        {"7", 100.0f, 7.0f},                           // a number is a constant
        {"[[0, 0], [1, 10]]", -1.0f, 0.0f},            // clamped before
        {"[[0, 0], [1, 10]]", 0.0f, 0.0f},             // at a key
        {"[[0, 0], [1, 10]]", 0.25f, 2.5f},            // omitted tangents: linear
        {"[[0, 0], [1, 10]]", 3.0f, 10.0f},            // clamped after
        {"[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.5f, 0.5f},  // flat tangents: smooth step
        {"[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.25f, 0.15625f},
        {"[[1, 1, 0, 0], [0, 0, 0, 0]]", 0.25f, 0.15625f},  // keys are sorted
        {"[[0, 0, 0, 2], [1, 0, 2, 0]]", 0.5f, 0.0f},       // tangents shape the segment
        {"[[0, 0, 0, 4], [1, 0, 0, 0]]", 0.5f, 0.5f},       // h10(0.5) = 0.125 × 4
        {R"([{"time": 0, "value": 2}, {"time": 2, "value": 0, "in": 0}])", 1.0f, 0.75f},
        {"[[0, 0], [1, 5], [1, 9], [2, 9]]", 1.0f, 9.0f},  // two keys at one time make a jump
        {"[[0, 0], [1, 5], [1, 9], [2, 9]]", 0.5f, 2.5f},
        {"[[0, 0], [1, 10], [3, 0]]", 2.0f, 5.0f},  // middle segment uses its own keys
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curveFrom(c.curve).evaluate(c.time), c.expected, 1e-5f) << c.curve << " at " << c.time;
}

TEST(CurveGradient, CurveBuiltInCodeMatchesData) {
    // The arguments are start time, start value, end time, end value: from (0, 1) to (2, 3) the
    // middle, at time 1, is 2.
    Curve line = Curve::linear(0.0f, 1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(line.evaluate(1.0f), 2.0f);
    // A key added behind the last one must move the end of the curve with it, here from 2 to 4.
    line.addKey({4.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(line.endTime(), 4.0f);
    EXPECT_FLOAT_EQ(Curve::constant(3.0f).evaluate(-5.0f), 3.0f);
    EXPECT_FLOAT_EQ(Curve().evaluate(1.0f), 0.0f);
}

TEST(CurveGradient, GradientBlendsColourAndAlphaLinearlyAndClamps) {
    // Colour and alpha have their own keys at their own times, so each is looked up separately.
    const Gradient g = gradientFrom(R"({"colors": [[0, "#ff0000"], [1, "#0000ff"]],
                                        "alphas": [{"time": 0.5, "alpha": 1}, {"time": 1, "alpha": 0}]})");
    struct Case {
        float time;
        engine::Color expected;
    };
    // At 0.75 the colour is three quarters of the way from red to blue, while alpha is halfway
    // between its keys at 0.5 and 1, hence 0.5. Before 0.5 alpha holds its first key's value, 1.
    const Case cases[] = {
        {-1.0f, {1.0f, 0.0f, 0.0f, 1.0f}}, {0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        {0.5f, {0.5f, 0.0f, 0.5f, 1.0f}},  {0.75f, {0.25f, 0.0f, 0.75f, 0.5f}},
        {2.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const engine::Color got = g.evaluate(c.time);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.time;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.time;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.time;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.time;
    }
}

TEST(CurveGradient, GradientShorthandKeysCarryAlphaAndEmptyIsOpaqueWhite) {
    // The last two hex digits are alpha, so this one list also gives alpha keys: 0 at the start
    // and 1 at the end, 0.5 in the middle.
    const Gradient g = gradientFrom(R"([[0, "#ffffff00"], [1, "#000000ff"]])");
    const engine::Color mid = g.evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
    EXPECT_EQ(Gradient().evaluate(0.3f), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(CurveGradient, ANanTimeReadsAsTheStart) {
    // Game code divides by tuning values (t += dt / time); a zero there must not read past the keys.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every ordered comparison with NaN is false, so a lookup has to be written to land on the
    // first key in that case. The first value, 3, differs from the last, 4, so landing at the
    // wrong end shows.
    EXPECT_FLOAT_EQ(curveFrom("[[0, 3], [1, 10], [2, 4]]").evaluate(nan), 3.0f);
    const Gradient g =
        gradientFrom(R"({"colors": [[0, "#ff0000"], [1, "#0000ff"]], "alphas": [[0, 0.5], [1, 1]]})");
    const engine::Color c = g.evaluate(nan);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST(CurveGradient, BadDataNamesTheFileAndPathAndKeepsTheValue) {
    // One capture serves all the cases below, so each expected message has to differ from the
    // others to prove anything.
    engine::LogCapture log;
    engine::Log::setConsole(false);
    const Curve before = Curve::constant(2.0f);
    struct Case {
        const char* json;
        const char* message;
    };
    // The path points at the bad key by its index from 0: "/1" is the second key, and "/" is the
    // whole value.
    const Case curves[] = {
        {R"("fast")", "test.json: /: expected a curve"},
        {"[[0, 1], [1]]", "test.json: /1: a key is"},
        {R"([[0, "x"]])", "test.json: /0: expected a number"},
    };
    for (const Case& c : curves) {
        // Starts from a known constant, so reading 2 after the failed load shows that no half-read
        // keys were stored.
        Curve curve = before;
        engine::LoadContext ctx("test.json");
        EXPECT_FALSE(engine::codecFor<Curve>().load(&curve, Json::parse(c.json), ctx)) << c.json;
        EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 2.0f) << c.json;
        EXPECT_TRUE(log.contains(c.message)) << c.json;
    }
    Gradient g;
    engine::LoadContext ctx("test.json");
    EXPECT_FALSE(engine::codecFor<Gradient>().load(&g, Json::parse(R"({"colors": [[0, "red"]]})"), ctx));
    EXPECT_TRUE(log.contains("test.json: /colors/0/1: expected a colour"));
    // The checks above are all EXPECTs, which carry on after a failure, so console output is
    // switched back on for the tests that follow.
    engine::Log::setConsole(true);
}

}  // namespace
