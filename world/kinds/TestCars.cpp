/*
 * Sets up a fenced square with three vehicles, one for each of three movement scripts. The two
 * cars come from the normal car model through TestCar and get their wheels and centre of mass
 * handed to the script under test; the cart is a plain crate with a rigid body. They do not go
 * through CarKit, so they have no boarding hint or damage.
 */
#include "world/kinds/TestCars.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/CarControls.h"
#include "vehicles/CarScript1.h"
#include "vehicles/MoveObject.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"
#include "world/places/PlaceKit.h"

#include <array>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

const Color cFence(0.55f, 0.55f, 0.5f);
constexpr float cFenceHeight = 1.2f;

// Works on its own copy of the parked style, so the new name does not reach other parked cars. The
// name is set before the model is built because the builder receives it with the style. The
// rotation is left as the model builder set it.
CarParts TestCar(eng::Scene& scene, eng::Transform* parent, const char* name, int variant,
                 const Vector3& at) {
    CarStyle style = CarStyle::Parked(variant);
    style.name = name;
    const CarParts car = CarModel::Build(scene, style, parent);
    car.root->GetTransform().SetPosition(at);
    return car;
}

} // namespace

eng::GameObject* TestCars::Build(eng::Scene& scene, eng::Transform* parent, const Vector3& centre) {
    // The pen object is not moved to `centre`; the fence, cars and cart each add `centre` to their
    // own position.
    eng::GameObject* pen = scene.CreateGameObject("TestCars", parent);
    eng::Transform* root = &pen->GetTransform();
    const float h = cPenHalfSize;
    // Half the fence height, 0.6, so that crates centred on their position stand on the floor.
    const Vector3 lift(0.0f, 0.5f * cFenceHeight, 0.0f);
    // Offset and size of each wall. The walls are 0.4 thick and sit 0.2 outside the half size, so
    // their inner faces lie exactly at 9. Two of them are 18.8 long, which covers the ends of the
    // other two and closes the corners.
    const std::array<std::pair<Vector3, Vector3>, 4> walls{
        {{{0.0f, 0.0f, h + 0.2f}, {2.0f * h + 0.8f, 0.0f, 0.4f}},
         {{0.0f, 0.0f, -h - 0.2f}, {2.0f * h + 0.8f, 0.0f, 0.4f}},
         {{h + 0.2f, 0.0f, 0.0f}, {0.4f, 0.0f, 2.0f * h}},
         {{-h - 0.2f, 0.0f, 0.0f}, {0.4f, 0.0f, 2.0f * h}}}};
    // The height in `size` is zero and unused; the crate takes cFenceHeight instead.
    for (const auto& [offset, size] : walls) {
        PlaceKit::Crate(scene, root, "TestCarsFence", centre + offset + lift,
                        Vector3(size.x, cFenceHeight, size.z), cFence);
    }

    // Torque from the axes on the front wheels, steering by the throttle's size.
    const CarParts axes = TestCar(scene, root, "CarControls Car", 1, centre + Vector3(-5.0f, 0.3f, 0.0f));
    auto* controls = axes.root->AddComponent<game::CarControls>();
    controls->CenterOfMass = &axes.centerOfMass->GetGameObject();
    // The wheel list runs front left, front right, rear left, rear right. Both scripts rely on
    // this order: mixing up the pairs would drive or steer the wrong axle.
    controls->FL = axes.wheelColliders[0];
    controls->FR = axes.wheelColliders[1];
    controls->RL = axes.wheelColliders[2];
    controls->RR = axes.wheelColliders[3];
    controls->ForwardTorque = 600.0f;
    controls->TurnSpeed = 25.0f;
    controls->EngineAudio = axes.engineSound;

    // Torque on all four wheels from the keys, yaw torque steering and a drift brake.
    const CarParts keys = TestCar(scene, root, "CarScript1 Car", 3, centre + Vector3(0.0f, 0.3f, 0.0f));
    auto* script = keys.root->AddComponent<game::CarScript1>();
    script->COM = keys.centerOfMass;
    script->WheelFL = keys.wheelColliders[0];
    script->WheelFR = keys.wheelColliders[1];
    script->WheelRL = keys.wheelColliders[2];
    script->WheelRR = keys.wheelColliders[3];
    script->DriftTorque = 3000.0f;
    script->Force = 200.0f;

    // A cart pushed along its own forward axis.
    eng::GameObject* cart =
        PlaceKit::Crate(scene, root, "MoveObject Cart", centre + Vector3(5.0f, 0.6f, 0.0f),
                        Vector3(1.0f, 0.8f, 1.6f), Color(0.2f, 0.35f, 0.6f));
    // Added before MoveObject, so the body is already on the cart when that script is created.
    auto* body = cart->AddComponent<eng::Rigidbody>();
    body->SetMass(2.0f);
    cart->AddComponent<game::MoveObject>();
    return pen;
}

} // namespace world
