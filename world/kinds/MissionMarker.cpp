/*
 * Assembles the mission start point and connects the mission sequence to the rest of the city.
 * Build makes the marker, its column, trigger and arrow first; Wire then fills the fields of
 * CompleteMissions by searching the scene for names through Lookup. That order matters because the
 * arrow is itself found by name. The search happens once, so the places, cars and labels must
 * exist beforehand.
 */
#include "world/kinds/MissionMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "missions/CompleteMissions.h"
#include "world/kinds/CarKit.h"
#include "world/models/ModelCache.h"
#include "world/places/PlaceKit.h"

#include <string>

namespace world {

using eng::Vector3;

namespace {

/// The built city's objects by name, inactive ones included.
class Lookup {
public:
    // Keeps a reference to the scene and must not outlive it; Build uses a temporary that lasts
    // until Wire returns.
    explicit Lookup(eng::Scene& scene) : mScene(scene) {}

    // The other lookups go through this search, so they too find objects that are switched off.
    eng::GameObject* Object(const std::string& name) const { return mScene.FindIncludingInactive(name); }
    eng::Transform* At(const std::string& name) const {
        eng::GameObject* found = Object(name);
        return found != nullptr ? &found->GetTransform() : nullptr;
    }
    /// The finish points share one name; each mission's group holds its own.
    eng::Transform* InGroup(const std::string& group, const std::string& name) const {
        // Searching the whole scene for "FinishPoint" could return another mission's point. Going
        // through the group first, such as "Mission 7", picks the right one; a missing group gives
        // null.
        eng::Transform* parent = At(group);
        return parent != nullptr ? parent->Find(name) : nullptr;
    }
    eng::Text* Label(const std::string& name) const {
        eng::GameObject* found = Object(name);
        return found != nullptr ? found->GetComponent<eng::Text>() : nullptr;
    }
    eng::Button* Button(const std::string& name) const {
        eng::GameObject* found = Object(name);
        return found != nullptr ? found->GetComponent<eng::Button>() : nullptr;
    }

private:
    eng::Scene& mScene;
};

// A name that matches nothing puts null in its field without any message, so an object renamed
// where it is built must be renamed here as well.
void Wire(game::CompleteMissions& m, eng::GameObject& marker, const Lookup& find) {
    m.BlowBomb = find.Button("BlowBomb");
    m.GameText = find.Label("GameText");
    m.CarMissionsText = find.Label("CarMissionsText");
    m.TimeLeftText = find.Label("TimeLeftText");
    m.Arrow = find.Object("Arrow");
    // The buy and save zones of the five buildings: off while a mission runs, so that no dialog opens.
    m.Buildings = find.Object("BuyBuildings");
    m.MissionPoint = &marker.GetTransform();
    m.FinishPoint = find.InGroup("Mission 1", "FinishPoint");
    m.GunStoreEnter = find.At("GunStoreEnter");
    m.TargetPointred = find.At("TargetPointred");
    m.Target1 = find.At("Target1");
    m.Buggy = find.At("Buggy");
    m.Mission4FinishPoint = find.InGroup("Mission 9", "FinishPoint");
    m.Mission5Satchel = find.At("Mission5Satchel");
    m.Mission5Car = find.At("Mission5Car");
    m.Mission5PickUpPoint = find.Object("Mission5PickUpPoint");
    m.Mission5Bomb = find.Object("Mission5Bomb");
    m.Mission5Fire = find.Object("Mission5Fire");
    m.CarBlownMaterial = CarKit::BurntMaterial();
    m.House = find.At("House 2");
    m.Mission7FinishPoint = find.InGroup("Mission 7", "FinishPoint");
    m.Mission7PickUpPoint = find.Object("Mission7PickUpPoint");
    m.GarageEnter = find.At("GarageEnter");
    m.GarageExit = find.At("GarageExit");
    m.BuyCar1 = find.At("BuyCar1");
    m.BuyCar2 = find.At("BuyCar2");
    m.BuyCar3 = find.At("BuyCar3");
    // The first child of "OwnedCars" becomes the mission's car, so the order in that group
    // matters. The count is checked before the child is taken; with an empty or missing group the
    // field keeps its default.
    if (eng::Transform* owned = find.At("OwnedCars"); owned != nullptr && owned->ChildCount() > 0) {
        m.Mission7Car = owned->GetChild(0);
    }
    m.Mission8Stunt = find.At("Mission8Stunt");
    m.Mission8Pointred = find.Object("Mission8Pointred");
    m.Mission10 = find.Object("Mission10");
    m.Helicopter = find.At("Helicopter");
    m.Mission10PickupPoint1 = find.Object("PickUpPoint1");
    m.Mission10PickUpPoint2 = find.Object("PickUpPoint2");
    m.Mission10PickUpPoint3 = find.Object("PickUpPoint3");
    m.Mission10FinishPoint = find.Object("Mission10FinishPoint");
    m.Camera = find.At("Camera1");
    m.ShowArrow = false;
    m.MissionInts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

} // namespace

eng::GameObject* MissionMarker::Build(eng::Scene& scene, eng::Transform* parent, const Vector3& ground) {
    // Comes first because the column, trigger and arrow hang on it and the column borrows its
    // material.
    eng::GameObject* marker = PlaceKit::RedMarker(scene, parent, "MissionPoint", ground);
    eng::GameObject* column = scene.CreateGameObject("MissionColumn", &marker->GetTransform());
    // Half the column's height of 2.4, so that a mesh centred on its origin stands with its foot
    // at the marker.
    column->GetTransform().SetLocalPosition(Vector3(0.0f, 1.2f, 0.0f));
    column->AddComponent<eng::MeshFilter>(
        ModelCache::MeshFor("MissionColumn", [] { return eng::PrimitiveMesh::Cylinder(0.9f, 2.4f, 16); }));
    // The same material object as the marker's ring: recolouring one recolours both.
    column->AddComponent<eng::MeshRenderer>(marker->GetComponent<eng::MeshRenderer>()->GetSharedMaterial())
        ->SetCastShadows(false);
    auto* capsule = marker->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(1.2f);
    capsule->SetHeight(3.0f);
    // With height 3 and centre 1.5 the capsule reaches from the marker's origin to 3 above it. Its
    // radius of 1.2 exceeds the column's 0.9, so the player sets it off just before reaching the
    // visible column.
    capsule->SetCenter(Vector3(0.0f, 1.5f, 0.0f));
    capsule->SetIsTrigger(true);
    // Must exist before Wire runs, which looks it up by name. At 3.5 it hangs 1.1 above the
    // column's top.
    scene.CreateGameObject("Arrow", &marker->GetTransform())
        ->GetTransform()
        .SetLocalPosition(Vector3(0.0f, 3.5f, 0.0f));
    Wire(*marker->AddComponent<game::CompleteMissions>(), *marker, Lookup(scene));
    return marker;
}

} // namespace world
