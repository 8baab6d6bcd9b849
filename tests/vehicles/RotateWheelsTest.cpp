// Wheel spin of traffic cars near the player.
#include "vehicles/RotateWheels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using eng::Vector3;

// Places a one-wheeled car at a chosen distance from a player and measures how far the wheel turns
// over a few frames. Build wires the component to both objects, and Turn reads the wheel's angle
// back from its direction. One test covers distance, inversion and time scale, the other the delay
// before the spin reacts to a player who has moved away.
class RotateWheelsTest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    void Build(float playerDistance, bool invert) {
        world.Build([&](eng::Scene& scene) {
            player = scene.CreateGameObject("Player");
            player->GetTransform().SetPosition(Vector3(playerDistance, 0, 0));
            eng::GameObject* car = scene.CreateGameObject("Car");
            wheels = car->AddComponent<RotateWheels>();
            wheels->Player = &player->GetTransform();
            wheels->InvertRotation = invert;
            wheel = scene.CreateGameObject("FrontLeftWheel", &car->GetTransform());
            wheels->Wheel1 = &wheel->GetTransform();
        });
    }

    /// The wheel's turn about its own x axis, in degrees within (-180, 180].
    float Turn() const {
        const Vector3 forward = wheel->GetTransform().Forward();
        // A turn by a about x takes forward to (0, -sin a, cos a), so atan2 of -y and z gives a
        // back; 5 degrees reads as 5.
        return std::atan2(-forward.y, forward.z) * 180.0f / 3.14159265f;
    }

    test::TestWorld world;
    eng::GameObject* player = nullptr;
    eng::GameObject* wheel = nullptr;
    RotateWheels* wheels = nullptr;
};

TEST_F(RotateWheelsTest, WheelsSpinAFixedStepPerFrameWhileThePlayerIsNear) {
    struct Case {
        float distance;
        bool invert;
        float timeScale;
        float perFrame;
    };
    const Case cases[] = {
        {25, false, 1, 5}, {25, true, 1, -5}, {25, false, 0, 0}, {25, false, 0.5f, 2.5f}, {35, false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " units, scale " << c.timeScale);
        Build(c.distance, c.invert);
        world.Step();
        // The time scale is global, so it is put back to 1 at the end of the case, before the next
        // one builds its world.
        eng::Time::SetTimeScale(c.timeScale);
        const float before = Turn();
        world.Step(2, 1.0f / 30.0f);
        // Two frames at scale 1 turn 10 degrees and at scale 0.5 turn 5, whatever the frame
        // length.
        EXPECT_NEAR(Turn() - before, 2.0f * c.perFrame, 1e-2f) << "the step does not follow the frame time";
        eng::Time::SetTimeScale(1.0f);
    }
}

TEST_F(RotateWheelsTest, TheSpinStopsAtTheNextThreeSecondTestOnceThePlayerIsFar) {
    Build(25, false);
    world.Step();
    // Without a wheel that spins first, the later stop would prove nothing, so the test ends here
    // if it does not.
    ASSERT_TRUE(wheels->Rotate);
    player->GetTransform().SetPosition(Vector3(35, 0, 0));
    world.StepSeconds(2.8f);
    EXPECT_TRUE(wheels->Rotate);
    // The total is now 3.2 seconds since the move, past the three second interval that 2.8 seconds
    // had not yet filled.
    world.StepSeconds(0.4f);
    EXPECT_FALSE(wheels->Rotate);
    EXPECT_GT(wheels->Timer, 2.5f);
}

} // namespace
} // namespace game
