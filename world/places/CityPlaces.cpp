/*
 * Fills the city with the places where something happens: house doors, garage, gun store and
 * range, stunt ramps, helipad, plaza vehicles and parked cars. CityPlaces::Build runs a
 * short-lived Places object, whose methods create named zones and points from the coordinates in
 * CityRefs and hang most of them under one "Places" root. Components that need each other are
 * linked at once where both are at hand. CityPlaces::Wire finds the range's objects by name and
 * hands them to the player's CarEnterExit, so it has to run after Build, and the names used in
 * both must match.
 */
#include "world/places/CityPlaces.h"

#include "cameras/CameraOrbit.h"
#include "economy/GarageScript.h"
#include "economy/GarageShowroom.h"
#include "economy/GunStoreScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Text.h"
#include "game/CarEnterExit.h"
#include "vehicles/StuntScript.h"
#include "world/CityPlan.h"
#include "world/city/CityRefs.h"
#include "world/city/SeaWall.h"
#include "world/kinds/GoalMarker.h"
#include "world/kinds/PlayerBuilder.h"
#include "world/kinds/PlayerCar.h"
#include "world/kinds/TestCars.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"
#include "world/places/HelicopterBuilder.h"
#include "world/places/MapIcons.h"
#include "world/places/MissionObjects.h"
#include "world/places/PlaceKit.h"
#include "world/places/ProbeCar.h"
#include "world/places/RaceCourse.h"
#include "world/places/TankBuilder.h"
#include "world/places/TrafficTemplates.h"

#include <array>
#include <string>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

// Zones are placed by their centre, so cLift is half of the 3.0 height: a zone on a ground spot
// reaches from 0 to 3 above it. Change the height and the lift together.
const Vector3 cDoorZone(3.0f, 3.0f, 2.0f);
const Vector3 cStandZone(2.5f, 3.0f, 2.0f);
const Vector3 cLift(0.0f, 1.5f, 0.0f);
const Color cTargetWhite(0.95f, 0.95f, 0.92f);
const Color cTargetRed(0.85f, 0.1f, 0.08f);

// Meant for a single Build call. It keeps references to the scene and the CityRefs, so both must
// outlive it.
class Places {
public:
    // The player is looked up once, here, so it has to exist before the places are built. If it
    // doesn't, mPlayer is null and is passed on as null to the garage and the range.
    Places(eng::Scene& scene, const CityRefs& refs)
        : mScene(scene), mRefs(refs), mPlayer(scene.FindIncludingInactive("Player")) {}

    void Build() {
        // First, so that the name "Cars" finds a car in the street.
        ParkedCars();
        // Creates mRoot, so it must come before everything below that calls Group or is parented
        // to mRoot.
        Buildings();
        Garage();
        GunStore();
        Park();
        Helipad();
        Tank();
        TestCars::Build(mScene, mRoot,
                        CityPlan::Get().BlockOf(BlockKind::Plaza).centre + Vector3(-30.0f, 0.15f, -30.0f));
        ProbeCar::Build(mScene, mRoot, "AICar", ProbeCarSpot(), 0.0f);
        RaceCourse::Build(mScene, mRefs.mountainTrack);
        TrafficTemplates::Build(mScene);
        // What MissionObjects returns comes first, followed by the house zones in door order.
        // mHouses has been filled by Buildings by now; earlier, the map would get no house icons.
        std::vector<eng::Transform*> places{MissionObjects::Build(mScene, mRefs)};
        places.insert(places.end(), mHouses.begin(), mHouses.end());
        MapIcons::Build(mScene, places);
        GoalMarker::Build(mScene);
    }

private:
    // Searches inactive objects too, since a label may be hidden at this point. The result is null
    // when the object is absent or has no Text, and callers store it unchecked.
    eng::Text* Label(const char* name) const {
        eng::GameObject* found = mScene.FindIncludingInactive(name);
        return found != nullptr ? found->GetComponent<eng::Text>() : nullptr;
    }

    // Makes a child of mRoot, which has to be set by then. With active false, what is put in the
    // group later stays hidden until the group is switched on.
    eng::Transform* Group(const char* name, bool active = true) {
        eng::GameObject* group = mScene.CreateGameObject(name, mRoot);
        group->SetActive(active);
        return &group->GetTransform();
    }

