// Assembles the helicopter from its model, its flight component and its camera.
#include "world/places/HelicopterBuilder.h"

#include "cameras/HelicopterCameraNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "vehicles/HelicopterControls.h"
#include "world/GameLayers.h"
#include "world/models/HelicopterModel.h"
#include "world/models/MissileTemplates.h"

#include <cassert>

namespace world {

HelicopterParts HelicopterBuilder::Build(eng::Scene& scene, const eng::Vector3& pad) {
    const HelicopterParts helicopter = HelicopterModel::Build(scene);
    helicopter.root->GetTransform().SetPosition(pad + eng::Vector3(0.0f, 0.1f, 0.0f));
    auto* flight = helicopter.root->AddComponent<game::HelicopterControls>();
    flight->main_Rotor_Object = helicopter.mainRotor;
    flight->tail_Rotor_Object = helicopter.tailRotor;
    flight->MissileRLocation = helicopter.missileRight;
    flight->MissileLLocation = helicopter.missileLeft;
    flight->HelicopterAimTarget = helicopter.aimTarget;
    // The tilt the buttons and keys give against the self-levelling: about 20 degrees held, enough to
    // cross the city in half a minute with the light drag of the body.
    flight->forward_Rotor_Torque_Multiplier = cTiltTorque;
    flight->sideways_Rotor_Torque_Multiplier = cTiltTorque;
    flight->CrashSound = helicopter.crashClip;
    flight->LandingSound = helicopter.landingClip;
    flight->MissileR = MissileTemplates::Missile("Missile R");
    flight->MissileL = MissileTemplates::Missile("Missile L");
    flight->SetEnabled(false);
    eng::GameObject* camera = scene.FindIncludingInactive("Main Camera");
    assert(camera != nullptr && "the main camera is built before the helicopter");
    if (camera != nullptr) {
        auto* chase = camera->AddComponent<game::HelicopterCameraNew>();
        chase->Helicopter = &helicopter.root->GetTransform();
        chase->SetEnabled(false);
    }
    // The spots by the door are found by the boarding ray but must not be bumped into.
    for (const char* spot : {"EnterPos", "EnterPos1"}) {
        if (eng::Transform* found = helicopter.root->GetTransform().Find(spot)) {
            found->GetGameObject().SetLayer(GameLayers::Markers);
        }
    }
    return helicopter;
}

void HelicopterBuilder::WireFireButton(eng::Scene& scene) {
    if (auto* flight = scene.FindIncludingInactive("Helicopter")->GetComponent<game::HelicopterControls>()) {
        if (eng::GameObject* fire = scene.FindIncludingInactive("HelicopterFire")) {
            flight->HelicopterFire = fire->GetComponent<eng::Button>();
        }
    }
}

} // namespace world
