// Missiles, bullets and explosions: what they damage, what they knock over and what they leave behind.
#include "combat/Bullet.h"
#include "combat/Explosion.h"
#include "combat/GunFire.h"
#include "combat/MissileScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarScript.h"
#include "traffic/CharacterAnimation.h"
#include "vehicles/HelicopterControls.h"
#include "world/GameLayers.h"
#include "world/models/CarModel.h"
#include "world/models/HelicopterModel.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

/// A missile as the helicopter fires it: a light body without gravity, a small solid nose and a wider
/// trigger that does the damage.
eng::PrefabRef MissileTemplate(const std::string& name, eng::PrefabRef explosion) {
    // The factory runs on each Instantiate, after this function has returned, so it captures the
    // name and the explosion reference by value. A capture by reference would dangle by the time
    // the helicopter fires.
    return std::make_shared<eng::Prefab>(name, [name, explosion](eng::Scene& scene) {
        eng::GameObject* missile = scene.CreateGameObject(name);
        auto* body = missile->AddComponent<eng::Rigidbody>();
        body->SetMass(0.05f);
        body->SetUseGravity(false);
        // Continuous detection sweeps the body between physics steps. With a nose of radius 0.15,
        // a fast missile could otherwise jump over a thin collider without touching it.
        body->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
        missile->AddComponent<eng::SphereCollider>()->SetRadius(0.15f);
        // The trigger sits on a child object and moves with the missile. Its radius of 1.5 is ten
        // times that of the nose, so it reaches objects that the solid sphere flies past.
        eng::GameObject* blast = scene.CreateGameObject("Blast", &missile->GetTransform());
        auto* trigger = blast->AddComponent<eng::SphereCollider>();
        trigger->SetRadius(1.5f);
        trigger->SetIsTrigger(true);
        missile->AddComponent<MissileScript>()->Explosion = explosion;
        return missile;
    });
}

class ProjectilesTest : public ::testing::Test {
protected:
    // Values and layers are registered before a test builds its scene, because the damage table
    // reads layer numbers such as GameLayers::AIVehicle. The explosion prefab carries only the
    // Explosion component; its instances are counted under the name "Explosion(Clone)".
    void SetUp() override {
        GameValues::RegisterAll();
        world::GameLayers::Define();
        explosion = std::make_shared<eng::Prefab>("Explosion", [](eng::Scene& scene) {
            eng::GameObject* blast = scene.CreateGameObject("Explosion");
            blast->AddComponent<Explosion>();
            return blast;
        });
    }

    // The name must match exactly, so instances are counted with their "(Clone)" suffix. Objects
    // already marked for destruction are skipped, because they can still be listed in the scene
    // although the game has finished with them.
    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& object : world.GetScene().Objects()) {
            count += object->Name() == name && !object->DestroyRequested() ? 1 : 0;
        }
        return count;
    }

    // The box is 1 unit high and centred at y = -0.5, so its upper face lies at y = 0 and heights
    // in the tests can be read as heights above the road.
    static eng::GameObject* Ground(eng::Scene& scene) {
        eng::GameObject* ground = scene.CreateGameObject("Road");
        ground->GetTransform().SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<eng::BoxCollider>()->SetSize(Vector3(400, 1, 400));
        return ground;
    }

    test::TestWorld world;
    eng::PrefabRef explosion;
};

/// The helicopter hovering 12 units up, aiming at a point on the ground 20 units ahead.
class HelicopterStrikeTest : public ProjectilesTest {
protected:
    // Builds the whole strike in one scene, fires once and lets 2 seconds pass, so a test only
    // adds its target and checks the outcome. The target callback runs last within the same Build,
    // so its objects are there from the first step.
    void BuildStrike(const std::function<void(eng::Scene&)>& target) {
        world.Build([&](eng::Scene& scene) {
            Ground(scene);
            world::HelicopterParts parts = world::HelicopterModel::Build(scene);
            parts.root->GetTransform().SetPosition(Vector3(0, 12, 0));
            // A kinematic body ignores gravity and forces, which keeps the helicopter at y = 12
            // while the missiles fly.
            parts.body->SetIsKinematic(true);
            heli = parts.root->AddComponent<HelicopterControls>();
            heli->MissileR = MissileTemplate("Missile R", explosion);
            heli->MissileL = MissileTemplate("Missile L", explosion);
            heli->MissileRLocation = parts.missileRight;
            heli->MissileLLocation = parts.missileLeft;
            aim = scene.CreateGameObject("HelicopterAimTarget");
            aim->GetTransform().SetPosition(Vector3(0, 0.5f, 20));
            heli->HelicopterAimTarget = &aim->GetTransform();
            target(scene);
        });
        // The scene gets one step before the click, so the helicopter has been through a frame
        // when it is told to fire.
        world.Step();
        heli->OnHelicopterFireClick();
        world.StepSeconds(2);
    }

