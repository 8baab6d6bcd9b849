#include "world/places/MissionObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "world/CityPlan.h"
#include "world/city/CityRefs.h"
#include "world/kinds/MissionMarker.h"
#include "world/kinds/PickupPoint.h"
#include "world/kinds/PlayerCar.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"
#include "world/places/PlaceKit.h"

#include <algorithm>
#include <string>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

constexpr float cGround = 0.15f;
const Vector3 cPointZone(4.0f, 3.0f, 4.0f);
const Color cBoxColor(0.62f, 0.45f, 0.25f);
const Color cBombColor(0.15f, 0.15f, 0.12f);

/// Where a car stands by the kerb of the street on road line `line`: `along` the street, on the side
/// of `side` (+1 or -1).
Vector3 Kerb(float line, bool alongZ, float along, float side) {
    const float offset = line + side * (CityPlan::cRoadHalfWidth - 1.0f);
    return alongZ ? Vector3(offset, 0.0f, along) : Vector3(along, 0.0f, offset);
}

/// A sidewalk spot beside the street on road line `line`.
Vector3 Sidewalk(float line, bool alongZ, float along, float side) {
    const float offset = line + side * (CityPlan::cRoadHalfWidth + 0.5f * CityPlan::cSidewalkWidth);
    return alongZ ? Vector3(offset, cGround, along) : Vector3(along, cGround, offset);
}

eng::Transform* Group(eng::Scene& scene, eng::Transform* parent, const char* name, bool active) {
    eng::GameObject* group = scene.CreateGameObject(name, parent);
    group->SetActive(active);
    return &group->GetTransform();
}

/// The three highest roofs, well apart, for the helicopter's packages and its finish.
std::vector<Vector3> HighRoofs(int count) {
    std::vector<BuildingLot> lots = CityPlan::Get().Buildings();
    std::sort(lots.begin(), lots.end(),
              [](const BuildingLot& a, const BuildingLot& b) { return a.size.y > b.size.y; });
    std::vector<Vector3> roofs;
    for (const BuildingLot& lot : lots) {
        const Vector3 roof = lot.centre + Vector3(0.0f, lot.size.y, 0.0f);
        const bool apart = std::all_of(roofs.begin(), roofs.end(), [&roof](const Vector3& r) {
            return Vector3::Distance(r, roof) > 120.0f;
        });
        if (apart) {
            roofs.push_back(roof);
        }
        if (static_cast<int>(roofs.size()) == count) {
            break;
        }
    }
    return roofs;
}

} // namespace

