// The minimap: icons on the map and at its rim, the map's turn and the on-demand rendering.
#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/GameValues.h"
#include "missions/CompleteMissions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace game {
namespace {

using eng::Vector3;

// The tests build a small minimap scene and check where icons land, which of them are drawn, how
// the map turns and how often it renders on demand. Places and icons are paired by index: entry i
// of Transforms is the place that entry i of Textures marks. The saved building comes from a store
// in a temporary file, so SetUp opens that store before Build starts the scene, and a test that
// wants a certain building writes it before calling Build. Moving the player and stepping the
// world then makes the map recompute its icons.
class CameraScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        // mkstemp writes the unique name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/map-store-XXXXXX";
        // mkstemp also creates the file and returns an open descriptor. Only the name is needed,
        // so the descriptor is closed at once to avoid a leak.
        close(mkstemp(pattern));
        storePath = pattern;
        eng::Store::Instance().Open(storePath);
    }
    void TearDown() override {
        // The store is closed before its files are deleted. The -wal and -shm names are the side
        // files SQLite keeps in write-ahead mode; removing one that doesn't exist is not an error.
        eng::Store::Instance().Close();
        std::filesystem::remove(storePath);
        std::filesystem::remove(storePath + "-wal");
        std::filesystem::remove(storePath + "-shm");
    }

    /// Places 0..5 at these positions; the player at the origin, the map camera 60 above.
    void Build(const std::vector<Vector3>& places) {
        world.Build([&](eng::Scene& scene) {
            player = scene.CreateGameObject("Player");
            eng::GameObject& main = *scene.CreateGameObject("Main Camera");
            main.SetTag("MainCamera");
            main.AddComponent<eng::Camera>();
            // The view's heading of 120 is what the turning test's expected map angle is derived
            // from.
            main.GetTransform().SetRotation(eng::Quaternion::Euler(0, 120, 0));
            eng::GameObject& picture = *scene.CreateGameObject("CameraTextures");
            picture.AddComponent<eng::RectTransform>();
            eng::GameObject& arrow = *scene.CreateGameObject("CameraArrow", &picture.GetTransform());
            arrow.AddComponent<eng::RectTransform>();
            eng::GameObject& camera = *scene.CreateGameObject("Camera1");
            camera.GetTransform().SetPosition(Vector3(0, 60, 0));
            camera.AddComponent<eng::Camera>();
            map = camera.AddComponent<CameraScript>();
            for (size_t i = 0; i < places.size(); ++i) {
                eng::GameObject& place = *scene.CreateGameObject("Place" + std::to_string(i));
                place.GetTransform().SetPosition(places[i]);
                eng::GameObject& icon = *scene.CreateGameObject("Icon" + std::to_string(i));
                // Icons start 30 up while the places lie at height 0, so the checks can tell that
                // an icon keeps its own height when it is moved.
                icon.GetTransform().SetPosition(Vector3(0, 30, 0));
                icon.AddComponent<eng::MeshRenderer>();
                map->Transforms.emplace_back(&place.GetTransform());
                map->Textures.emplace_back(&icon.GetTransform());
            }
        });
        world.Step(2);
    }

    // Reads the renderer's enabled flag, which is how an icon is hidden here; its game object
    // isn't consulted.
    bool Shown(int i) const {
        return map->Textures[static_cast<size_t>(i)]
            ->GetGameObject()
            .GetComponent<eng::MeshRenderer>()
            ->Enabled();
    }
    Vector3 IconAt(int i) const { return map->Textures[static_cast<size_t>(i)]->Position(); }

    std::string storePath;
    test::TestWorld world;
    eng::GameObject* player = nullptr;
    CameraScript* map = nullptr;
};

