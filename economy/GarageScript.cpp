/*
 * Reacts to entries into the garage trigger. An object tagged Player gets the cars shown and the
 * player moved to a point cached in Start, while PlayerCar raises a message that Update counts
 * down and hides.
 */
#include "economy/GarageScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"

namespace game {

void GarageScript::Start() {
    if (GarageEnterPoint != nullptr) {
        // Read once, so moving the marker later does not change the destination.
        GarageEnterPointV3 = GarageEnterPoint->Position();
    }
    if (GarageCars != nullptr) {
        GarageCars->SetActive(false);
    }
}

void GarageScript::OnTriggerEnter(eng::Collider& other) {
    const eng::GameObject& entering = other.GetGameObject();
    if (entering.CompareTag("Player")) {
        if (GarageCars != nullptr) {
            GarageCars->SetActive(true);
        }
        if (Player != nullptr) {
            Player->GetTransform().SetPosition(GarageEnterPointV3);
        }
    } else if (entering.CompareTag("PlayerCar")) {
        ShowGarageText = true;
        if (GarageText != nullptr) {
            GarageText->SetEnabled(true);
            GarageText->SetText("Get out of the car to enter the garage.");
        }
    }
}

void GarageScript::Update() {
    if (!ShowGarageText) {
        return;
    }
    // The clock is refilled only on expiry, so driving in again while the text is up does not
    // prolong it.
    GarageTextTime -= eng::Time::DeltaTime();
    if (GarageTextTime <= 0.0f) {
        if (GarageText != nullptr) {
            GarageText->SetEnabled(false);
        }
        ShowGarageText = false;
        GarageTextTime = 1.5f;
    }
}

} // namespace game
