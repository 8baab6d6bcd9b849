// The main camera that follows the player, and the chase camera it carries for the cars.
#pragma once

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace world {

/// Builds the "Main Camera" tagged "MainCamera": its lens, the audio listener, the orbit about a pivot
/// at the player's head and the "ViewEffects" beneath it.
class PlayerCamera {
public:
    /// `player` is the player built by `PlayerBuilder`; the orbit's pivot "CameraTarget" goes under it.
    static void Build(eng::Scene& scene, eng::GameObject& player);
    /// Adds the car chase camera to the "Main Camera", off until the player boards a car.
    static void AddCarCamera(eng::Scene& scene);
};

} // namespace world