    // Both pointers are filled in by BuildStrike and point to objects that belong to the scene, so
    // they are null before that call and must not be used once the scene is gone.
    HelicopterControls* heli = nullptr;
    eng::GameObject* aim = nullptr;
};

TEST_F(HelicopterStrikeTest, APairOfMissilesWrecksACarAndExplodesOnce) {
    CarScript* car = nullptr;
    BuildStrike([&](eng::Scene& scene) {
        world::CarParts parts = world::CarModel::Build(scene, world::CarStyle::Traffic(2));
        parts.root->GetTransform().SetPosition(Vector3(0, 0.1f, 20));
        car = parts.root->AddComponent<CarScript>();
    });
    // One hit of 300 takes the car from 100 to -200. If the second missile also did damage, the
    // total would be -500.
    EXPECT_FLOAT_EQ(car->CarTotals, -200) << "the first missile takes 300, the second finds a wreck";
    EXPECT_TRUE(car->DidExplode);
    EXPECT_EQ(Count("Missile R(Clone)") + Count("Missile L(Clone)"), 0);
    EXPECT_EQ(Count("Explosion(Clone)"), 2) << "one explosion per missile";
    // Together the two counts bracket the lifetime. The explosions still exist 2 seconds after the
    // click and are gone at 4.5 seconds, which with a life of 3 seconds requires both impacts
    // within the first 1.5 seconds.
    world.StepSeconds(2.5f);
    EXPECT_EQ(Count("Explosion(Clone)"), 0) << "explosions are removed after 3 seconds";
}

TEST_F(HelicopterStrikeTest, AMissilePassingAPedestrianKnocksItOver) {
    CharacterAnimation* walker = nullptr;
    BuildStrike([&](eng::Scene& scene) {
        eng::GameObject& pedestrian = *scene.CreateGameObject("Audience");
        // The box spans x from 0.75 to 1.25. A missile at x = 0 misses it with the nose of radius
        // 0.15 but covers it with the trigger of radius 1.5, so the hit has to come from the
        // trigger.
        pedestrian.GetTransform().SetPosition(Vector3(1.0f, 1.0f, 19));
        pedestrian.AddComponent<eng::BoxCollider>()->SetSize(Vector3(0.5f, 1.8f, 0.5f));
        pedestrian.AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
        walker = pedestrian.AddComponent<CharacterAnimation>();
        walker->SetEnabled(false);
    });
    EXPECT_TRUE(walker->PedestrianHit);
}

