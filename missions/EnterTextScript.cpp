/*
 * Shows a text when its trigger meets an object tagged ShowEnterText, then hides it once a
 * countdown run by the per-frame update expires.
 */
#include "missions/EnterTextScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"

namespace game {

void EnterTextScript::OnTriggerEnter(eng::Collider& other) {
    if (!other.GetGameObject().CompareTag("ShowEnterText") || !Enabled()) {
        return;
    }
    if (EnterText != nullptr) {
        EnterText->SetEnabled(true);
    }
    StartEnterText = true;
    // Assigned, not added: another tagged contact during the countdown restarts the full
    // cShowTime.
    EnterTextTimer = cShowTime;
}

void EnterTextScript::Update() {
    if (!StartEnterText) {
        return;
    }
    EnterTextTimer -= eng::Time::DeltaTime();
    if (EnterTextTimer <= 0.0f) {
        if (EnterText != nullptr) {
            EnterText->SetEnabled(false);
        }
        // Cleared even when EnterText is null, so the countdown still ends and later frames return
        // early.
        StartEnterText = false;
    }
}

void EnterTextScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("EnterTextScript", "EnterText", &EnterTextScript::EnterText);
    registry.Field("EnterTextScript", "StartEnterText", &EnterTextScript::StartEnterText);
    registry.Field("EnterTextScript", "EnterTextTimer", &EnterTextScript::EnterTextTimer);
}

} // namespace game
