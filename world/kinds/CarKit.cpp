#include "world/kinds/CarKit.h"

#include "combat/Explosion.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "missions/EnterTextScript.h"
#include "traffic/CarScript.h"
#include "world/GameLayers.h"
#include "world/models/CarParts.h"

namespace world {

void CarKit::MakeDrivable(eng::Scene& scene, const CarParts& car) {
    eng::GameObject& root = *car.root;
    auto* controller = root.AddComponent<eng::VehicleController>();
    controller->EngineClip = eng::SoundBank::Get("CarEngine");
    controller->SetEnabled(false);
    auto* damage = root.AddComponent<game::CarScript>();
    damage->Player = scene.FindIncludingInactive("Player");
    damage->ExplosionMaterial = BurntMaterial();
    if (car.bomb != nullptr) {
        car.bomb->AddComponent<game::Explosion>();
    }
    auto* hint = root.AddComponent<game::EnterTextScript>();
    if (eng::GameObject* label = scene.FindIncludingInactive("EnterText")) {
        hint->EnterText = label->GetComponent<eng::Text>();
    }
    hint->SetEnabled(false);
    // The spots by the doors are found by the boarding ray but must not be bumped into: the walking
    // player would push the car away from under its own feet.
    if (car.enterPos != nullptr) {
        car.enterPos->GetGameObject().SetLayer(GameLayers::Markers);
    }
    if (car.enterPos1 != nullptr) {
        car.enterPos1->GetGameObject().SetLayer(GameLayers::Markers);
    }
}

std::shared_ptr<eng::Material> CarKit::BurntMaterial() {
    static const auto burnt = std::make_shared<eng::Material>("Burnt", eng::Color(0.12f, 0.11f, 0.1f, 1.0f));
    return burnt;
}

} // namespace world
