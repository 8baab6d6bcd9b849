// The player, whole: the figure with its guns, body, zone, launcher and controls, and its later wiring.
#pragma once

#include <memory>

namespace eng {
class GameObject;
class Material;
class Scene;
} // namespace eng

namespace world {

struct HudRefs;

/// Builds the one "Player" of the city at the start spot and wires its components to the HUD and to the
/// city's places once those are built.
class PlayerBuilder {
public:
    /// Where a fresh game puts the player.
    static constexpr float cStartX = 6.0f;
    static constexpr float cStartZ = 30.0f;

    /// The player tagged "Player" with its model, grip points, guns, collider, body, "PlayerPos",
    /// "PlayerArea", bullet launcher and third-person controls. Needs no camera.
    static eng::GameObject& Build(eng::Scene& scene);
    /// Adds the boarding zones and hands the guns their HUD; `controller` holds the HUD. Needs the
    /// "Main Camera" built.
    static void WireHud(eng::Scene& scene, eng::GameObject& controller, const HudRefs& hud);
    /// Adds the save game, wired to the garage, the buildings and their dialogs. Needs the places and
    /// the HUD built.
    static void AddSaveGame(eng::Scene& scene, eng::GameObject& player);

private:
    static void BuildWeapons(eng::Scene& scene, eng::GameObject& player);
    static std::shared_ptr<eng::Material> BulletMarkMaterial();
};

} // namespace world
