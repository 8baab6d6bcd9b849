// The objects of a built helicopter that the wiring hands to the flight component and the boarding.
#pragma once

#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
class BoxCollider;
class GameObject;
class Rigidbody;
class Transform;
} // namespace eng

namespace world {

/// Handles into the helicopter hierarchy.
struct HelicopterParts {
    eng::GameObject* root = nullptr;
    eng::Rigidbody* body = nullptr;
    /// The cabin box, child "Cube" (the root's first child).
    eng::BoxCollider* cabin = nullptr;
    /// The skids' box, child "LandingCollider".
    eng::BoxCollider* skids = nullptr;
    eng::GameObject* mainRotor = nullptr;
    eng::GameObject* tailRotor = nullptr;
    eng::Transform* door = nullptr;
    eng::Transform* doorHandle = nullptr;
    eng::BoxCollider* enterPos = nullptr;
    eng::Transform* enterPos1 = nullptr;
    eng::Transform* enterTarget = nullptr;
    eng::Transform* exitPos = nullptr;
    /// Launch points under the stub wings and the point both missiles turn towards.
    eng::Transform* missileRight = nullptr;
    eng::Transform* missileLeft = nullptr;
    eng::Transform* aimTarget = nullptr;
    /// The rotor sound on the root, off until the player takes the helicopter.
    eng::AudioSource* rotorSound = nullptr;
    /// Clips for the one-shot "Crash Sound" and "Landing Sound" objects the flight makes on contact.
    std::shared_ptr<eng::AudioClip> crashClip;
    std::shared_ptr<eng::AudioClip> landingClip;
};

} // namespace world
