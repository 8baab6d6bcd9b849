// A pose written by code to a moving body (a walking character, a rolling car) holds, whichever way it
// is written and whatever else writes the pose in the same frame.
#include "engine/core/GameObject.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::Quaternion;
using eng::Rigidbody;
using eng::Vector3;

// The values index cMoverNames, so both lists must keep the same order. Walker alone runs without
// interpolation; InterpolatedWalker and Car have it switched on in the Scene constructor.
enum class Mover { Walker, InterpolatedWalker, Car };
// Position and Rotation go through the transform, BodyPosition and BodyRotation through the rigid
// body. The order must match cWriteNames, and the test's moves and turns flags sort these values
// by what they change.
enum class Write { Position, Rotation, Both, BodyPosition, BodyRotation, PositionWhileReshaping };
/// When in the frame the write happens; ApplyInterpolation follows LateUpdate.
enum class Moment { FixedUpdate, Update, LateUpdate, BetweenFrames };

/// Case labels, in the order of the enums above.
const char* const cMoverNames[] = {"walker", "interpolated walker", "car"};
const char* const cWriteNames[] = {
    "transform position", "transform rotation", "transform position and rotation",
    "body position",      "body rotation",      "transform position while a collider changes size"};
const char* const cMomentNames[] = {"FixedUpdate", "Update", "LateUpdate", "between frames"};

/// Runs one write at the first callback of the chosen kind after it is armed.
class PoseWriter : public eng::Component {
public:
    // Must be set before the writer is armed, because calling an empty std::function throws.
    std::function<void()> write;
    Moment moment = Moment::Update;
    // Cleared when the write fires, so the test can read it back as proof that the callback really
    // came.
    bool armed = false;

    void FixedUpdate() override { Fire(Moment::FixedUpdate); }
    void Update() override { Fire(Moment::Update); }
    void LateUpdate() override { Fire(Moment::LateUpdate); }

private:
    // Disarming comes first, so a frame that holds two fixed steps still makes one write. A second
    // write would put the body back on the target and hide a pose that had been lost.
    void Fire(Moment now) {
        if (armed && now == moment) {
            armed = false;
            write();
        }
    }
};

/// Ground, one moving body of the chosen kind already under way, and a writer aimed at it.
struct Scene {
    test::TestWorld world;
    eng::GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    eng::Collider* shape = nullptr;
    PoseWriter* writer = nullptr;
    // The walker's control keeps the address of this member, so a Scene must stay where it was
    // constructed while its world runs.
    Vector3 stick{0, 1, 0};

    explicit Scene(Mover mover) {
        world.Build([&](eng::Scene& s) {
            eng::GameObject* ground = s.CreateGameObject("Ground");
            // A box one unit thick centred at -0.5 puts the top of the ground at y = 0.
            ground->GetTransform().SetPosition({0, -0.5f, 0});
            ground->AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
            eng::GameObject* camera = s.CreateGameObject("Cam");
            object = s.CreateGameObject(mover == Mover::Car ? "Car" : "Player");
            body = object->AddComponent<Rigidbody>();
            if (mover == Mover::Car) {
                BuildCar(s);
            } else {
                BuildWalker(camera->GetTransform());
            }
            if (mover != Mover::Walker) {
                body->SetInterpolation(eng::RigidbodyInterpolation::Interpolate);
            }
            writer = s.CreateGameObject("Writer")->AddComponent<PoseWriter>();
        });
        // Lets the body settle and gather speed; the test asserts more than 2 m/s before it writes
        // anything.
        world.StepSeconds(1.5f);
    }

    void BuildWalker(eng::Transform& camera) {
        body->SetMass(70.0f);
        auto* capsule = object->AddComponent<eng::CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.3f);
        // Half the height of 1.8 is 0.9, so this centre puts the bottom of the capsule at the
        // object's origin, level with the ground.
        capsule->SetCenter({0, 0.9f, 0});
        shape = capsule;
        object->AddComponent<eng::ThirdPersonCharacter>();
        auto* control = object->AddComponent<eng::ThirdPersonUserControl>();
        control->Cam = &camera;
        control->StickInput = &stick;
    }

    void BuildCar(eng::Scene& s) {
        // The ground reaches from z = -200 to 200, so starting at -150 leaves a long run ahead.
        object->GetTransform().SetPosition({0, 0.6f, -150});
        body->SetMass(1200.0f);
        body->SetCenterOfMass({0, 0.1f, 0});
        auto* shell = object->AddComponent<eng::BoxCollider>();
        shell->SetCenter({0, 0.45f, 0});
        shell->SetSize({1.8f, 0.7f, 4.2f});
        shape = shell;
        for (const Vector3& at : {Vector3{-0.8f, 0, 1.4f}, Vector3{0.8f, 0, 1.4f}, Vector3{-0.8f, 0, -1.4f},
                                  Vector3{0.8f, 0, -1.4f}}) {
            eng::GameObject* w = s.CreateGameObject("Wheel", &object->GetTransform());
            w->GetTransform().SetLocalPosition(at);
            auto* wheel = w->AddComponent<eng::WheelCollider>();
            wheel->SetRadius(0.35f);
            wheel->SetSuspensionDistance(0.2f);
            // Set once and never changed, so the car is still being driven while the pose is
            // written. Four wheels of 300 on a 0.35 radius push with about 3430 N, at best 2.9
            // m/s² for 1200 kg.
            wheel->SetMotorTorque(300.0f);
        }
    }

    // Changes the size of the collider and leaves its centre alone: the capsule shrinks from 1.8
    // to 1.7, the car's box grows in height from 0.7 to 0.75. The differences are small, so the
    // shape change itself barely shifts the body.
    void Reshape() const {
        if (auto* capsule = dynamic_cast<eng::CapsuleCollider*>(shape)) {
            capsule->SetHeight(1.7f);
        } else if (auto* box = dynamic_cast<eng::BoxCollider*>(shape)) {
            box->SetSize({1.8f, 0.75f, 4.2f});
        }
    }
};

