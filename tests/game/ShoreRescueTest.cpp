// The player on foot is kept on the land: wherever he turns up in the sea or off the map, he is put back
// on the shore nearest to him; in a vehicle or hidden, he is left alone.
#include "game/ShoreRescue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

struct Case {
    const char* what;
    Vector3 at;
    bool inCar = false;
    bool hidden = false;
    /// Where he must be a moment later (x and z), or where he was when left alone.
    Vector3 after;
    /// The vehicle he rides in has a body of its own (a car or the helicopter, not a bare object).
    bool vehicleBody = false;
};

TEST(ShoreRescueTest, APlayerInTheSeaOrOffTheMapIsPutBackOnTheNearestShore) {
    GameValues::RegisterAll();
    const Case cases[] = {
        {"on the land", {10.0f, 0.0f, 20.0f}, false, false, {10.0f, 0.0f, 20.0f}},
        {"in the sea to the west", {-70.0f, -6.0f, 12.0f}, false, false, {-47.0f, 0.0f, 12.0f}},
        {"in the sea off a corner", {80.0f, -6.0f, -90.0f}, false, false, {47.0f, 0.0f, -47.0f}},
        {"falling past the map's edge", {-400.0f, -900.0f, 5.0f}, false, false, {-47.0f, 0.0f, 5.0f}},
        {"sunk below the sea inside the wall", {5.0f, -3.0f, 5.0f}, false, false, {5.0f, 0.0f, 5.0f}},
        {"riding a bare object out at sea", {-70.0f, -6.0f, 12.0f}, true, false, {-70.0f, -6.0f, 12.0f}},
        {"flying past the wall's line", {-52.0f, 30.0f, 12.0f}, true, false, {-45.0f, 30.0f, 12.0f}, true},
        {"driving off a corner", {53.0f, 0.0f, -58.0f}, true, false, {45.0f, 0.0f, -45.0f}, true},
        {"hidden while driving", {-70.0f, -6.0f, 12.0f}, false, true, {-70.0f, -6.0f, 12.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld world;
        eng::GameObject* player = nullptr;
        world.Build([&](eng::Scene& scene) {
            eng::GameObject& land = *scene.CreateGameObject("Land");
            land.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
            land.AddComponent<eng::BoxCollider>()->SetSize(Vector3(110, 1, 110));
            eng::GameObject& car = *scene.CreateGameObject("Car");
            car.GetTransform().SetPosition(c.at);
            if (c.vehicleBody) {
                auto* body = car.AddComponent<eng::Rigidbody>();
                body->SetUseGravity(false);
                body->SetVelocity(Vector3(-8.0f, 0.0f, 0.0f));
            }
            player = scene.CreateGameObject("Player");
            player->GetTransform().SetPosition(c.at);
            auto* capsule = player->AddComponent<eng::CapsuleCollider>();
            capsule->SetCenter(Vector3(0, 0.9f, 0));
            auto* body = player->AddComponent<eng::Rigidbody>();
            body->SetFreezeRotation(true);
            body->SetIsKinematic(c.inCar || c.hidden);
            if (c.inCar) {
                player->GetTransform().SetParent(&car.GetTransform(), true);
            }
            player->SetActive(!c.hidden);
            auto* rescue = scene.CreateGameObject("SeaWall")->AddComponent<ShoreRescue>();
            rescue->MinX = -50.0f;
            rescue->MaxX = 50.0f;
            rescue->MinZ = -50.0f;
            rescue->MaxZ = 50.0f;
            rescue->SeaLevel = -1.2f;
        });
        world.Step(2);
        const Vector3 now = player->GetTransform().Position();
        EXPECT_NEAR(now.x, c.after.x, 0.05f);
        EXPECT_NEAR(now.z, c.after.z, 0.05f);
        EXPECT_NEAR(now.y, c.after.y, 0.15f) << "standing on the ground there, or riding at that height";
        if (!c.inCar && !c.hidden) {
            EXPECT_LT(player->GetComponent<eng::Rigidbody>()->Velocity().Magnitude(), 0.5f);
        }
    }
}

} // namespace
} // namespace game
