/*
 * Runs small rigid-body scenes and compares positions, velocities, ray hits and object counts with
 * values worked out by hand. A test builds its objects in a callback, keeps raw pointers to them,
 * advances the world in fixed steps and then reads the results; the pointers are good only as long
 * as that world's scene. The physics world and the value registry are shared by the whole process,
 * so several tests also check that nothing carries over from one world to the next. Expected
 * numbers rest on the fixed step of 0.02 s, and changing it means working them out again.
 */
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using eng::ForceMode;
using eng::GameObject;
using eng::Rigidbody;
using eng::Scene;
using eng::Vector3;

namespace {

// Covers the whole course of a drop: falling, landing, coming to rest and going to sleep.
TEST(PhysicsBody, BoxFallsAndSettlesOnTheGround) {
    test::TestWorld world;
    GameObject* box = nullptr;
    world.Build([&](Scene& s) {
        test::MakeGround(s);
        box = test::MakeBox(s, "Box", {0, 3, 0}, {1, 1, 1}, 1.0f);
    });
    world.Step(10, test::cStep);
    EXPECT_LT(box->GetTransform().Position().y, 3.0f) << "gravity pulls it down";
    // The drop of 2.5 m takes about 0.7 s, or 36 steps. The rest of these 5 s is for the contact
    // to calm down and the body to fall asleep.
    world.Step(250, test::cStep);
    const Vector3 rest = box->GetTransform().Position();
    // A box 1 high resting on ground at y = 0 has its centre at 0.5; the tolerance leaves room for
    // slight sinking or hovering at the contact.
    EXPECT_NEAR(rest.y, 0.5f, 0.03f);
    EXPECT_NEAR(rest.x, 0.0f, 1e-3f);
    EXPECT_LT(box->GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.05f);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
}

// A kinematic body takes its pose from the transform, and moving it in small amounts must give
// contacts that push the crate.
TEST(PhysicsBody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    test::TestWorld world;
    GameObject* pusher = nullptr;
    GameObject* crate = nullptr;
    world.Build([&](Scene& s) {
        test::MakeGround(s);
        // Without a mass argument MakeBox adds no Rigidbody, so the kinematic one is added by
        // hand. The crate below passes a mass and gets its body from the helper.
        pusher = test::MakeBox(s, "Pusher", {-3, 1, 0}, {1, 2, 2});
        pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
        crate = test::MakeBox(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    });
    world.Step(30, test::cStep);
    for (int i = 0; i < 150; ++i) {
        // 0.04 m per step of 0.02 s is 2 m/s. Over 150 steps the pusher covers 6 m, from x = -3 to
        // 3, and closes the 2 m gap to the crate after about 50 of them.
        pusher->GetTransform().SetPosition(pusher->GetTransform().Position() + Vector3{0.04f, 0, 0});
        world.Step(1, test::cStep);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 3.0f, 1e-3f) << "the simulation never moves it";
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->Position().x, 3.0f, 1e-3f);
    // Both boxes are 1 wide, so touching means centres 1 apart and the crate near x = 4. The lower
    // limit of 3.3 doesn't depend on the exact contact.
    EXPECT_GT(crate->GetTransform().Position().x, 3.3f) << "the crate is pushed ahead of it";
}

// Moves a dynamic, a kinematic and a static object by their transforms and checks that physics
// takes over the new places without treating the jump as motion.
TEST(PhysicsBody, WritingTheTransformTeleportsEveryKindOfBody) {
    test::TestWorld world;
    GameObject* dynamic = nullptr;
    GameObject* kinematic = nullptr;
    GameObject* wall = nullptr;
    world.Build([&](Scene& s) {
        test::MakeGround(s);
        dynamic = test::MakeBox(s, "Dynamic", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        kinematic = test::MakeBox(s, "Kinematic", {5, 0.5f, 0}, {1, 1, 1});
        kinematic->AddComponent<Rigidbody>()->SetIsKinematic(true);
        wall = test::MakeBox(s, "Wall", {10, 1, 0}, {1, 2, 1});
    });
    world.Step(5, test::cStep);
    dynamic->GetTransform().SetPosition({20, 0.5f, 20});
    kinematic->GetTransform().SetPosition({-20, 0.5f, 20});
    wall->GetTransform().SetPosition({0, 1, 40});
    // One step is enough for physics to pick up the written transforms.
    world.Step(1, test::cStep);
    EXPECT_NEAR(dynamic->GetComponent<Rigidbody>()->Position().x, 20.0f, 0.01f);
    EXPECT_NEAR(kinematic->GetComponent<Rigidbody>()->Position().x, -20.0f, 1e-3f);
    // Read as a drive, 25 m along x within one step of 0.02 s would mean 1250 m/s, which would
    // throw aside whatever the body touched.
    EXPECT_LT(kinematic->GetComponent<Rigidbody>()->Velocity().Magnitude(), 1e-3f)
        << "a teleport, not a drive";
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0, 1, 30}, Vector3::Forward(), hit, 20.0f));
    EXPECT_EQ(hit.gameObject, wall) << "the static wall moved with its transform";
    // The wall is 1 thick with its centre at z = 40, so its near face is at 39.5, which is 9.5
    // from the ray's start at z = 30.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

