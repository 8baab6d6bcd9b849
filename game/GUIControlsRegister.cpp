// GUIControls: the names under which the controller's own fields are registered (its shared flags are in
// flags/).
#include "game/GUIControls.h"

#include "engine/core/Registry.h"

namespace game {

// Ties text names to member pointers in the shared registry, so that a field of the controller can
// be reached by name. Each text repeats its member's name exactly; when a member is renamed, the
// compiler checks the pointer but not the text, so anything using the old name must be changed by
// hand.
void GUIControls::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GUIControls", "EnableStartscreen", &GUIControls::EnableStartscreen);
    registry.Field("GUIControls", "GetPerformance", &GUIControls::GetPerformance);
    registry.Field("GUIControls", "SetGraphics", &GUIControls::SetGraphics);
    registry.Field("GUIControls", "GraphicsInt", &GUIControls::GraphicsInt);
    registry.Field("GUIControls", "LoadingTimer", &GUIControls::LoadingTimer);
    // OnWatchVideoYesClick sets this flag and the timer after it together when no ad is ready.
    registry.Field("GUIControls", "ShowNoAdsText", &GUIControls::ShowNoAdsText);
    registry.Field("GUIControls", "NoAdsTextTimer", &GUIControls::NoAdsTextTimer);
    registry.Field("GUIControls", "DidAddReward", &GUIControls::DidAddReward);
    registry.Field("GUIControls", "StuntTextTimer", &GUIControls::StuntTextTimer);
    registry.Field("GUIControls", "InputH", &GUIControls::InputH);
    registry.Field("GUIControls", "InputV", &GUIControls::InputV);
    registry.Field("GUIControls", "SetAudioPitch", &GUIControls::SetAudioPitch);
    registry.Field("GUIControls", "AudioPitch", &GUIControls::AudioPitch);
    // Goes with StartScreenTimer: OnPlayButtonClick sets the time to 0.5 and then raises this
    // flag, and ReturnToGameView lowers it.
    registry.Field("GUIControls", "StartTimer", &GUIControls::StartTimer);
    registry.Field("GUIControls", "StartScreenTimer", &GUIControls::StartScreenTimer);
    registry.Field("GUIControls", "StartTimer1", &GUIControls::StartTimer1);
    registry.Field("GUIControls", "StartScreenTimer1", &GUIControls::StartScreenTimer1);
    registry.Field("GUIControls", "SetPerformance", &GUIControls::SetPerformance);
    registry.Field("GUIControls", "PerformanceTimer", &GUIControls::PerformanceTimer);
    registry.Field("GUIControls", "FPSPerformance", &GUIControls::FPSPerformance);
    registry.Field("GUIControls", "AFPSPerformance", &GUIControls::AFPSPerformance);
    registry.Field("GUIControls", "FPSPerformanceTimer", &GUIControls::FPSPerformanceTimer);
    // Decides whether RunLeavingSteps finishes in ExitHelicopter or in ExitCar1.
    registry.Field("GUIControls", "EnterHelicopter", &GUIControls::EnterHelicopter);
    registry.Field("GUIControls", "StartEnterCarTimer", &GUIControls::StartEnterCarTimer);
    registry.Field("GUIControls", "StartAnimationTimer", &GUIControls::StartAnimationTimer);
    registry.Field("GUIControls", "StartRotationTimer", &GUIControls::StartRotationTimer);
    registry.Field("GUIControls", "RotateCarDoor", &GUIControls::RotateCarDoor);
    registry.Field("GUIControls", "DidRotateCarDoor", &GUIControls::DidRotateCarDoor);
    registry.Field("GUIControls", "InEnterPos", &GUIControls::InEnterPos);
    registry.Field("GUIControls", "StartCarDoorTimer", &GUIControls::StartCarDoorTimer);
    // True once the leaving animation has begun; until then the later door steps do not run.
    registry.Field("GUIControls", "SetExitVelocity", &GUIControls::SetExitVelocity);
    // Read together with SetExitPlayerX: the first says that the player must be placed by code,
    // the second that he goes over the seat.
    registry.Field("GUIControls", "SetExitPlayer", &GUIControls::SetExitPlayer);
    registry.Field("GUIControls", "SetExitPlayerX", &GUIControls::SetExitPlayerX);
    registry.Field("GUIControls", "EnterCarTimer", &GUIControls::EnterCarTimer);
    registry.Field("GUIControls", "AnimationTimer", &GUIControls::AnimationTimer);
    registry.Field("GUIControls", "GetColliderPosTimer", &GUIControls::GetColliderPosTimer);
    registry.Field("GUIControls", "RotationTimer", &GUIControls::RotationTimer);
    registry.Field("GUIControls", "EnterPosRotation", &GUIControls::EnterPosRotation);
    // In degrees, 0 when shut. Leaving opens it past 60 and then brings it back down to zero.
    registry.Field("GUIControls", "CarDoorRotation", &GUIControls::CarDoorRotation);
    registry.Field("GUIControls", "CarDoorTimer", &GUIControls::CarDoorTimer);
    registry.Field("GUIControls", "PlayerPosX", &GUIControls::PlayerPosX);
    // The height used while leaving, starting 0.2 below ExitPos and easing towards 0.03 above it.
    registry.Field("GUIControls", "PlayerPosY", &GUIControls::PlayerPosY);
    registry.Field("GUIControls", "PlayerPosZ", &GUIControls::PlayerPosZ);
    registry.Field("GUIControls", "PlayerRotY", &GUIControls::PlayerRotY);
    registry.Field("GUIControls", "CarEnterMultiplier", &GUIControls::CarEnterMultiplier);
    // Seconds since the leaving animation began. The door moves after 0.5, and the player is
    // raised until 1.1.
    registry.Field("GUIControls", "ExitCarTimer", &GUIControls::ExitCarTimer);
    // Seconds spent waiting for the vehicle to stop; at 3 the wait is given up.
    registry.Field("GUIControls", "ExitVelocityTimer", &GUIControls::ExitVelocityTimer);
    registry.Field("GUIControls", "CarExitMultiplier", &GUIControls::CarExitMultiplier);
    // From here on the fields point at scene objects and may be null, so the methods that use them
    // test them first.
    registry.Field("GUIControls", "EnterPos", &GUIControls::EnterPos);
    registry.Field("GUIControls", "EnterCarPos", &GUIControls::EnterCarPos);
    registry.Field("GUIControls", "EnterCarPos1", &GUIControls::EnterCarPos1);
    registry.Field("GUIControls", "EnterTarget", &GUIControls::EnterTarget);
    registry.Field("GUIControls", "ExitPos", &GUIControls::ExitPos);
    registry.Field("GUIControls", "CarDoor", &GUIControls::CarDoor);
    registry.Field("GUIControls", "CarDoorHandle", &GUIControls::CarDoorHandle);
    // The entering and leaving methods return early when this is null, and PlaceLeavingPlayer
    // relies on that check having been made.
    registry.Field("GUIControls", "Player", &GUIControls::Player);
    registry.Field("GUIControls", "PlayerCamera", &GUIControls::PlayerCamera);
}

} // namespace game
