/*
 * Checks the engine's rotation, interpolation and vector arithmetic against values worked out by
 * hand. Rotations are judged by the vectors they turn, the angles they read back or the angle
 * between two of them, not by their components, because q and -q are the same turn. Vectors are
 * compared either through ExpectNear or through the tolerant equality of Vector3. The tests share
 * no state, so their order does not matter.
 */
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

using eng::Mathf;
using eng::Quaternion;
using eng::Vector3;

namespace {

// Compares axis by axis, so a failure names the axis, and prints the whole vector beside it.
// Callers pass a wider tolerance where angles in degrees are recovered from a rotation.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

} // namespace

TEST(Rotation, EulerTurnsAxesAsHandComputed) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // A positive pitch lowers the nose: forward turned by 10 degrees becomes about (0, -0.174,
    // 0.985).
    const float s10 = std::sin(10.0f * Mathf::Deg2Rad);
    const float c10 = std::cos(10.0f * Mathf::Deg2Rad);
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},  // yaw left
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // pitch down
        {{10, 0, 0}, Vector3::Forward(), {0, -s10, c10}},    // slight pitch
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},        // roll
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},  // yaw after pitch keeps straight down
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},      // roll first, then yaw leaves up alone
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()}, // roll then pitch: right -> up -> forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 written;
        Vector3 read;
    };
    // Angles come back within one turn: -10 + 360 = 350 and 450 - 360 = 90. The pitches stay less
    // than 90 degrees from level, because a steeper one would read back as a different set of
    // three angles.
    const Case cases[] = {
        {{10, 0, 0}, {10, 0, 0}},  {{-10, 0, 0}, {350, 0, 0}},       {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}}, {{30, 200, 15}, {30, 200, 15}},   {{-45, 10, -5}, {315, 10, 355}},
        {{0, 0, 0}, {0, 0, 0}},    {{80, 170, 300}, {80, 170, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "written " << c.written);
        ExpectNear(Quaternion::Euler(c.written).EulerAngles(), c.read, 2e-3f);
    }
}

TEST(Rotation, EulerAnglesRoundTripThroughStraightUpAndDown) {
    for (float pitch : {90.0f, -90.0f}) {
        const Quaternion q = Quaternion::Euler(pitch, 40.0f, 0.0f);
        // Straight up or down, yaw and roll turn about the same axis, so many sets of angles
        // describe one rotation. The test therefore compares the rotations and not the numbers.
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.1f) << "pitch " << pitch;
    }
}

TEST(Rotation, LookRotationAngleAxisAndSlerpAgree) {
    const Quaternion look = Quaternion::LookRotation(Vector3::Right());
    ExpectNear(look.EulerAngles(), {0, 90, 0});
    const Quaternion axis = Quaternion::AngleAxis(90.0f, Vector3::Up());
    EXPECT_LT(Quaternion::Angle(look, axis), 1e-2f);
    const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), axis, 0.5f);
    ExpectNear(half.EulerAngles(), {0, 45, 0});
    // Slerp clamps its factor; the unclamped form does not.
    ExpectNear(Quaternion::Slerp(Quaternion::Identity(), axis, 2.0f).EulerAngles(), {0, 90, 0});
    // One and a half times a quarter turn is 1.5 * 90 = 135 degrees.
    ExpectNear(Quaternion::SlerpUnclamped(Quaternion::Identity(), axis, 1.5f).EulerAngles(), {0, 135, 0},
               1e-3f);
    ExpectNear(Quaternion::Inverse(axis) * (axis * Vector3{1, 2, 3}), {1, 2, 3});
    const Quaternion from = Quaternion::FromToRotation(Vector3::Forward(), Vector3::Up());
    ExpectNear(from * Vector3::Forward(), Vector3::Up());
}

TEST(Mathf, InterpolationAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // The difference is taken as +20, not -340, so the result is 350 + 0.5 * 20 = 360. It is not
    // wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f); // the short way through 0
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 4), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 3, 4), 3.0f); // never overshoots
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, -5, 20), -5.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // The result takes the sign of the length, unlike fmod: -30 + 360 = 330.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30.0f, 360.0f), 330.0f);
}

TEST(Vector3, EqualityIsWithinSquaredDistanceOf1e10) {
    // A gap of 0.000005 squared is 2.5e-11, below 1e-10, while 0.0001 squared is 1e-8, above it.
    // Two points thus count as equal up to about 0.00001 apart.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1, 2, 3.000005f}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1, 2, 3.0001f}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(10, 0, 0));
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}
