/*
 * Filters what enters a trigger by its tag, then lets the name of the zone's own object choose
 * which flags to set; it pays and shows nothing itself.
 */
#include "vehicles/StuntScript.h"

#include "engine/physics/Collider.h"
#include "flags/CompleteMissions.h"
#include "flags/GUIControls.h"

namespace game {

void StuntScript::OnTriggerEnter(eng::Collider& other) {
    const eng::GameObject& entering = other.GetGameObject();
    if (!entering.CompareTag("Player") && !entering.CompareTag("PlayerCar") &&
        !entering.CompareTag("MissionCar")) {
        return;
    }
    const std::string& zone = GetGameObject().Name();
    const bool stuntMission = flags::CompleteMissions::CurrentMissionInt == cStuntMission;
    if (zone == "StuntsEnter") {
        if (stuntMission) {
            EnteredStunts = true;
        }
    } else if (zone == "Stunt") {
        // Passing through outside the stunt mission, or while no mission is running, leaves no
        // mark.
        if (stuntMission && flags::CompleteMissions::MissionsCompleting) {
            DidComlpete = true;
        }
    } else if (zone == "+100" || zone == "+200" || zone == "+300") {
        flags::GUIControls::ShowStuntsText = true;
        // The last case can only be 300, because the condition above admits just three names.
        flags::GUIControls::StuntReward = zone == "+100" ? 100 : (zone == "+200" ? 200 : 300);
    }
}

} // namespace game