// Runs 3 movers by 6 writes by 4 moments, 72 cases, each in a Scene of its own so that no case
// inherits a pose or speed.
TEST(MovedByCode, APoseWrittenToAMovingBodyHoldsWhateverElseWritesItThatFrame) {
    const Mover movers[] = {Mover::Walker, Mover::InterpolatedWalker, Mover::Car};
    const Write writes[] = {Write::Position,     Write::Rotation,     Write::Both,
                            Write::BodyPosition, Write::BodyRotation, Write::PositionWhileReshaping};
    const Moment moments[] = {Moment::FixedUpdate, Moment::Update, Moment::LateUpdate, Moment::BetweenFrames};
    // Three frames of 1/60 s hold at most three fixed steps of 0.02 s.
    constexpr int cFramesAfter = 3;
    constexpr float cLongestRun = 0.06f;
    constexpr float cWalkerTurnRate = 540.0f;
    for (Mover mover : movers) {
        for (Write write : writes) {
            for (Moment moment : moments) {
                SCOPED_TRACE(testing::Message() << cMoverNames[static_cast<int>(mover)] << ", "
                                                << cWriteNames[static_cast<int>(write)] << " in "
                                                << cMomentNames[static_cast<int>(moment)]);
                Scene scene(mover);
                eng::Transform& t = scene.object->GetTransform();
                const float speed = scene.body->Velocity().Magnitude();
                ASSERT_GT(speed, 2.0f) << "under way before the write";
                const Vector3 before = t.Position();
                const Quaternion turnedFrom = t.Rotation();
                // Twelve units sideways is far beyond the tolerance below, so a lost write cannot
                // pass as ordinary travel.
                const Vector3 target = before + Vector3(12, 0, 0);
                // A quarter turn away from the present rotation, well outside the largest swing
                // allowed below, 33.4 degrees.
                const Quaternion turned = turnedFrom * Quaternion::Euler(0, 90, 0);
                // The half of the pose that is not written is checked too: a pure rotation must
                // leave the body near its old place, and a pure move must keep its heading.
                const bool moves = write != Write::Rotation && write != Write::BodyRotation;
                const bool turns =
                    write == Write::Rotation || write == Write::Both || write == Write::BodyRotation;
                // Captures locals by reference, which holds because every frame that can fire it
                // runs inside this loop pass.
                scene.writer->write = [&] {
                    switch (write) {
                    case Write::Position:
                        t.SetPosition(target);
                        break;
                    case Write::Rotation:
                        t.SetRotation(turned);
                        break;
                    case Write::Both:
                        t.SetPositionAndRotation(target, turned);
                        break;
                    case Write::BodyPosition:
                        scene.body->SetPosition(target);
                        break;
                    case Write::BodyRotation:
                        scene.body->SetRotation(turned);
                        break;
                    case Write::PositionWhileReshaping:
                        t.SetPosition(target);
                        scene.Reshape();
                        break;
                    }
                };
                scene.writer->moment = moment;
                // Written directly, with the writer left unarmed, so the assertion after the
                // frames has nothing to prove in this case.
                if (moment == Moment::BetweenFrames) {
                    scene.writer->write();
                } else {
                    scene.writer->armed = true;
                }
                scene.world.Step(cFramesAfter);
                // Three frames last 0.05 s, enough for at least two fixed steps, so even a
                // FixedUpdate write must have fired by now.
                ASSERT_FALSE(scene.writer->armed);

                // The body keeps moving after the write, so the bound grows with its speed: at 5
                // m/s it is 5 * 0.06 + 0.2 = 0.5.
                const float reach = speed * cLongestRun + 0.2f;
                const Vector3 wantedPlace = moves ? target : before;
                EXPECT_LT(Vector3::Distance(t.Position(), wantedPlace), reach) << "the object shown";
                EXPECT_LT(Vector3::Distance(scene.body->Position(), wantedPlace), reach) << "the body";
                // The walker turns back towards its stick at its own rate; a car keeps its heading.
                const float swing = mover == Mover::Car ? 3.0f : cWalkerTurnRate * cLongestRun + 1.0f;
                const Quaternion wantedTurn = turns ? turned : turnedFrom;
                EXPECT_LT(Quaternion::Angle(t.Rotation(), wantedTurn), swing) << "the object shown";
                EXPECT_LT(Quaternion::Angle(scene.body->Rotation(), wantedTurn), swing) << "the body";
            }
        }
    }
}

} // namespace