// A force mode with the speed along x that a single push should leave behind.
struct ForceCase {
    ForceMode mode;
    float expectedSpeed;
};

// The four expected speeds are 0.1, 0.2, 5 and 10, so mixing up two modes shows at once. Mass
// divides Force and Impulse, and the step length scales Force and Acceleration.
TEST(PhysicsBody, ForceModesScaleByMassAndStep) {
    // A 2 kg body in free space given (10, 0, 0) once, read after one step of 0.02 s.
    const ForceCase cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& c : cases) {
        test::TestWorld world;
        Rigidbody* body = nullptr;
        world.Build([&](Scene& s) {
            body = test::MakeBox(s, "Body", {0, 10, 0}, {1, 1, 1}, 2.0f)->GetComponent<Rigidbody>();
            // Without gravity or ground nothing but the push changes the velocity.
            body->SetUseGravity(false);
        });
        world.Step(1, test::cStep);
        body->AddForce({10, 0, 0}, c.mode);
        world.Step(1, test::cStep);
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f) << "mode " << static_cast<int>(c.mode);
        // A second step without a new push must leave the speed alone. If the force were kept, the
        // Force case would rise from 0.1 to 0.2.
        world.Step(1, test::cStep);
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f)
            << "applied once, mode " << static_cast<int>(c.mode);
    }
}

