// Every object the game finds by name in the city, with the tag, layer and trigger it must have.
#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"
#include "world/GameLayers.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace world {
namespace {

// A Zone must also carry a trigger collider; an Object needs only to exist, plus whatever tag or
// layer its entry gives.
enum class Kind { Object, Zone };

// One row of the table. The defaults mean "not checked": a row such as {"Arrow"} asks only that
// the object exists, while the "Buggy" row also fixes its tag and layer.
struct Expected {
    const char* name;
    Kind kind = Kind::Object;
    const char* tag = nullptr;
    // Negative because 0 is a layer that a row could ask for; the test compares layers only when
    // this is 0 or more.
    int layer = -1;
};

// Each row is checked by itself, so the order has no effect. "Car5" has to stay in the list,
// because the end of the first test uses that object without a null check of its own.
const std::vector<Expected> cNames = {
    {"House 1", Kind::Zone},
    {"House 2", Kind::Zone},
    {"House 3", Kind::Zone},
    {"House 4", Kind::Zone},
    {"House 5", Kind::Zone},
    {"BuyCar1", Kind::Zone},
    {"BuyCar2", Kind::Zone},
    {"BuyCar3", Kind::Zone},
    {"GarageEnter", Kind::Zone},
    {"GarageExit", Kind::Zone},
    {"BuyWeapon1", Kind::Zone},
    {"BuyWeapon2", Kind::Zone},
    {"BuyWeapon3", Kind::Zone},
    {"GunStoreEnter", Kind::Zone},
    {"GunStoreExit", Kind::Zone},
    {"TargetEnter", Kind::Zone},
    {"DangerZone", Kind::Zone},
    {"BombZone", Kind::Zone},
    {"StuntsEnter", Kind::Zone},
    {"Stunt", Kind::Zone},
    {"+100", Kind::Zone},
    {"+200", Kind::Zone},
    {"+300", Kind::Zone},
    {"HelicopterArea", Kind::Zone},
    {"HelicopterMax", Kind::Zone},
    {"MissionPoint", Kind::Zone},
    {"FinishPoint", Kind::Zone},
    {"Mission6Pointred", Kind::Zone},
    {"Mission7PickUpPoint", Kind::Zone},
    {"Mission5PickUpPoint", Kind::Zone},
    {"PickUpPoint1", Kind::Zone},
    {"PickUpPoint2", Kind::Zone},
    {"PickUpPoint3", Kind::Zone},
    {"Mission10FinishPoint", Kind::Zone},
    {"Mission1Car", Kind::Object, "MissionCar", GameLayers::Cars},
    {"Mission7Box"},
    {"Mission 7"},
    {"Mission10"},
    {"Mission8Box1"},
    {"Mission8Box2"},
    {"Mission8Box3"},
    {"Mission5Satchel"},
    {"Mission5Car"},
    {"Mission5Bomb"},
    {"Mission5Fire"},
    {"Mission8Stunt"},
    {"Mission8Pointred"},
    {"Arrow"},
    {"BuyBuildings"},
    {"Buggy", Kind::Object, "MissionCar", GameLayers::Cars},
    {"Target1"},
    {"Target2"},
    {"Target3"},
    {"Target100", Kind::Object, "Target"},
    {"Target50", Kind::Object, "Target"},
    {"Target10", Kind::Object, "Target"},
    {"TargetPointred"},
    {"GunStore"},
    {"GunStoreCube"},
    {"GunStoreWeapons"},
    {"GunStoreEnterPosition"},
    {"GunStoreExitPosition"},
    {"GarageEnterPosition"},
    {"GarageExitPosition"},
    {"BuyCar1Pointred"},
    {"BuyCar2Pointred"},
    {"BuyCar3Pointred"},
    {"House1StartPosition"},
    {"House2StartPosition"},
    {"House3StartPosition"},
    {"House4StartPosition"},
    {"House5StartPosition"},
    {"Cars", Kind::Object, nullptr, GameLayers::Cars},
    {"CarSpawnScript"},
    {"Car1"},
    {"Car2"},
    {"Car3"},
    {"Car4"},
    {"Car5"},
    {"Car6"},
    {"Car7"},
    {"AI"},
    {"Tank"},
    {"Barrel"},
    {"RotationPoint"},
    {"AICar"},
    {"RotationCube"},
    {"RaceCourse"},
};

// Asks for the base type, so the shape of the collider does not matter. One trigger is enough,
// even beside solid colliders, and an object with no colliders gives false.
bool HasTrigger(const eng::GameObject& object) {
    for (const eng::Collider* collider : object.GetComponents<eng::Collider>()) {
        if (collider->IsTrigger()) {
            return true;
        }
    }
    return false;
}

TEST(CityPlacesTest, EveryPlaceTheGameLooksUpIsInTheCityWithItsTagLayerAndTrigger) {
    test::TestWorld world;
    SceneCatalog::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
    // Taken after the load, so that the lookups below run on the city.
    const eng::Scene& scene = world.GetScene();
    for (const Expected& e : cNames) {
        SCOPED_TRACE(e.name);
        // Inactive objects count as present, since some places start switched off; "Car5" is
        // checked to be inactive below.
        const eng::GameObject* object = scene.FindIncludingInactive(e.name);
        // A missing object ends the test here, because the checks below dereference it. The trace
        // above puts its name in the failure.
        ASSERT_NE(object, nullptr);
        if (e.kind == Kind::Zone) {
            EXPECT_TRUE(HasTrigger(*object));
        }
        if (e.tag != nullptr) {
            EXPECT_EQ(object->Tag(), e.tag);
        }
        if (e.layer >= 0) {
            EXPECT_EQ(object->Layer(), e.layer);
        }
    }
    // The police car is the fifth template; each template holds one car.
    const eng::GameObject* police = scene.FindIncludingInactive("Car5");
    ASSERT_EQ(police->GetTransform().ChildCount(), 1);
    EXPECT_EQ(police->GetTransform().GetChild(0)->GetGameObject().Name(), "Car");
    EXPECT_FALSE(police->ActiveSelf());
}

// The map script keeps two parallel lists: Transforms[i] is a place and Textures[i] is the icon
// that stands over it. The test first fixes the list sizes, then checks each pair, and last ties
// the entries to the named objects.
TEST(CityPlacesTest, MapIconsStandOverTheirPlacesAndOnlyTheMapCameraDrawsThem) {
    test::TestWorld world;
    SceneCatalog::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
    const eng::Scene& scene = world.GetScene();
    const auto* map = scene.FindIncludingInactive("Camera1")->GetComponent<game::CameraScript>();
    // Six entries: the mission point at index 0 and the five houses at 1 to 5.
    ASSERT_EQ(map->Transforms.size(), 6u);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(map->Textures.size(), map->Transforms.size());
    EXPECT_EQ(map->Transforms[0].Get(), &scene.FindIncludingInactive("MissionPoint")->GetTransform());
    // In a culling mask bit n stands for layer n, so a camera draws an object when the bit of the
    // object's layer is set.
    const unsigned mainMask =
        scene.FindIncludingInactive("Main Camera")->GetComponent<eng::Camera>()->CullingMask();
    const unsigned mapMask =
        scene.FindIncludingInactive("Camera1")->GetComponent<eng::Camera>()->CullingMask();
    for (size_t i = 0; i < map->Textures.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::GameObject& icon = map->Textures[i]->GetGameObject();
        EXPECT_EQ(icon.Layer(), GameLayers::MapIcons);
        EXPECT_NE(icon.GetComponent<eng::MeshRenderer>(), nullptr);
        // The icon's layer is shifted into its bit, as layer 9 would give 512. It has to be clear
        // for the main camera and set for the map camera, or icons would show up in the normal
        // view or be lacking on the map.
        EXPECT_EQ(mainMask & (1u << icon.Layer()), 0u);
        EXPECT_NE(mapMask & (1u << icon.Layer()), 0u);
        const eng::Vector3 place = map->Transforms[i]->Position();
        const eng::Vector3 at = map->Textures[i]->Position();
        // Only x and z are compared, which leaves the icon free to float at another height than
        // its place.
        EXPECT_FLOAT_EQ(at.x, place.x);
        EXPECT_FLOAT_EQ(at.z, place.z);
    }
    // The house number doubles as the list index because the mission point takes slot 0.
    for (int house = 1; house <= 5; ++house) {
        EXPECT_EQ(map->Transforms[static_cast<size_t>(house)].Get(),
                  &scene.FindIncludingInactive("House " + std::to_string(house))->GetTransform());
    }
}

} // namespace
} // namespace world