    /// The five buyable buildings' door zones (hidden while a mission runs) and their start spots.
    void Buildings() {
        mRoot = &mScene.CreateGameObject("Places")->GetTransform();
        eng::Transform* doors = Group("BuyBuildings");
        eng::Transform* starts = Group("HouseStartPositions");
        // Names count from 1, and the zone has a space that the start spot lacks: k = 0 gives
        // "House 1" and "House1StartPosition". houseStarts is read with the same k, so it needs an
        // entry for each door.
        for (size_t k = 0; k < mRefs.houseDoors.size(); ++k) {
            const std::string n = std::to_string(k + 1);
            mHouses.push_back(
                &PlaceKit::Zone(mScene, doors, ("House " + n).c_str(), mRefs.houseDoors[k] + cLift, cDoorZone)
                     ->GetTransform());
            // Every building's door opens to the street on its -Z side; a run starting there faces it.
            PlaceKit::Point(mScene, starts, ("House" + n + "StartPosition").c_str(), mRefs.houseStarts[k])
                ->GetTransform()
                .SetEulerAngles(eng::Vector3(0.0f, 180.0f, 0.0f));
        }
    }

    /// The garage's doors with the garage's component, the three cars on show inside, their stands and
    /// the bought cars waiting outside.
    void Garage() {
        eng::Transform* garage = Group("Garage");
        eng::GameObject* entrance =
            PlaceKit::Zone(mScene, garage, "GarageEnter", mRefs.garage.outsideZone + cLift, cDoorZone);
        PlaceKit::Zone(mScene, garage, "GarageExit", mRefs.garage.insideZone + cLift, cDoorZone);
        eng::GameObject* inside = PlaceKit::Point(mScene, garage, "GarageEnterPosition", mRefs.garage.inside);
        PlaceKit::Point(mScene, garage, "GarageExitPosition", mRefs.garage.outside);
        // The show cars get a root of their own instead of the garage group, so that GarageScript
        // can be given all of them as one object.
        eng::GameObject* onShow = mScene.CreateGameObject("GarageCars");
        eng::Transform* owned = Group("OwnedCars");
        auto* showroom = onShow->AddComponent<game::GarageShowroom>();
        showroom->Names = {"Harbour Sprint", "Sunline GT", "Night Rover"};
        // One index ties together the name, the car on show, its stand and the bought car outside.
        // Names holds three entries, so a fourth spot needs a fourth name, a fourth stand and room
        // in Cars.
        for (size_t k = 0; k < mRefs.buyCarSpots.size(); ++k) {
            const int number = static_cast<int>(k) + 1;
            const std::string n = std::to_string(number);
            showroom->Cars[k] =
                PlayerCar::Garage(mScene, &onShow->GetTransform(), number, mRefs.garageCarStands[k], 180.0f)
                    .root;
            eng::GameObject* stand = PlaceKit::Zone(mScene, garage, ("BuyCar" + n).c_str(),
                                                    mRefs.buyCarSpots[k] + cLift, cStandZone);
            // The red marker starts hidden, while the zone it belongs to is active from the start.
            PlaceKit::RedMarker(mScene, &stand->GetTransform(), ("BuyCar" + n + "Pointred").c_str(),
                                mRefs.buyCarSpots[k])
                ->SetActive(false);
            // Bought cars wait in a row 4 m apart along x: 4, 8 and 12 from the garage's outside
            // point, slightly raised and 4 m back on z. They start inactive and carry the same
            // number as the car on show.
            const Vector3 at =
                mRefs.garage.outside + Vector3(4.0f + 4.0f * static_cast<float>(k), 0.2f, -4.0f);
            PlayerCar::Garage(mScene, owned, number, at, 180.0f).root->SetActive(false);
        }
        // The script sits on the entrance zone, and not on the group, so it shares an object with
        // the zone's collider.
        auto* doors = entrance->AddComponent<game::GarageScript>();
        doors->Player = mPlayer;
        doors->GarageCars = onShow;
        doors->GarageEnterPoint = &inside->GetTransform();
        doors->GarageText = Label("GarageText");
        // Without a main camera, Camera and Orbit keep their defaults and the rest of the garage
        // is still built.
        if (eng::GameObject* camera = mScene.FindIncludingInactive("Main Camera")) {
            showroom->Camera = &camera->GetTransform();
            showroom->Orbit = camera->GetComponent<game::CameraOrbit>();
        }
        showroom->NameText = Label("BuyCarName");
        showroom->FiguresText = Label("BuyCarFigures");
    }

