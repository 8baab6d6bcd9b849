// The objects of a built weapon that the weapons component holds.
#pragma once

namespace eng {
class AudioSource;
class BoxCollider;
class GameObject;
class Transform;
} // namespace eng

namespace world {

/// Handles into one weapon hierarchy.
struct WeaponParts {
    eng::GameObject* root = nullptr;
    /// Right-hand and left-hand grip targets ("PistolRight", "PistolLeft", "M4Right", ...).
    eng::Transform* right = nullptr;
    eng::Transform* left = nullptr;
    /// The shot sound on the weapon itself, and the reload sound on its child "ReloadSound".
    eng::AudioSource* shot = nullptr;
    eng::AudioSource* reload = nullptr;
    /// The box that lets a dropped weapon fall; off while held.
    eng::BoxCollider* collider = nullptr;
};

} // namespace world
