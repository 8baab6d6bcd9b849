// The garage's entrance: a player on foot is taken inside, a driver is told to get out first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "flags/GarageScript.h"

namespace eng {
class Collider;
class GameObject;
class Text;
} // namespace eng

namespace game {

/// On the garage's entrance trigger. Shows the cars on sale and moves the player inside on foot; a car
/// driven into the entrance gets a short message instead.
class GarageScript : public eng::Component, public flags::GarageScript {
public:
    // Set in the scene.
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::GameObject> GarageCars;
    eng::Ref<eng::Transform> GarageEnterPoint;
    eng::Ref<eng::Text> GarageText;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace game