    /// The gun store's doors and counters and, behind them, the shooting range.
    void GunStore() {
        eng::Transform* store = Group("GunStoreZones");
        PlaceKit::Zone(mScene, store, "GunStoreEnter", mRefs.gunStore.outsideZone + cLift, cDoorZone);
        PlaceKit::Zone(mScene, store, "GunStoreExit", mRefs.gunStore.insideZone + cLift, cDoorZone);
        PlaceKit::Point(mScene, store, "GunStoreEnterPosition", mRefs.gunStore.inside);
        PlaceKit::Point(mScene, store, "GunStoreExitPosition", mRefs.gunStore.outside);
        // Created inactive, so the weapons on show are hidden until something turns the group on.
        // Wire passes this group to CarEnterExit.
        eng::Transform* weapons = Group("GunStoreWeapons", false);
        for (size_t k = 0; k < mRefs.buyWeaponSpots.size(); ++k) {
            const std::string n = std::to_string(k + 1);
            PlaceKit::Zone(mScene, store, ("BuyWeapon" + n).c_str(), mRefs.buyWeaponSpots[k] + cLift,
                           cStandZone);
            // The crate is 1.8 further along z than the buying spot and 1.15 up, so the buyer's
            // zone stays in front of it.
            PlaceKit::Crate(mScene, weapons, ("WeaponOnShow" + n).c_str(),
                            mRefs.buyWeaponSpots[k] + Vector3(0.0f, 1.15f, 1.8f), Vector3(0.9f, 0.15f, 0.3f),
                            Color(0.12f, 0.12f, 0.13f));
        }

        // The firing pad: a red disc with a capsule trigger that the range hides and shows again.
        eng::GameObject* pad = PlaceKit::RedMarker(mScene, store, "TargetEnter", mRefs.rangeFiringSpot);
        auto* capsule = pad->AddComponent<eng::CapsuleCollider>();
        capsule->SetRadius(1.0f);
        capsule->SetHeight(2.5f);
        // Half the height of 2.5, so the trigger stands on the disc instead of being half sunk
        // below it.
        capsule->SetCenter(Vector3(0.0f, 1.25f, 0.0f));
        capsule->SetIsTrigger(true);
        // A bare point at the same spot as the pad, with a name of its own. It stays in place when
        // the pad is hidden.
        PlaceKit::Point(mScene, store, "TargetPointred", mRefs.rangeFiringSpot);
        // Keeps the shooter off the lane until the pad has been stepped on; off while outside the range.
        eng::GameObject* cube =
            PlaceKit::Point(mScene, store, "GunStoreCube", mRefs.rangeFiringSpot + Vector3(0.0f, 1.5f, 1.6f));
        auto* wall = cube->AddComponent<eng::BoxCollider>();
        // The wall reaches 1 m past the lane on both sides: a half width of 5 would give 12. It is
        // 0.4 thick and 1.6 ahead, so its near face is 1.4 from the pad's centre, beyond the
        // trigger's radius of 1, and the pad can still be reached.
        wall->SetSize(Vector3(2.0f * mRefs.rangeHalfWidth + 2.0f, 3.0f, 0.4f));
        wall->SetEnabled(false);

        // Three targets side by side: each ring a collider of its own, the bull's-eye standing out most.
        eng::Transform* range = &mScene.CreateGameObject("GunStore", mRoot)->GetTransform();
        range->SetPosition(mRefs.rangeTargetCentre);
        std::array<eng::Transform*, 3> targets{};
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k + 1);
            eng::GameObject* stand = mScene.CreateGameObject("TargetStand" + n, range);
            // k - 1 centres the row: the targets stand at -3.5, 0 and 3.5 on x. The position
            // counts from the world origin, like the one given to range, so the centre is added
            // again here.
            const Vector3 at =
                mRefs.rangeTargetCentre + Vector3(3.5f * static_cast<float>(k - 1), 0.0f, 0.0f);
            eng::GameObject* target =
                PlaceKit::Point(mScene, &stand->GetTransform(), ("Target" + n).c_str(), at);
            // The three boxes share one centre, and their depths put the front faces 0.05, 0.08
            // and 0.11 ahead of it. A shot at the middle so meets the smallest box first; with
            // equal depths the outer ring could be hit instead. Keep the depth growing as the
            // rings get smaller.
            Ring(target, "Target10", Vector3(1.4f, 1.4f, 0.10f), cTargetWhite);
            Ring(target, "Target50", Vector3(0.8f, 0.8f, 0.16f), cTargetRed);
            Ring(target, "Target100", Vector3(0.3f, 0.3f, 0.22f), cTargetWhite);
            targets[k] = &target->GetTransform();
        }

        // The range's game, off until the player walks in.
        auto* game = range->GetGameObject().AddComponent<game::GunStoreScript>();
        // Targets are passed in order of rising x. The script gets the pad and the wall too, so
        // both must be made before this.
        game->Player = mPlayer;
        game->Target1 = targets[0];
        game->Target2 = targets[1];
        game->Target3 = targets[2];
        game->TargetEnter = pad;
        game->Collider = wall;
        game->TimeText = Label("TimeText");
        game->ScoreText = Label("ScoreText");
        game->LevelText = Label("LevelText");
        game->SetEnabled(false);
    }

    // All rings carry the same tag, so the name is what tells one ring from another. The ring is
    // placed at the target's world position, so the target must be in place before this is called.
    void Ring(eng::GameObject* target, const char* name, const Vector3& size, const Color& color) {
        eng::GameObject* ring = PlaceKit::Crate(mScene, &target->GetTransform(), name,
                                                target->GetTransform().Position(), size, color);
        ring->SetTag("Target");
    }

    /// The stunt mission's start and finish and the three ramps' reward zones, each with the stunt
    /// component that pays or reports it.
    void Park() {
        eng::Transform* park = Group("Stunts");
        // The zones are collected so that each one gets its StuntScript in the single loop at the
        // end. A new stunt zone has to be added to this list to get the component.
        std::vector<eng::GameObject*> zones{
            PlaceKit::Zone(mScene, park, "StuntsEnter", mRefs.stuntsEnter + cLift, Vector3(8.0f, 3.0f, 4.0f)),
            PlaceKit::Zone(mScene, park, "Stunt", mRefs.stuntFinish + Vector3(0.0f, 3.0f, 0.0f),
                           Vector3(14.0f, 6.0f, 4.0f))};
        // A plain point at the entrance, without the lift and without a StuntScript.
        PlaceKit::Point(mScene, park, "Mission8Stunt", mRefs.stuntsEnter);
        // These labels become the zones' names, one for each ramp by index, so there must be no
        // more ramps than labels.
        static constexpr std::array<const char*, 3> rewards{"+100", "+200", "+300"};
        for (size_t k = 0; k < mRefs.ramps.size(); ++k) {
            zones.push_back(
                PlaceKit::Zone(mScene, park, rewards[k], mRefs.ramps[k].reward, Vector3(8.0f, 6.0f, 3.0f)));
        }
        for (eng::GameObject* zone : zones) {
            zone->AddComponent<game::StuntScript>();
        }
    }

    /// The helicopter's pad and the ceiling above which its rotor loses lift.
    void Helipad() {
        eng::Transform* air = Group("Airspace");
        const float side = 2.0f * mRefs.helipadHalfSize;
        PlaceKit::Zone(mScene, air, "HelicopterArea", mRefs.helipadCentre + Vector3(0.0f, 2.0f, 0.0f),
                       Vector3(side, 4.0f, side));
        // Over all the land up to the sea wall, the eastern mountains included.
        const Vector3 land(SeaWall::cEast - SeaWall::cWest, 0.0f, SeaWall::cNorth - SeaWall::cSouth);
        // Centred at 200 with a height of 200, the zone fills the air from 100 to 300. The centre
        // is midway between the sea walls, and the extra 100 on each axis carries it 50 past the
        // wall on every side.
        PlaceKit::Zone(mScene, air, "HelicopterMax",
                       Vector3(0.5f * (SeaWall::cWest + SeaWall::cEast), 200.0f,
                               0.5f * (SeaWall::cSouth + SeaWall::cNorth)),
                       Vector3(land.x + 100.0f, 200.0f, land.z + 100.0f));
    }

    /// A parked tank on the plaza whose barrel turns on the arrow keys.
    void Tank() {
        // The tank, the probe car and the test cars all stand at offsets from the plaza's centre,
        // at (12, -12), (-15, 15) and (-30, -30) on x and z. Check the other two when moving one
        // of them.
        const Vector3 at = CityPlan::Get().BlockOf(BlockKind::Plaza).centre + Vector3(12.0f, 0.15f, -12.0f);
        TankBuilder::Build(mScene, mRoot, at);
    }

    /// Where the probe-driven car starts: on the open plaza, clear of the tank.
    static Vector3 ProbeCarSpot() {
        return CityPlan::Get().BlockOf(BlockKind::Plaza).centre + Vector3(-15.0f, 0.15f, 15.0f);
    }

    /// The player's cars by the kerbs of the two streets that pass the start, clear of the intersections.
    void ParkedCars() {
        struct Spot {
            Vector3 position;
            float yaw;
        };
        static constexpr std::array<Spot, 5> spots{{{{-20.0f, 0.0f, 45.0f}, 90.0f},
                                                    {{12.0f, 0.0f, 55.0f}, 270.0f},
                                                    {{30.0f, 0.0f, 45.0f}, 90.0f},
                                                    {{-45.0f, 0.0f, 15.0f}, 0.0f},
                                                    {{-55.0f, 0.0f, 30.0f}, 180.0f}}};
        // A root of its own, because this runs before Buildings has created mRoot.
        eng::Transform* parked = &mScene.CreateGameObject("ParkedCars")->GetTransform();
        int variant = 0;
        for (const Spot& spot : spots) {
            // The variant counts up with the table, 0 to 4, so reordering the spots also changes
            // which car stands where. The 0.2 lift sets the cars down from just above the road.
            PlayerCar::Parked(mScene, parked, variant++, spot.position + Vector3(0.0f, 0.2f, 0.0f), spot.yaw);
        }
    }

    eng::Scene& mScene;
    const CityRefs& mRefs;
    eng::GameObject* mPlayer;
    // Null until Buildings runs. ParkedCars is the one step that goes before it and does not use
    // it.
    eng::Transform* mRoot = nullptr;
    // Door zones in the order of houseDoors, filled by Buildings and read once for the map icons.
    std::vector<eng::Transform*> mHouses;
};

} // namespace

