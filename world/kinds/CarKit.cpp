/*
 * Turns a car's assembled parts into one that can be driven, damaged and entered, by adding
 * components to its root and wiring them to each other. The player and the hint label are looked
 * up by name in the scene, so both should exist before MakeDrivable runs. CarScript is added
 * before the damage look, which keeps a pointer to it.
 */
#include "world/kinds/CarKit.h"

#include "combat/Explosion.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "missions/EnterTextScript.h"
#include "traffic/CarDamageLook.h"
#include "traffic/CarScript.h"
#include "world/GameLayers.h"
#include "world/models/CarParts.h"

namespace world {

void CarKit::MakeDrivable(eng::Scene& scene, const CarParts& car) {
    eng::GameObject& root = *car.root;
    auto* controller = root.AddComponent<eng::VehicleController>();
    controller->EngineClip = eng::SoundBank::Get("CarEngine");
    // Controller and hint both start disabled, so a parked car neither takes driving input nor
    // shows its hint until other code enables them.
    controller->SetEnabled(false);
    auto* damage = root.AddComponent<game::CarScript>();
    damage->Player = scene.FindIncludingInactive("Player");
    damage->ExplosionMaterial = BurntMaterial();
    if (car.bomb != nullptr) {
        car.bomb->AddComponent<game::Explosion>();
    }
    AddDamageLook(scene, car, *damage);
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

void CarKit::AddDamageLook(eng::Scene& scene, const CarParts& car, game::CarScript& script) {
    eng::GameObject& root = *car.root;
    auto* look = root.AddComponent<game::CarDamageLook>();
    look->Script = &script;
    for (eng::Transform* child : root.GetTransform().Children()) {
        // Only direct children are searched, by exact name; if several are called Body, the last
        // one wins.
        if (child->GetGameObject().Name() == "Body") {
            look->Body = child->GetGameObject().GetComponent<eng::MeshFilter>();
        }
    }
    if (car.door != nullptr) {
        look->Door = car.door->GetGameObject().GetComponent<eng::MeshRenderer>();
    }
    // Over the engine, where a wreck's own fire burns.
    const eng::Vector3 engine =
        car.bomb != nullptr ? car.bomb->GetTransform().LocalPosition() : eng::Vector3(0.0f, 0.8f, 1.2f);
    // The emitters are children of the root, so they move with the car. For an engine at height
    // 0.8 the smoke starts at 1.3 and the fire at 1.1.
    const auto particles = [&](const char* name, eng::ParticlePreset preset, float lift) {
        eng::GameObject* go = scene.CreateGameObject(name, &root.GetTransform());
        go->SetLayer(root.Layer());
        go->GetTransform().SetLocalPosition(engine + eng::Vector3(0.0f, lift, 0.0f));
        auto* system = go->AddComponent<eng::ParticleSystem>(preset);
        // Without this an undamaged car would smoke and burn as soon as it appears.
        system->Settings().playOnAwake = false;
        return system;
    };
    look->Smoke = particles("DamageSmoke", eng::ParticlePreset::Smoke, 0.5f);
    look->Fire = particles("DamageFire", eng::ParticlePreset::Fire, 0.3f);
}

std::shared_ptr<eng::Material> CarKit::BurntMaterial() {
    // Created on the first call and shared by every car, so changing it in one place changes it
    // for all.
    static const auto burnt = std::make_shared<eng::Material>("Burnt", eng::Color(0.12f, 0.11f, 0.1f, 1.0f));
    return burnt;
}

} // namespace world
