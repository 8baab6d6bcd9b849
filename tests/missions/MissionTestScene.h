// A small mission scene: the marker, the message labels, the bomb button and every goal object.
#pragma once

#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Store.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/CompleteMissions.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace test {

/// A store in a fresh temporary file for as long as the object lives.
class FreshStore {
public:
    FreshStore() {
        // A writable array is required, because mkstemp replaces the six X characters with the
        // name it picked.
        char pattern[] = "/tmp/missions-store-XXXXXX";
        const int fd = mkstemp(pattern);
        // Just the new, unique name is wanted. The descriptor is closed and the store opens the
        // file again by its path.
        close(fd);
        mPath = pattern;
        eng::Store::Instance().Open(mPath);
    }
    // Closes the store before deleting, so no file is removed while it is still in use. The two
    // side files may not exist, and remove simply returns false for a missing file.
    ~FreshStore() {
        eng::Store::Instance().Close();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(mPath + suffix);
        }
    }
    // A copy would close the shared store and delete the same file a second time.
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;

private:
    std::string mPath;
};

/// The objects of one mission scene, as the tests reach them.
struct MissionScene {
    // These are plain pointers to objects that the scene owns. They must be filled again by
    // BuildMissionScene when a test rebuilds its world.
    game::CompleteMissions* missions = nullptr;
    game::CameraScript* map = nullptr;
    eng::GameObject* marker = nullptr;
    eng::GameObject* mapIcon = nullptr;
    eng::GameObject* player = nullptr;
    eng::GameObject* car = nullptr;

    eng::MeshRenderer* MarkerRenderer() const { return marker->GetComponent<eng::MeshRenderer>(); }
    eng::CapsuleCollider* MarkerCollider() const { return marker->GetComponent<eng::CapsuleCollider>(); }
    // Dereferences without a check, relying on Body having given the player a box collider;
    // CarCollider relies on the same.
    eng::Collider& PlayerCollider() const { return *player->GetComponent<eng::Collider>(); }
    eng::Collider& CarCollider() const { return *car->GetComponent<eng::Collider>(); }
    // Returns the label's text even while the label is switched off, so a test that cares about
    // visibility must ask MessageShown too.
    const std::string& Message() const { return missions->GameText->GetText(); }
    bool MessageShown() const { return missions->GameText->Enabled(); }
};

// Creates an object under the given parent, or at the top of the scene when the parent is null,
// and then applies its active state.
inline eng::GameObject& Node(eng::Scene& scene, eng::Transform* parent, const std::string& name,
                             bool active = true) {
    eng::GameObject& object = *scene.CreateGameObject(name, parent);
    object.SetActive(active);
    return object;
}

// Makes a top-level visitor for trigger handlers: a tag to be recognised by and a box collider to
// be passed in.
inline eng::GameObject& Body(eng::Scene& scene, const std::string& name, const std::string& tag) {
    eng::GameObject& object = *scene.CreateGameObject(name);
    object.SetTag(tag);
    object.AddComponent<eng::BoxCollider>();
    return object;
}

