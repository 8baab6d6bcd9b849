// What every car the player can drive carries beside its model: the controller, damage, wreck and hint.
#pragma once

#include <memory>

namespace eng {
class Material;
class Scene;
} // namespace eng

namespace game {
class CarScript;
} // namespace game

namespace world {

struct CarParts;

/// The driving half of a car shared by the player's own cars and the traffic cars.
class CarKit {
public:
    /// Adds the vehicle controller (off until boarded), `CarScript` with the player and the burnt look,
    /// the wreck's fire on "Bomb", the damage look, `EnterTextScript` with the HUD's hint label (off until
    /// boarded), and puts the door spots on the marker layer. Needs the player and the HUD built.
    static void MakeDrivable(eng::Scene& scene, const CarParts& car);
    /// The look every mesh of a wreck takes.
    static std::shared_ptr<eng::Material> BurntMaterial();

private:
    /// `CarDamageLook` on the body and door, with its smoke and fire over the engine.
    static void AddDamageLook(eng::Scene& scene, const CarParts& car, game::CarScript& script);
};

} // namespace world
