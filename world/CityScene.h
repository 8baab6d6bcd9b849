// "FreeRoam 2": the city scene, built in stages so that it can load in the background.
#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "world/city/CityRefs.h"

#include <memory>
#include <string>

#include <vector>

namespace eng {
class Button;
class GameObject;
class Text;
class Material;
class Scene;
} // namespace eng

namespace world {

struct HudRefs;

/// Assembles the city: the world, the traffic network, the player with the cameras, the HUD and the
/// game's controllers, and wires the components to each other as the scene's references.
class CityScene {
public:
    /// The build stages, in order (one per frame when loading in the background).
    static std::vector<eng::SceneManager::Stage> Stages();

    /// Where a fresh game puts the player.
    static constexpr float cStartX = 6.0f;
    static constexpr float cStartZ = 30.0f;

private:
    static void BuildWorld(eng::Scene& scene);
    static void BuildPlayer(eng::Scene& scene);
    static void BuildWeapons(eng::Scene& scene, eng::GameObject& player);
    static std::shared_ptr<eng::Material> BulletMarkMaterial();
    static void BuildVehicles(eng::Scene& scene);
    static void BuildMapCamera(eng::Scene& scene);
    static void BuildHud(eng::Scene& scene);
    static void WirePlaces(eng::Scene& scene);
    static void WireEconomy(eng::Scene& scene, eng::GameObject& player);
    static void WireTraffic(eng::Scene& scene);
    static void BuildOverview(eng::Scene& scene, const HudRefs& hud);
    /// Puts the touch components on their HUD objects.
    static void WireTouchControls(const HudRefs& hud);
    static void WireController(eng::GameObject& controller, const HudRefs& hud);

    /// The spots of the city being built, for the later stages of the same load.
    static inline CityRefs sCity;
};

} // namespace world