eng::Transform* MissionObjects::Build(eng::Scene& scene, const CityRefs& refs) {
    eng::Transform* root = &scene.CreateGameObject("Missions")->GetTransform();

    // The car to fetch and its destination across town.
    PlayerCar::Mission1Car(scene, root, Kerb(-50.0f, true, -20.0f, 1.0f), 0.0f);
    eng::Transform* one = Group(scene, root, "Mission 1", true);
    PickupProps props;
    props.finishPoint =
        PickupPoint::ForCars(scene, one, "FinishPoint", Kerb(250.0f, true, 100.0f, -1.0f), cPointZone, props);
    props.finishPoint->SetActive(false);

    // The box in town, taken to the mountains.
    eng::Transform* seven = Group(scene, root, "Mission 7", true);
    const Vector3 boxSpot = Sidewalk(-50.0f, false, 100.0f, 1.0f);
    props.box = PlaceKit::Crate(scene, seven, "Mission7Box", boxSpot + Vector3(0.0f, 0.4f, 0.0f),
                                Vector3(0.8f, 0.8f, 0.8f), cBoxColor, true);
    const Vector3 hills = refs.mountainTrack.empty() ? Vector3(400.0f, 0.0f, 0.0f)
                                                     : refs.mountainTrack[refs.mountainTrack.size() / 2];

    // The buggy waits on the mountain track and is driven back to town.
    const Vector3 track = refs.mountainTrack.empty() ? hills : refs.mountainTrack.front();
    PlayerCar::Buggy(scene, root, track + Vector3(0.0f, 0.2f, 0.0f), 0.0f).root->SetActive(false);
    eng::Transform* nine = Group(scene, root, "Mission 9", true);

    // The bomb: a satchel to pick up and a car inside its danger zone.
    eng::Transform* bomb = Group(scene, root, "Mission 10", true);
    const Vector3 satchel = Sidewalk(150.0f, false, -100.0f, -1.0f);
    props.satchel = PlaceKit::Crate(scene, bomb, "Mission5Satchel", satchel + Vector3(0.0f, 0.2f, 0.0f),
                                    Vector3(0.5f, 0.4f, 0.3f), cBombColor);
    props.satchel->SetActive(false);
    const Vector3 carSpot = Kerb(150.0f, true, -100.0f, -1.0f);
    CarStyle target = CarStyle::Parked(3);
    target.name = "Mission5Car";
    target.tag = "Untagged";
    eng::GameObject* car = CarModel::Build(scene, target, bomb).root;
    car->GetTransform().SetPosition(carSpot);
    car->SetActive(false);
    PlaceKit::Zone(scene, bomb, "DangerZone", carSpot + Vector3(0.0f, 1.5f, 0.0f),
                   Vector3(24.0f, 4.0f, 24.0f));
    PlaceKit::Zone(scene, bomb, "BombZone", carSpot + Vector3(0.0f, 1.5f, 0.0f), Vector3(4.5f, 4.0f, 7.0f));
    PlaceKit::Point(scene, &car->GetTransform(), "Mission5Bomb", carSpot)->SetActive(false);
    PlaceKit::Point(scene, &car->GetTransform(), "Mission5Fire", carSpot)->SetActive(false);

    // The helicopter's three packages on the highest roofs and the finish on a fourth.
    eng::Transform* packages = Group(scene, root, "Mission10", false);
    const std::vector<Vector3> roofs = HighRoofs(4);
    for (size_t k = 0; k < roofs.size() && k < 3; ++k) {
        props.packages[k] =
            PlaceKit::Crate(scene, packages, ("Mission8Box" + std::to_string(k + 1)).c_str(),
                            roofs[k] + Vector3(0.0f, 0.5f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), cBoxColor);
    }

    // The points, once everything they hide is built. Those meant for cars lie in the kerb lane, clear of
    // the trees and lamps along the sidewalk, and reach the sidewalk's edge for a player on foot.
    props.satchelPoint = PickupPoint::Build(scene, bomb, "Mission5PickUpPoint", satchel, cPointZone, props);
    props.satchelPoint->SetActive(false);
    props.boxPoint = PickupPoint::Build(scene, seven, "Mission7PickUpPoint", boxSpot, cPointZone, props);
    props.boxPoint->SetActive(false);
    PickupPoint::ForCars(scene, root, "Mission6Pointred", Kerb(-150.0f, true, 200.0f, 1.0f), cPointZone,
                         props);
    // Each later finish point hides itself while no mission runs.
    PickupProps finish = props;
    finish.finishPoint = nullptr;
    PickupPoint::ForCars(scene, seven, "FinishPoint", hills, Vector3(8.0f, 4.0f, 8.0f), finish)
        ->SetActive(false);
    PickupPoint::ForCars(scene, nine, "FinishPoint", Kerb(250.0f, true, -100.0f, -1.0f), cPointZone, finish)
        ->SetActive(false);
    for (size_t k = 0; k < roofs.size(); ++k) {
        const bool finish = k == 3;
        const std::string name = finish ? "Mission10FinishPoint" : "PickUpPoint" + std::to_string(k + 1);
        PickupPoint::Build(scene, packages, name.c_str(), roofs[k],
                           finish ? Vector3(10.0f, 8.0f, 10.0f) : Vector3(8.0f, 8.0f, 8.0f), props);
    }

    // The stunt mission's marker at the park's entrance.
    PlaceKit::RedMarker(scene, root, "Mission8Pointred", refs.stuntsEnter)->SetActive(false);
    return &MissionMarker::Build(scene, root, Sidewalk(50.0f, false, 20.0f, -1.0f))->GetTransform();
}

} // namespace world