TEST(PhysicsBody, DragDampsVelocityPerSecond) {
    test::TestWorld world;
    Rigidbody* body = nullptr;
    world.Build([&](Scene& s) {
        body = test::MakeBox(s, "Body", {0, 10, 0}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetDrag(5.0f);
    });
    world.Step(1, test::cStep);
    body->SetVelocity({10, 0, 0});
    world.Step(1, test::cStep);
    // The expected formula divides by 1 + drag · step, giving 10 / 1.1 = 9.091. Multiplying by 1 -
    // drag · step would give 9.0, and the tolerance is tight enough to tell them apart.
    EXPECT_NEAR(body->Velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-3f);
}

// Places three equal bodies at different distances from one blast. They start at the blast's
// height, so a velocity along +Y can come only from the upward modifier.
TEST(PhysicsBody, ExplosionPushesAwayAndUpAndFadesWithDistance) {
    test::TestWorld world;
    Rigidbody* near = nullptr;
    Rigidbody* far = nullptr;
    Rigidbody* outside = nullptr;
    world.Build([&](Scene& s) {
        near = test::MakeBox(s, "Near", {2, 0, 0}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>();
        far = test::MakeBox(s, "Far", {0, 0, -6}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>();
        // Its nearest face is 19.5 m from the blast, well beyond the radius of 10.
        outside = test::MakeBox(s, "Outside", {-20, 0, 0}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>();
        for (Rigidbody* b : {near, far, outside}) {
            b->SetUseGravity(false);
        }
    });
    world.Step(1, test::cStep);
    for (Rigidbody* b : {near, far, outside}) {
        b->AddExplosionForce(100.0f, Vector3::Zero(), 10.0f, 1.0f, ForceMode::Impulse);
    }
    // The velocities are read without a step in between, so an impulse has to act on the body at
    // once.
    const Vector3 vNear = near->Velocity();
    const Vector3 vFar = far->Velocity();
    EXPECT_GT(vNear.x, 0.0f) << "away from the blast";
    EXPECT_LT(vFar.z, 0.0f);
    EXPECT_GT(vNear.y, 0.0f) << "the upward modifier lifts";
    EXPECT_GT(vNear.Magnitude(), vFar.Magnitude()) << "nearer is pushed harder";
    // Nearest point 1.5 m away: 100 · (1 - 1.5 / 10) = 85 N·s on 1 kg.
    EXPECT_NEAR(vNear.Magnitude(), 85.0f, 0.5f);
    EXPECT_EQ(outside->Velocity(), Vector3::Zero()) << "beyond the radius nothing happens";
}

// Drives a capsule into a kerb while twisting it, so both a contact and a torque try to tip it
// over.
TEST(PhysicsBody, FrozenRotationKeepsACapsuleUpright) {
    test::TestWorld world;
    GameObject* walker = nullptr;
    world.Build([&](Scene& s) {
        test::MakeGround(s);
        walker = s.CreateGameObject("Walker");
        // Half of the height of 1.8, so the capsule starts with its lower end on the ground.
        walker->GetTransform().SetPosition({0, 0.9f, 0});
        auto* capsule = walker->AddComponent<eng::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        auto* body = walker->AddComponent<Rigidbody>();
        body->SetMass(70.0f);
        body->SetFreezeRotation(true);
        // The kerb has no mass and stays put. Its near side is at x = 2.5, which the capsule's
        // edge reaches after 2.2 m, within the 2 s of walking at 3 m/s.
        test::MakeBox(s, "Kerb", {3, 0.1f, 0}, {1, 0.2f, 4});
    });
    auto* body = walker->GetComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i) {
        // The vertical speed is passed through unchanged; writing 0 would cancel gravity and any
        // lift from the kerb in each step.
        body->SetVelocity({3, body->Velocity().y, 0});
        body->AddTorque({0, 0, 500});
        world.Step(1, test::cStep);
    }
    EXPECT_LT(eng::Quaternion::Angle(walker->GetTransform().Rotation(), eng::Quaternion::Identity()), 0.01f);
}

// Runs the same fall with different frame lengths and compares the body's final position, then
// looks at what the transform showed in each frame.
TEST(PhysicsBody, InterpolationSmoothsTheTransformWithoutChangingTheSimulation) {
    const auto run = [](eng::RigidbodyInterpolation mode, float frame, int frames) {
        test::TestWorld world;
        GameObject* ball = nullptr;
        world.Build([&](Scene& s) {
            ball = test::MakeBox(s, "Ball", {0, 50, 0}, {1, 1, 1}, 1.0f);
            ball->GetComponent<Rigidbody>()->SetInterpolation(mode);
        });
        std::vector<float> heights;
        for (int i = 0; i < frames; ++i) {
            world.Step(1, frame);
            heights.push_back(ball->GetTransform().Position().y);
        }
        // Returns the simulated position beside the heights shown, as interpolation is allowed to
        // affect just the second.
        return std::make_pair(ball->GetComponent<Rigidbody>()->Position(), heights);
    };
    // 60 frames of 1/60 s and 50 of 0.02 s are both 50 fixed steps.
    const auto plain = run(eng::RigidbodyInterpolation::None, test::cStep, 50);
    // With 60 frames for 50 fixed steps, at least 10 frames pass without a step. Their heights
    // would repeat without interpolation, so the strict comparison below depends on it.
    const auto smooth = run(eng::RigidbodyInterpolation::Interpolate, 1.0f / 60.0f, 60);
    EXPECT_EQ(plain.first, smooth.first) << "interpolation leaves the simulated body alone";
    for (size_t i = 1; i < smooth.second.size(); ++i) {
        EXPECT_LT(smooth.second[i], smooth.second[i - 1])
            << "the shown height moves every frame, frame " << i;
    }
}

// Counts what physics holds before and after an unload, to show that destroying the scene takes
// its bodies and colliders along.
TEST(PhysicsBody, TheWorldEmptiesWhenTheSceneUnloads) {
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Instance();
    {
        test::TestWorld world;
        world.Build([&](Scene& s) {
            test::MakeGround(s);
            GameObject* car = test::MakeBox(s, "Car", {0, 1, 0}, {2, 1, 4}, 1200.0f);
            GameObject* area = s.CreateGameObject("Area", &car->GetTransform());
            // The trigger's object is a child of the car and has no body of its own, so it adds a
            // collider but no body to the counts.
            area->AddComponent<eng::BoxCollider>()->SetIsTrigger(true);
        });
        world.Step(3, test::cStep);
        EXPECT_EQ(physics.BodyCount(), 1);
        // The ground, the car and the trigger area.
        EXPECT_EQ(physics.ColliderCount(), 3);
        eng::SceneManager::UnloadActive();
        // Checked while the TestWorld still exists, so the unload itself must have emptied physics
        // and not the destructor.
        EXPECT_EQ(physics.BodyCount(), 0);
        EXPECT_EQ(physics.ColliderCount(), 0);
    }
    // This ray would have met the car or the ground if either had been left behind.
    EXPECT_FALSE(eng::Physics::Raycast({0, 10, 0}, Vector3::Down(), 100.0f));
}

/// FNV-1a over the bytes of every body's position and rotation.
uint64_t HashBodies(const std::vector<Rigidbody*>& bodies) {
    uint64_t hash = 1469598103934665603ull;
    // Folds in the raw bytes, so two runs must agree to the last bit; even 0.0 and -0.0 give
    // different hashes. The order of the bodies counts as well.
    const auto mix = [&](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    for (Rigidbody* b : bodies) {
        const Vector3 p = b->Position();
        const eng::Quaternion q = b->Rotation();
        mix(&p, sizeof p);
        mix(&q, sizeof q);
    }
    return hash;
}

// Drops a pile of turned boxes with many contacts, where a tiny difference would grow over time,
// and compares the hashes of two complete runs.
TEST(PhysicsBody, TheSameSceneAndInputsGiveTheSameWorldAfterAThousandSteps) {
    const auto run = [] {
        test::TestWorld world;
        std::vector<Rigidbody*> bodies;
        world.Build([&](Scene& s) {
            test::MakeGround(s);
            for (int i = 0; i < 12; ++i) {
                GameObject* box = test::MakeBox(
                    s, "Box", {float(i % 3) * 0.6f, 1.0f + float(i) * 1.1f, float(i % 2) * 0.4f}, {1, 1, 1},
                    1.0f + float(i));
                box->GetTransform().SetEulerAngles({float(i) * 13.0f, float(i) * 7.0f, 0});
                bodies.push_back(box->GetComponent<Rigidbody>());
            }
        });
        for (int step = 0; step < 1000; ++step) {
            if (step % 100 == 0) {
                // One push each 100 steps, from step 0 to step 900, goes to boxes 0 to 9 in turn;
                // the last two of the twelve get none.
                bodies[static_cast<size_t>(step / 100)]->AddForce({50, 200, 0}, ForceMode::Impulse);
            }
            world.Step(1, test::cStep);
        }
        // The hash must be taken inside the lambda, because the bodies go away with the world when
        // it returns.
        return HashBodies(bodies);
    };
    const uint64_t first = run();
    EXPECT_EQ(first, run());
}

} // namespace

namespace {

// Changes gravity by name through the registry, sees it act on a body and then checks that a new
// world starts with the default again.
TEST(PhysicsBody, GravityIsARegisteredValueThatResetsBetweenRuns) {
    {
        test::TestWorld world;
        Rigidbody* body = nullptr;
        world.Build([&](Scene& s) {
            body = test::MakeBox(s, "Body", {0, 10, 0}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>();
        });
        ASSERT_EQ(eng::Registry::Instance().Set("Physics.gravity", eng::Value::Vec3({0, 0, 2})),
                  eng::Registry::Status::Ok);
        world.Step(50, test::cStep);
        // One second at 2 m/s² gives 2 m/s. The y speed stays at zero because the whole vector was
        // replaced, not just its z part.
        EXPECT_NEAR(body->Velocity().z, 2.0f, 0.01f);
        EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-4f);
    }
    // The first world is gone by now, so the changed value would have to have outlived it to show
    // up here.
    test::TestWorld fresh;
    EXPECT_EQ(eng::Physics::Gravity(), Vector3(0, -9.81f, 0));
}

} // namespace

namespace {

// Takes one crate through its possible states in a running world: static, dynamic, static again,
// kinematic with a child collider, dynamic with that child, and destroyed. Later stages start from
// where the earlier ones left the crate, so their order matters.
TEST(PhysicsBody, BodiesAndCollidersComeAndGoWhileTheWorldRuns) {
    test::TestWorld world;
    GameObject* crate = nullptr;
    world.Build([&](Scene& s) {
        test::MakeGround(s);
        crate = test::MakeBox(s, "Crate", {0, 3, 0}, {1, 1, 1});
    });
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Instance();
    world.Step(10, test::cStep);
    EXPECT_NEAR(crate->GetTransform().Position().y, 3.0f, 1e-5f) << "a collider alone is static";

    auto* body = crate->AddComponent<Rigidbody>();
    // The fall of 2.5 m takes about 36 steps, which leaves the rest of the 100 for settling.
    world.Step(100, test::cStep);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.03f) << "a body added later makes it fall";

    eng::Object::Destroy(body);
    // The step lets the removal take effect before physics is queried.
    world.Step(1, test::cStep);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.gameObject, crate);
    EXPECT_EQ(hit.rigidbody, nullptr) << "static again once its body is gone";
    EXPECT_EQ(physics.BodyCount(), 0);

    GameObject* lamp = world.GetScene().CreateGameObject("Lamp", &crate->GetTransform());
    // The crate rests at 0.5, so the lamp's centre is at 1.5 and its top at 2.0, above the crate's
    // top at 1.0. A ray from above must therefore meet the lamp first.
    lamp->GetTransform().SetLocalPosition({0, 1, 0});
    lamp->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    body = crate->AddComponent<Rigidbody>();
    // Kinematic for now, so the crate and lamp hold still while the ray is cast.
    body->SetIsKinematic(true);
    world.Step(5, test::cStep);
    ASSERT_TRUE(eng::Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider, lamp->GetComponent<eng::SphereCollider>());
    // The lamp has no body of its own, so the hit reports the one on its parent.
    EXPECT_EQ(hit.rigidbody, body) << "the child's collider moves with the new body";
    body->SetIsKinematic(false);
    crate->GetTransform().SetPosition({0, 4, 0});
    world.Step(100, test::cStep);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
    // The ground, the crate and the lamp: changing the body's kind and moving it must not add or
    // lose colliders.
    EXPECT_EQ(physics.ColliderCount(), 3);

    eng::Object::Destroy(crate);
    world.Step(2, test::cStep);
    EXPECT_EQ(physics.BodyCount(), 0);
    // Only the ground is left, as the lamp goes with its parent.
    EXPECT_EQ(physics.ColliderCount(), 1);
}

} // namespace

namespace {

// Shoots the same small sphere at the same wall in two detection modes. The discrete case is
// expected to pass through, which proves the shot is fast enough for the continuous case to mean
// something.
TEST(PhysicsBody, ContinuousDetectionStopsAFastBodyTunnellingThroughAThinWall) {
    struct Case {
        eng::CollisionDetectionMode mode;
        bool stopped;
    };
    for (const Case c : {Case{eng::CollisionDetectionMode::Discrete, false},
                         Case{eng::CollisionDetectionMode::Continuous, true}}) {
        test::TestWorld world;
        Rigidbody* bullet = nullptr;
        world.Build([&](Scene& s) {
            test::MakeBox(s, "Wall", {0, 0, 10}, {4, 4, 0.2f});
            GameObject* shot = s.CreateGameObject("Shot");
            shot->AddComponent<eng::SphereCollider>()->SetRadius(0.1f);
            bullet = shot->AddComponent<Rigidbody>();
            bullet->SetUseGravity(false);
            bullet->SetCollisionDetectionMode(c.mode);
        });
        world.Step(1, test::cStep);
        // 200 m/s is 4 m per step, so the discrete shot stands at z = 4, 8 and then 12. It never
        // touches the wall, which reaches from 9.9 to 10.1.
        bullet->SetVelocity({0, 0, 200});
        world.Step(10, test::cStep);
        // After ten steps a shot that got through is far beyond the wall, while a stopped one is
        // still in front of its middle at z = 10.
        EXPECT_EQ(bullet->Position().z < 10.0f, c.stopped) << "mode " << static_cast<int>(c.mode);
    }
}

} // namespace