/// Builds the marker with `CompleteMissions` playing `kinds`, guided by the arrow when `arrow` is true and
/// by a (dormant) minimap otherwise. The guidance goals are plain objects named after their fields.
inline MissionScene BuildMissionScene(eng::Scene& scene, std::vector<int> kinds, bool arrow) {
    MissionScene out;
    eng::GameObject& canvas = Node(scene, nullptr, "Canvas");
    canvas.AddComponent<eng::Canvas>()->SetReferenceResolution({1280, 720});
    const auto label = [&](const char* name) {
        eng::GameObject& object = Node(scene, &canvas.GetTransform(), name);
        object.AddComponent<eng::RectTransform>();
        auto* text = object.AddComponent<eng::Text>();
        // Labels start hidden, so one that is shown later was switched on by the game code.
        text->SetEnabled(false);
        return text;
    };
    eng::GameObject& bomb = Node(scene, &canvas.GetTransform(), "BlowBomb");
    bomb.AddComponent<eng::RectTransform>();
    bomb.AddComponent<eng::RawImage>()->SetEnabled(false);

    eng::GameObject& root = Node(scene, nullptr, "Missions");
    const auto node = [&](const char* name, bool active) {
        return &Node(scene, &root.GetTransform(), name, active);
    };
    // No field is assigned from these three here, yet the tests reach Mission1Car and
    // Mission6Pointred through the component, so it has to find those by name. Renaming them
    // breaks that lookup.
    node("Mission1Car", true);
    node("Mission6Pointred", true);
    node("Mission7Box", true);
    eng::GameObject& seven = *node("Mission 7", true);

    out.marker = node("MissionPoint", true);
    out.marker->AddComponent<eng::MeshRenderer>(std::make_shared<eng::Material>());
    out.marker->AddComponent<eng::CapsuleCollider>()->SetIsTrigger(true);
    // The component is added first and its fields are filled afterwards, so they are complete by
    // the first step but not while the component is being added.
    auto* m = out.marker->AddComponent<game::CompleteMissions>();
    out.missions = m;
    m->BlowBomb = bomb.AddComponent<eng::Button>();
    m->GameText = label("GameText");
    m->CarMissionsText = label("CarMissionsText");
    m->TimeLeftText = label("TimeLeftText");
    m->Arrow = node("Arrow", true);
    m->Buildings = node("Buildings", true);
    m->MissionPoint = &out.marker->GetTransform();
    // Goals that a mission has to reveal, such as this one, start inactive so that a test can see
    // them being switched on.
    m->FinishPoint = &node("FinishPoint", false)->GetTransform();
    m->GunStoreEnter = &node("GunStoreEnter", true)->GetTransform();
    m->TargetPointred = &node("TargetPointred", true)->GetTransform();
    m->Target1 = &node("Target1", true)->GetTransform();
    m->Buggy = &node("Buggy", true)->GetTransform();
    m->Mission4FinishPoint = &node("Mission4FinishPoint", false)->GetTransform();
    m->Mission5Satchel = &node("Mission5Satchel", false)->GetTransform();
    // The car to be blown up has two painted parts: "Car" carries a renderer itself, while
    // "CarDoor" is an empty parent of a painted panel. Each part gets its own material, so the
    // swap to the burnt one can be seen on both.
    eng::GameObject& target = *node("Mission5Car", false);
    m->Mission5Car = &target.GetTransform();
    Node(scene, &target.GetTransform(), "Car")
        .AddComponent<eng::MeshRenderer>(std::make_shared<eng::Material>());
    eng::GameObject& door = Node(scene, &target.GetTransform(), "CarDoor");
    Node(scene, &door.GetTransform(), "Panel")
        .AddComponent<eng::MeshRenderer>(std::make_shared<eng::Material>());
    m->Mission5PickUpPoint = node("Mission5PickUpPoint", false);
    m->Mission5Bomb = node("Mission5Bomb", false);
    m->Mission5Fire = node("Mission5Fire", false);
    m->CarBlownMaterial = std::make_shared<eng::Material>("Burnt");
    m->House = &node("House", true)->GetTransform();
    m->Mission7FinishPoint = &Node(scene, &seven.GetTransform(), "Mission7FinishPoint", false).GetTransform();
    m->Mission7PickUpPoint = &Node(scene, &seven.GetTransform(), "Mission7PickUpPoint", false);
    m->GarageEnter = &node("GarageEnter", true)->GetTransform();
    m->GarageExit = &node("GarageExit", true)->GetTransform();
    m->BuyCar1 = &node("BuyCar1", true)->GetTransform();
    m->BuyCar2 = &node("BuyCar2", true)->GetTransform();
    m->BuyCar3 = &node("BuyCar3", true)->GetTransform();
    m->Mission7Car = &node("Mission7Car", true)->GetTransform();
    m->Mission8Stunt = &node("Mission8Stunt", true)->GetTransform();
    m->Mission8Pointred = node("Mission8Pointred", false);
    eng::GameObject& packages = *node("Mission10", true);
    m->Mission10 = &packages;
    // The package points are active from the start, so a test that finds one inactive knows the
    // game hid it.
    const auto package = [&](const char* name) { return &Node(scene, &packages.GetTransform(), name); };
    // The field names differ in spelling, Pickup for the first and PickUp for the other two, while
    // the object names are uniform.
    m->Mission10PickupPoint1 = package("PickUpPoint1");
    m->Mission10PickUpPoint2 = package("PickUpPoint2");
    m->Mission10PickUpPoint3 = package("PickUpPoint3");
    m->Mission10FinishPoint = package("Mission10FinishPoint");
    m->Helicopter = &node("Helicopter", true)->GetTransform();
    m->ShowArrow = arrow;
    // The list is moved into the component, so kinds must not be read after this.
    m->MissionInts = std::move(kinds);

    eng::GameObject& camera = *node("MapCamera", true);
    m->Camera = &camera.GetTransform();
    out.map = camera.AddComponent<game::CameraScript>();
    // The map script does not update itself here; it serves as a place where the mission's chosen
    // goal can be read.
    out.map->SetEnabled(false);
    out.mapIcon = node("MissionIcon", true);
    out.mapIcon->AddComponent<eng::MeshRenderer>(std::make_shared<eng::Material>());
    // One empty slot has to exist, because the tests read index 0. The icon in Textures sits at
    // the same index.
    out.map->Transforms = {nullptr};
    out.map->Textures = {&out.mapIcon->GetTransform()};

    out.player = &Body(scene, "Player", "Player");
    // This car shares its name with the child of Mission5Car. The two stay apart because the tests
    // look for the child from its own parent.
    out.car = &Body(scene, "Car", "PlayerCar");
    return out;
}

} // namespace test
