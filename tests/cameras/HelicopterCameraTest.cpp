// The helicopter's chase camera: field of view by speed and the swing back behind the heading.
#include "cameras/HelicopterCameraNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

// A chase camera is flown against a helicopter that the tests steer by hand, setting its velocity
// and rotation directly and then stepping the world. One test checks where the camera settles, how
// it swings round after a turn and how speed widens the view; the other checks that disabling the
// component gives the lens its earlier angle back. The expected angles fit 50 degrees plus 0.4 for
// each unit per second, held at 70 from a speed of 50.
TEST(HelicopterCameraTest, FollowsBehindTheHeadingAndWidensWithSpeed) {
    GameValues::RegisterAll();
    test::TestWorld world;
    eng::GameObject* helicopter = nullptr;
    HelicopterCameraNew* chase = nullptr;
    eng::GameObject* idle = nullptr;
    world.Build([&](eng::Scene& scene) {
        helicopter = scene.CreateGameObject("Helicopter");
        helicopter->GetTransform().SetPosition(Vector3(0, 50, 0));
        helicopter->AddComponent<eng::BoxCollider>();
        auto* body = helicopter->AddComponent<eng::Rigidbody>();
        // Without gravity the helicopter stays at height 50, which the expected camera height
        // relies on.
        body->SetUseGravity(false);
        eng::GameObject& camera = *scene.CreateGameObject("HelicopterCamera");
        camera.AddComponent<eng::Camera>();
        chase = camera.AddComponent<HelicopterCameraNew>();
        chase->Helicopter = &helicopter->GetTransform();
        // This camera never gets a helicopter, so it shows that the component copes with an unset
        // target.
        idle = scene.CreateGameObject("Unassigned");
        idle->AddComponent<eng::Camera>();
        idle->AddComponent<HelicopterCameraNew>();
    });
    world.StepSeconds(3.0f);
    auto* lens = chase->GetComponent<eng::Camera>();
    EXPECT_NEAR(lens->FieldOfView(), 50.0f, 1e-3) << "hovering";
    // The model faces its own +X, so the camera settles on the -X side at yaw 90.
    const Vector3 at = chase->GetGameObject().GetTransform().Position();
    // The camera comes to rest 10 units behind the helicopter and 5 above it, hence the height of
    // 55 below.
    EXPECT_NEAR(at.x, -10.0f, 0.1f);
    EXPECT_NEAR(at.z, 0.0f, 0.1f);
    EXPECT_NEAR(at.y, 55.0f, 0.2f);

    helicopter->GetComponent<eng::Rigidbody>()->SetVelocity(Vector3(60, 0, 0));
    // A single frame is enough, so the angle follows the speed at once. At 60 the slope alone
    // would give 74, which shows the cap at 70.
    world.Step();
    EXPECT_NEAR(lens->FieldOfView(), 70.0f, 1e-3) << "from 50 units per second on";
    helicopter->GetComponent<eng::Rigidbody>()->SetVelocity(Vector3::Zero());
    // The fast frame carried the helicopter about one unit along X, so it is stopped and put back
    // before the swing is measured.
    helicopter->GetTransform().SetPosition(Vector3(0, 50, 0));

    // The nose now points along -X, so the place behind it moves from x = -10 to x = 10.
    helicopter->GetTransform().SetRotation(eng::Quaternion::Euler(0, 180, 0));
    world.StepSeconds(0.3f);
    // Read part-way through the swing, to show that the camera has already left its old side.
    const float early = chase->GetGameObject().GetTransform().Position().x;
    world.StepSeconds(1.5f);
    const Vector3 swung = chase->GetGameObject().GetTransform().Position();
    EXPECT_GT(early, -10.0f);
    EXPECT_NEAR(swung.x, 10.0f, 1.0f) << "behind the turned helicopter after about a second and a half";
    EXPECT_EQ(idle->GetTransform().Position(), Vector3::Zero()) << "without a helicopter nothing moves";
}

TEST(HelicopterCameraTest, LandingGivesTheGroundViewItsFieldOfViewBack) {
    GameValues::RegisterAll();
    test::TestWorld world;
    eng::GameObject* helicopter = nullptr;
    HelicopterCameraNew* chase = nullptr;
    world.Build([&](eng::Scene& scene) {
        helicopter = scene.CreateGameObject("Helicopter");
        helicopter->AddComponent<eng::BoxCollider>();
        helicopter->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
        eng::GameObject& camera = *scene.CreateGameObject("Main Camera");
        camera.AddComponent<eng::Camera>()->SetFieldOfView(65.0f);
        chase = camera.AddComponent<HelicopterCameraNew>();
        chase->Helicopter = &helicopter->GetTransform();
        // The chase starts disabled, as on foot, so the lens keeps its 65 degrees until the first
        // flight enables it.
        chase->SetEnabled(false);
    });
    auto* lens = chase->GetComponent<eng::Camera>();
    // Two flights, the second ending fast: each landing restores the on-foot lens, whatever the speed.
    for (const float speed : {0.0f, 40.0f}) {
        chase->SetEnabled(true);
        helicopter->GetComponent<eng::Rigidbody>()->SetVelocity(Vector3(speed, 0, 0));
        world.Step(10);
        // At a speed of 40 the angle is 50 + 40 * 0.4 = 66.
        EXPECT_NEAR(lens->FieldOfView(), speed > 0.0f ? 66.0f : 50.0f, 1e-3) << "the flight's own view";
        // Disabling ends the flight and brings back the angle from before it. The second round
        // would fail if a flight's own angle had been kept as the one to restore.
        chase->SetEnabled(false);
        world.Step();
        EXPECT_FLOAT_EQ(lens->FieldOfView(), 65.0f) << speed;
    }
}

} // namespace
} // namespace game
