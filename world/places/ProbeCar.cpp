/*
 * Builds a parked-style car under a new name and tag, sets it in place, and adds a self-driving
 * component that is handed a child object of the car as its RotationCube.
 */
#include "world/places/ProbeCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "traffic/AICar.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"

namespace world {

eng::GameObject& ProbeCar::Build(eng::Scene& scene, eng::Transform* parent, const char* name,
                                 const eng::Vector3& at, float yaw) {
    CarStyle style = CarStyle::Parked(5);
    // The name and tag go into the style before the model is built from it.
    style.name = name;
    style.tag = "Untagged";
    const CarParts car = CarModel::Build(scene, style, parent);
    eng::GameObject& root = *car.root;
    root.GetTransform().SetPositionAndRotation(at + eng::Vector3(0.0f, 0.3f, 0.0f),
                                               eng::Quaternion::Euler(0.0f, yaw, 0.0f));
    car.body->SetDrag(cDrag);
    eng::GameObject& cube = *scene.CreateGameObject("RotationCube", &root.GetTransform());
    // A local offset: the cube stays one unit above the car's origin wherever the car stands.
    cube.GetTransform().SetLocalPosition(eng::Vector3(0.0f, 1.0f, 0.0f));
    root.AddComponent<game::AICar>()->RotationCube = &cube.GetTransform();
    return root;
}

} // namespace world
