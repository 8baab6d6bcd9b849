// The objects of a built car that the wiring hands to the game's components.
#pragma once

#include <array>

namespace eng {
class AudioSource;
class BoxCollider;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace eng

namespace world {

/// Handles into one car hierarchy. Wheels are ordered front left, front right, rear left, rear right.
struct CarParts {
    eng::GameObject* root = nullptr;
    eng::Rigidbody* body = nullptr;
    /// The solid body box, child "CarCollider" (always the root's first child).
    eng::BoxCollider* bodyBox = nullptr;
    /// The trigger ahead of the car, child "PlayerCol".
    eng::BoxCollider* sensor = nullptr;
    /// The low support box of child "Wheel Colliders".
    eng::BoxCollider* wheelBox = nullptr;
    eng::BoxCollider* enterArea = nullptr;
    eng::BoxCollider* enterPos = nullptr;
    std::array<eng::WheelCollider*, 4> wheelColliders{};
    /// The visible wheels, spun about their own x axis.
    std::array<eng::Transform*, 4> wheels{};
    eng::Transform* door = nullptr;
    eng::Transform* doorHandle = nullptr;
    eng::Transform* enterPos1 = nullptr;
    eng::Transform* enterTarget = nullptr;
    eng::Transform* exitPos = nullptr;
    eng::GameObject* interior = nullptr;
    eng::Transform* centerOfMass = nullptr;
    /// The root's own source (the wreck's impact sound; on while driven).
    eng::AudioSource* rootAudio = nullptr;
    eng::AudioSource* engineSound = nullptr;
    eng::AudioSource* skidSound = nullptr;
    /// Child "Audio Source" (the horn), whose transform is the traffic logic's yaw reference.
    eng::AudioSource* audioSource = nullptr;
    /// The fire of a wreck, child "Bomb", built inactive.
    eng::GameObject* bomb = nullptr;
};

} // namespace world