TEST_F(CameraScriptTest, TheSavedBuildingStaysShownOnTheMapOrAtItsRim) {
    // This has to come before Build, because the map picks up the saved number as the scene
    // starts.
    eng::Store::Instance().SetInt("BuildingInt", 4);
    // 0 mission marker far north, 1 near, 2 far, 3 exactly at the rim, 4 the saved building far east, 5 near.
    Build({{0, 0, 200}, {10, 0, 10}, {-300, 0, 0}, {45, 0, 0}, {120, 0, 0}, {0, 0, -20}});
    EXPECT_EQ(CameraScript::BuildingInt, 4);
    EXPECT_EQ(map->TotalTextures, 6);
    EXPECT_TRUE(Shown(4));
    EXPECT_EQ(IconAt(4), Vector3(45, 30, 0))
        << "45 units from the player toward the place, at its own height";
    EXPECT_EQ(IconAt(0), Vector3(0, 30, 45)) << "the mission marker also sits at the rim";
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(Shown(3)) << "exactly 45 units away counts as off the map";
    EXPECT_EQ(IconAt(1), Vector3(10, 30, 10)) << "near places carry their icon";
    EXPECT_FALSE(Shown(1)) << "only the saved building's icon is shown outside missions";

    // The player now stands 20 units from place 4, inside the rim of 45, so the icon moves from
    // the rim to the place itself.
    player->GetTransform().SetPosition(Vector3(100, 0, 0));
    world.Step(5);
    EXPECT_EQ(IconAt(4), Vector3(120, 30, 0));
    EXPECT_TRUE(Shown(4));

    CompleteMissions::MissionsCompleting = true;
    // Icon 5 was hidden before the mission, so it is switched on by hand; otherwise the check
    // below would pass without the map hiding anything.
    map->Textures[5]->GetGameObject().GetComponent<eng::MeshRenderer>()->SetEnabled(true);
    // Back at the origin, place 4 is off the map again and the marker's place is 200 units north,
    // so its icon belongs at the rim.
    player->GetTransform().SetPosition(Vector3(0, 0, 0));
    world.Step(5);
    EXPECT_FALSE(Shown(5)) << "during a mission every icon but the marker is hidden";
    map->ResetTextures();
    world.Step(5);
    EXPECT_FALSE(Shown(4)) << "a hidden saved-building icon stays hidden while the mission runs";
    EXPECT_EQ(IconAt(0), Vector3(0, 30, 45)) << "the marker keeps following the rim rule";
}

TEST_F(CameraScriptTest, AFirstRunMarksBuildingTwoAndTheMapTurnsWithTheView) {
    // The store is new and holds no building number. The map falls back to 2 and writes it back,
    // and three places are given so that index 2 exists.
    Build({{0, 0, 200}, {0, 0, 300}, {300, 0, 0}});
    EXPECT_EQ(CameraScript::BuildingInt, 2);
    EXPECT_EQ(eng::Store::Instance().GetInt("BuildingInt"), 2);
    player->GetTransform().SetPosition(Vector3(7, 3, -9));
    player->GetTransform().SetRotation(eng::Quaternion::Euler(0, 30, 0));
    world.Step();
    // The map camera follows x and z only: it stays at height 60 although the player is at 3.
    EXPECT_EQ(map->GetGameObject().GetTransform().Position(), Vector3(7, 60, -9));
    EXPECT_NEAR(map->CameraTexture->RotationZ(), 30.0f, 1e-3) << "view heading 120 minus 90";
    EXPECT_NEAR(map->Arrow->RotationZ(), -30.0f, 1e-3);
}

TEST_F(CameraScriptTest, OnDemandRenderingRunsTenTimesASecond) {
    Build({{0, 0, 200}});
    // An argument of 1 turns the camera component off and sets Render, so pictures are made by the
    // timer; 0 at the end of the test reverses both.
    map->RenderCamera(1);
    EXPECT_TRUE(map->Render);
    EXPECT_FALSE(map->Camera->Enabled());
    int renders = 0;
    float last = map->RenderTimer;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        // The timer is taken to run down and jump up again at each render, so a rise between two
        // frames counts as one. Sixty frames make one second, and 8 to 10 rises are accepted.
        if (map->RenderTimer > last) {
            ++renders;
        }
        last = map->RenderTimer;
    }
    EXPECT_NEAR(renders, 9, 1);
    map->RenderCamera(0);
    EXPECT_FALSE(map->Render);
    EXPECT_TRUE(map->Camera->Enabled());
}

} // namespace
} // namespace game