void CityPlaces::Build(eng::Scene& scene, const CityRefs& refs) {
    Places(scene, refs).Build();
}

void CityPlaces::Wire(eng::Scene& scene) {
    // The range's doors move the player between these points; its walls turn solid while inside.
    eng::GameObject* player = scene.FindIncludingInactive("Player");
    // Without a player, or with one that lacks CarEnterExit, the whole method stops here, so the
    // fire button, the saved game and the traffic spawner are not set up either. Add the component
    // to the player before calling this.
    auto* zones = player != nullptr ? player->GetComponent<game::CarEnterExit>() : nullptr;
    if (zones == nullptr) {
        return;
    }
    // The lookups include inactive objects because GunStoreWeapons starts switched off and a plain
    // search could miss it. The two points passed as Enter and Exit are the places to stand, not
    // the door zones with similar names.
    zones->GunStore = scene.FindIncludingInactive("GunStore");
    zones->GunStoreEnter = scene.FindIncludingInactive("GunStoreEnterPosition");
    zones->GunStoreExit = scene.FindIncludingInactive("GunStoreExitPosition");
    zones->GunStoreCube = scene.FindIncludingInactive("GunStoreCube");
    zones->GunStoreWeapons = scene.FindIncludingInactive("GunStoreWeapons");

    HelicopterBuilder::WireFireButton(scene);
    PlayerBuilder::AddSaveGame(scene, *player);
    TrafficTemplates::AddSpawner(scene);
}

} // namespace world
