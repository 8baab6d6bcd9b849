/*
 * Runs the registration of the game's classes as one list behind a guard. Each entry is a static
 * Register that needs no object; those of MusicPlayer and CompleteMissions, for instance, hand
 * their fields to eng::Registry under a class name and a field name. The shared flags go first,
 * then the game classes in the fixed order written here.
 */
#include "game/GameValues.h"

#include "cameras/CameraOrbit.h"
#include "cameras/CameraScript.h"
#include "cameras/GangCamera.h"
#include "cameras/HelicopterCameraNew.h"
#include "cameras/SetTexture.h"
#include "cameras/StartScreenScript.h"
#include "combat/Explosion.h"
#include "combat/GunFire.h"
#include "combat/GunIK.h"
#include "combat/MissileScript.h"
#include "economy/GarageShowroom.h"
#include "economy/GunStoreScript.h"
#include "economy/LumoAds.h"
#include "economy/SaveGameScript.h"
#include "flags/SharedFlags.h"
#include "game/CameraControls.h"
#include "game/CarEnterExit.h"
#include "game/ControlScript.h"
#include "game/CrashFeedback.h"
#include "game/FeedbackSounds.h"
#include "game/GUIControls.h"
#include "game/MusicPlayer.h"
#include "game/ShoreRescue.h"
#include "missions/CompleteMissions.h"
#include "missions/EnterTextScript.h"
#include "missions/GoalGuide.h"
#include "missions/GoalRoute.h"
#include "missions/MissionBanner.h"
#include "missions/MissionClock.h"
#include "missions/ObjectPickup.h"
#include "scene/ReplaceShaders.h"
#include "scene/StreetProp.h"
#include "traffic/AICar.h"
#include "traffic/CarDamageLook.h"
#include "traffic/CarScript.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/CharacterAnimation.h"
#include "traffic/CurrentWaypoint.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "vehicles/HelicopterControls.h"
#include "vehicles/RotateWheels.h"
#include "vehicles/TankControls.h"

namespace game {

// The guard is a plain static bool without a lock, so calls must not overlap from several threads.
void GameValues::RegisterAll() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the list runs, so a call back into this function from one of the Register calls
    // returns at once instead of starting the list again.
    registered = true;
    flags::RegisterAll();
    // A further class with a Register of its own needs its call in this list, behind the guard.
    GUIControls::Register();
    ControlScript::Register();
    FeedbackSounds::Register();
    MusicPlayer::Register();
    CrashFeedback::Register();
    StreetProp::Register();
    CarDamageLook::Register();
    GarageShowroom::Register();
    // Inside namespace game this name means game::CompleteMissions; the flags of the same name are
    // reached as flags::CompleteMissions.
    CompleteMissions::Register();
    ObjectPickup::Register();
    EnterTextScript::Register();
    GoalGuide::Register();
    GoalRoute::Register();
    MissionBanner::Register();
    MissionClock::Register();
    CarEnterExit::Register();
    CarScript::Register();
    GunStoreScript::Register();
    CarSpawnScript::Register();
    LumoAds::Register();
    ReplaceShaders::Register();
    SaveGameScript::Register();
    Waypoint::Register();
    SeekSteer::Register();
    AICar::Register();
    CurrentWaypoint::Register();
    RotateWheels::Register();
    CharacterAnimation::Register();
    ShoreRescue::Register();
    CameraControls::Register();
    CameraOrbit::Register();
    CameraScript::Register();
    GangCamera::Register();
    HelicopterCameraNew::Register();
    SetTexture::Register();
    StartScreenScript::Register();
    GunIK::Register();
    HelicopterControls::Register();
    MissileScript::Register();
    Explosion::Register();
    GunFire::Register();
    TankControls::Register();
}

} // namespace game
