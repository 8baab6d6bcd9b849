// What a car model looks like and how the city knows it: name, tag, layer, body shape and paint.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "world/GameLayers.h"
#include "world/models/CarShape.h"

#include <optional>
#include <string>

namespace world {

/// The description a car model is built from. The presets give the city's cars.
class CarStyle {
public:
    /// The root object's name: "Car" for traffic templates, "Cars" for the player's own cars.
    std::string name = "Car";
    /// Tag of the root and of its solid body box "CarCollider".
    std::string tag = "AICars";
    CarShape shape = CarShape::Sedan;
    eng::Color paint{0.8f, 0.1f, 0.1f, 1.0f};
    int layer = GameLayers::Cars;
    float mass = 1200.0f;
    /// When set, the body box "CarCollider" holds exactly this size, placed in a frame turned by
    /// `colliderEuler` and scaled so that it still wraps the body (the missions recognise some cars by
    /// the size of that box).
    std::optional<eng::Vector3> colliderSize;
    eng::Vector3 colliderEuler;
    /// How far beside the car's sides its enter zone "EnterArea" reaches, in metres (the player's capsule
    /// adds its radius): a few steps from a door for cars that stand still, less for passing traffic.
    float enterReach = 2.7f;

    /// Number of traffic templates.
    static constexpr int cTrafficCount = 7;
    /// Traffic template 1..7 (the spawner's Car1 ... Car7); template 5 is the police car.
    static CarStyle Traffic(int number);
    /// Garage car 1..3, named "Cars".
    static CarStyle Garage(int number);
    /// A car parked in the street for the player, named "Cars"; any variant number.
    static CarStyle Parked(int variant);
    /// The car of the first mission, named "Mission1Car".
    static CarStyle Mission1Car();
    /// The mountain buggy of the ninth mission.
    static CarStyle Buggy();
};

} // namespace world