TEST_F(ProjectilesTest, AMissileExplodesOnceWhateverItHits) {
    MissileScript* missile = nullptr;
    world.Build([&](eng::Scene& scene) {
        eng::GameObject* copy =
            MissileTemplate("Missile R", explosion)->Instantiate(scene, Vector3(0, 5, 0), {});
        missile = copy->GetComponent<MissileScript>();
    });
    world.Step();
    // The collision is made by hand and delivered twice before the world steps, as when a missile
    // touches two colliders in one frame. The contact point (1, 2, 3) differs from the missile's
    // position (0, 5, 0), so the check shows that the explosion appears at the contact.
    eng::Collision hit;
    hit.contacts.push_back({Vector3(1, 2, 3), Vector3::Up(), 0.0f, nullptr, nullptr});
    missile->OnCollisionEnter(hit);
    missile->OnCollisionEnter(hit);
    world.Step();
    EXPECT_EQ(Count("Explosion(Clone)"), 1);
    EXPECT_EQ(world.GetScene().Find("Explosion(Clone)")->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(Count("Missile R(Clone)"), 0);
}

TEST_F(ProjectilesTest, BulletDamageTable) {
    struct Case {
        const char* name;
        const char* bullet;
        int layer;
        float health;
        bool hasCar;
        float healthAfter;
        bool sound;
        bool bulletSpent;
    };
    const int aiVehicle = world::GameLayers::AIVehicle;
    const int cars = world::GameLayers::Cars;
    // The rows vary one hit at a time. A hit on a car costs 10 health, but health of 0 stays at 0.
    // The "Wall" target has a CarScript as well and still keeps its 100, so having the component
    // is not enough to take damage. The target on the AIVehicle layer expects no sound; the four
    // on the Cars layer do.
    for (const Case c : {Case{"Car", "Bullet", aiVehicle, 100, true, 90, false, true},
                         Case{"Cars", "Bullet", cars, 100, true, 90, true, true},
                         Case{"Car(Clone)", "RealBullet", cars, 100, true, 90, true, false},
                         Case{"Car", "Bullet", cars, 0, true, 0, true, true},
                         Case{"Wall", "Bullet", cars, 100, true, 100, true, true}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.bullet);
        CarScript* car = nullptr;
        world.Build([&](eng::Scene& scene) {
            eng::GameObject& target = *scene.CreateGameObject(c.name);
            target.SetLayer(c.layer);
            target.GetTransform().SetPosition(Vector3(0, 1, 10));
            target.AddComponent<eng::BoxCollider>()->SetSize(Vector3(2, 2, 2));
            // The target is kinematic so the hit cannot push it away, and its CarScript is
            // disabled so that the script's own updates do not alter the health under test.
            target.AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
            car = target.AddComponent<CarScript>();
            car->SetEnabled(false);
            car->CarTotals = c.health;
            eng::GameObject& launcher = *scene.CreateGameObject("Launcher");
            // Launcher and target share x = 0 and y = 1, and the bullet has no gravity, so a
            // straight shot along z meets the front face of the target at z = 9.
            launcher.GetTransform().SetPosition(Vector3(0, 1, 0));
            auto* gun = launcher.AddComponent<GunFire>();
            gun->BulletsLocation = &launcher;
            gun->BulletSpeed = 40;
            const std::string bulletName = c.bullet;
            gun->Bullet = std::make_shared<eng::Prefab>(bulletName, [bulletName](eng::Scene& s) {
                eng::GameObject* bullet = s.CreateGameObject(bulletName);
                auto* body = bullet->AddComponent<eng::Rigidbody>();
                body->SetUseGravity(false);
                body->SetMass(0.01f);
                bullet->AddComponent<eng::SphereCollider>()->SetRadius(0.05f);
                bullet->AddComponent<Bullet>();
                return bullet;
            });
        });
        world.Step();
        // The key is down for exactly one step. Releasing it also matters for the next case,
        // because the input state is global and outlives the scene.
        eng::Input::InjectKey(eng::KeyCode::T, true);
        world.Step();
        eng::Input::InjectKey(eng::KeyCode::T, false);
        world.Step();
        // Only an object named exactly "RealBullet" survives its hits, so the fired copy takes that name.
        const std::string clone = std::string(c.bullet) + "(Clone)";
        eng::GameObject* shot = world.GetScene().Find(clone);
        ASSERT_NE(shot, nullptr);
        // The new name must be set before the 30 steps below, while the bullet is still on its
        // way. The final count then looks for "RealBullet" instead of the clone name.
        if (!c.bulletSpent) {
            shot->SetName(c.bullet);
        }
        world.Step(30);
        EXPECT_FLOAT_EQ(car->CarTotals, c.healthAfter);
        EXPECT_EQ(Count("BulletSound"), c.sound ? 1 : 0);
        EXPECT_EQ(Count(c.bulletSpent ? clone : std::string(c.bullet)), c.bulletSpent ? 0 : 1);
    }
}

} // namespace
} // namespace game
