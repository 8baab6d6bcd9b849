// Car hierarchies: the children the game finds by name, their colliders and layers, and a real drop test.
#include "world/models/CarModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"
#include "world/GameLayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds cars through world::CarModel::Build and checks them first as hierarchies, then in the
// running physics: what can be found under the root, how large the body box is, how a dropped car
// settles and what a ray towards the door hits. AllStyles feeds the tests that loop over styles,
// and Describe labels the failing one. Cars built in a loop stay in the same scene, so the drop
// and ray tests space them out along x.
std::vector<world::CarStyle> AllStyles() {
    std::vector<world::CarStyle> styles;
    for (int i = 1; i <= world::CarStyle::cTrafficCount; ++i) {
        styles.push_back(world::CarStyle::Traffic(i));
    }
    for (int i = 1; i <= 3; ++i) {
        styles.push_back(world::CarStyle::Garage(i));
    }
    styles.push_back(world::CarStyle::Parked(0));
    styles.push_back(world::CarStyle::Mission1Car());
    styles.push_back(world::CarStyle::Buggy());
    return styles;
}

// The name alone may not tell cars apart: the drop test gives every car the Traffic(1) style and
// changes only its shape.
std::string Describe(const world::CarStyle& style) {
    return style.name + " shape " + std::to_string(static_cast<int>(style.shape));
}

class CarModelTest : public ::testing::Test {
protected:
    test::TestWorld mWorld;
    // Initialised from mWorld, so it has to be declared after it.
    eng::Scene& mScene = mWorld.Build([](eng::Scene&) {});
};

TEST_F(CarModelTest, EveryStyleHasTheChildrenTheGameLooksUp) {
    // Direct children, and whether each carries a box collider that is a trigger (1), solid (0) or none (-1).
    struct Expect {
        const char* name;
        int box;
    };
    const Expect children[] = {
        {"CarCollider", 0},  {"PlayerCol", 1},  {"Wheel Colliders", 0}, {"EnterArea", 1}, {"EnterPos", 0},
        {"EnterPos1", -1},   {"ExitPos", -1},   {"EnterTarget", -1},    {"CarDoor", -1},  {"CarInterior", -1},
        {"engineSound", -1}, {"skidSound", -1}, {"Audio Source", -1},   {"Bomb", -1},
    };
    for (const world::CarStyle& style : AllStyles()) {
        SCOPED_TRACE(Describe(style));
        const world::CarParts car = world::CarModel::Build(mScene, style);
        eng::Transform& root = car.root->GetTransform();
        EXPECT_EQ(car.root->Name(), style.name);
        EXPECT_EQ(car.root->Tag(), style.tag);
        ASSERT_NE(car.root->GetComponent<eng::Rigidbody>(), nullptr);
        for (const Expect& e : children) {
            eng::Transform* child = root.Find(e.name);
            ASSERT_NE(child, nullptr) << e.name;
            EXPECT_EQ(child->GetGameObject().Layer(), world::GameLayers::Cars) << e.name;
            auto* box = child->GetGameObject().GetComponent<eng::BoxCollider>();
            // For a negative entry the check ends here, with only the child's presence and layer
            // tested.
            if (e.box < 0) {
                continue;
            }
            ASSERT_NE(box, nullptr) << e.name;
            EXPECT_EQ(box->IsTrigger(), e.box == 1) << e.name;
        }
        // The order of the children is part of the contract. CarCollider comes first so that a
        // search for the first box gives the body box, not a trigger or the wheel box, and the
        // size test below reads it through child 0.
        EXPECT_EQ(root.GetChild(0)->GetGameObject().Name(), "CarCollider");
        EXPECT_EQ(root.GetChild(0)->GetGameObject().Tag(), style.tag);
        EXPECT_EQ(car.root->GetComponentInChildren<eng::BoxCollider>(), car.bodyBox);
        ASSERT_NE(root.Find("CarDoor/CarDoorHandle"), nullptr);
        // The bomb is hidden by switching off its object, the interior only by its renderer, so
        // the interior object itself is not what hides it.
        EXPECT_FALSE(root.Find("Bomb")->GetGameObject().ActiveSelf());
        EXPECT_FALSE(root.Find("CarInterior")->GetGameObject().GetComponent<eng::MeshRenderer>()->Enabled());
        EXPECT_NE(car.root->GetComponent<eng::AudioSource>(), nullptr);
    }
}

TEST_F(CarModelTest, FourWheelCollidersUnderTheWheelGroupAndFourVisibleWheels) {
    for (const world::CarStyle& style : AllStyles()) {
        SCOPED_TRACE(Describe(style));
        const world::CarParts car = world::CarModel::Build(mScene, style);
        eng::Transform* group = car.root->GetTransform().Find("Wheel Colliders");
        ASSERT_NE(group, nullptr);
        // Counted over the whole car and then checked for their parent, so a wheel collider
        // outside the group fails the test too.
        const auto all = car.root->GetComponentsInChildren<eng::WheelCollider>(true);
        ASSERT_EQ(all.size(), 4u);
        for (eng::WheelCollider* wheel : all) {
            EXPECT_EQ(wheel->GetGameObject().GetTransform().Parent(), group);
        }
        for (const char* name : {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"}) {
            eng::Transform* wheel = car.root->GetTransform().Find(name);
            ASSERT_NE(wheel, nullptr) << name;
            EXPECT_NE(wheel->GetGameObject().GetComponent<eng::MeshRenderer>(), nullptr) << name;
        }
        // The left wheels are on the left, the front ones ahead.
        EXPECT_LT(car.wheels[0]->LocalPosition().x, 0.0f);
        // This also fixes the order of the array: 0 is on the left, 1 on the right, and 2 lies
        // behind 0.
        EXPECT_GT(car.wheels[1]->LocalPosition().x, 0.0f);
        EXPECT_GT(car.wheels[0]->LocalPosition().z, car.wheels[2]->LocalPosition().z);
    }
}

TEST_F(CarModelTest, MissionCarsAreRecognisedByTheirBodyBoxSize) {
    struct Case {
        world::CarStyle style;
        eng::Vector3 size;
    };
    // These are the stored sizes, before the object's transform. Traffic(5) stores a length of 6.3
    // yet must measure under 5.5 in the world, while no side of Garage(1) exceeds 0.045 and it
    // must still come out over 3 long.
    const Case cases[] = {
        {world::CarStyle::Traffic(5), {2.4f, 1.6f, 6.3f}},
        {world::CarStyle::Buggy(), {2.2f, 1.4f, 4.2f}},
        {world::CarStyle::Garage(1), {0.022f, 0.045f, 0.01f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.style));
        const world::CarParts car = world::CarModel::Build(mScene, c.style);
        auto* first = car.root->GetTransform().GetChild(0)->GetGameObject().GetComponent<eng::BoxCollider>();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->Size() == c.size);
        // However the box is stored, it still wraps the body: about as long as the car, not a speck.
        mWorld.Step(3);
        const eng::Bounds bounds = first->GetBounds();
        EXPECT_GT(bounds.Size().z, 3.0f);
        EXPECT_LT(bounds.Size().z, 5.5f);
        EXPECT_GT(bounds.Size().x, 1.5f);
        EXPECT_LT(bounds.Size().x, 2.3f);
    }
}

TEST_F(CarModelTest, DroppedOnTheGroundEveryShapeSettlesUprightOnItsWheels) {
    eng::GameObject* ground = mScene.CreateGameObject("Roads");
    // The slab is 1 m thick and centred at -0.5, so its top lies at height 0, and the heights
    // checked below are heights above the road.
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<eng::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    std::vector<world::CarParts> cars;
    std::vector<world::CarStyle> styles;
    const world::CarShape shapes[] = {
        world::CarShape::Hatchback, world::CarShape::Sedan, world::CarShape::Suv,    world::CarShape::Van,
        world::CarShape::Sports,    world::CarShape::Taxi,  world::CarShape::Police, world::CarShape::Buggy};
    // Eight cars 8 m apart stand from x = -30 to x = 26, clear of each other and well inside the
    // 200 m slab.
    float x = -30.0f;
    for (world::CarShape shape : shapes) {
        world::CarStyle style = world::CarStyle::Traffic(1);
        style.shape = shape;
        world::CarParts car = world::CarModel::Build(mScene, style);
        // The solid box on the wheel group could hold the car up by itself. With it off, the wheel
        // colliders have to carry the weight.
        car.wheelBox->SetEnabled(false);
        car.root->GetTransform().SetPosition({x, 0.6f, 0.0f});
        x += 8.0f;
        cars.push_back(car);
        styles.push_back(style);
    }
    mWorld.StepSeconds(4.0f);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(Describe(styles[i]));
        const eng::Transform& t = cars[i].root->GetTransform();
        // A cosine above 0.995 allows a tilt of a little under 6 degrees.
        EXPECT_GT(eng::Vector3::Dot(t.Up(), eng::Vector3::Up()), 0.995f);
        // The root's origin is meant to sit at road level, so a settled car is back near 0 after
        // starting at 0.6.
        EXPECT_NEAR(t.Position().y, 0.0f, 0.08f) << "the wheels hold the body at its ride height";
        EXPECT_LT(cars[i].body->Velocity().Magnitude(), 0.05f);
        for (eng::WheelCollider* wheel : cars[i].wheelColliders) {
            EXPECT_TRUE(wheel->IsGrounded());
        }
        // The body box rides clear of the road.
        EXPECT_GT(cars[i].bodyBox->GetBounds().Min().y, 0.1f);
    }
}

TEST_F(CarModelTest, FromTheFarSideTheRayToTheDoorSpotMeetsTheBodywork) {
    // Standing anywhere in the car's enter area beside its passenger side, a ray from half a metre above
    // the feet towards "EnterPos" must be stopped by the car itself, so that the boarding walks round.
    // (Ahead of the nose or behind the tail the way to the door is open.)
    eng::GameObject* ground = mScene.CreateGameObject("Roads");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<eng::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
    float x = -120.0f;
    for (const world::CarStyle& style : AllStyles()) {
        SCOPED_TRACE(Describe(style));
        const world::CarParts car = world::CarModel::Build(mScene, style);
        car.root->GetTransform().SetPosition({x, 0.0f, 0.0f});
        // Kinematic, so gravity does not shift the car during the step and it stays at the height
        // it was given.
        car.body->SetIsKinematic(true);
        x += 12.0f;
        // The step comes before the bounds are read, so that they reflect the new position.
        mWorld.Step(1);
        const eng::Bounds body = car.bodyBox->GetBounds();
        const eng::Bounds area = car.enterArea->GetBounds();
        const eng::Vector3 door = car.enterPos->GetGameObject().GetTransform().Position();
        int blocked = 0;
        int tried = 0;
        // Origins start 0.35 m out from the car's right side and go on to the edge of the enter
        // area. Along z they keep to the stretch that body and area share, which leaves out the
        // open ways round nose and tail.
        for (float px = body.Max().x + 0.35f; px <= area.Max().x; px += 0.2f) {
            for (float pz = std::max(area.Min().z, body.Min().z); pz <= std::min(area.Max().z, body.Max().z);
                 pz += 0.25f) {
                const eng::Vector3 origin(px, 0.5f, pz);
                eng::RaycastHit hit;
                ++tried;
                const bool any =
                    eng::Physics::Raycast(origin, door - origin, hit, 100.0f, eng::LayerMask::cEverything,
                                          eng::QueryTriggerInteraction::Ignore);
                // The EnterPos box is solid and belongs to the car as well, so it is excluded:
                // reaching it would mean that nothing stood between the player and the door.
                if (any && hit.rigidbody == car.body && hit.collider != car.enterPos) {
                    ++blocked;
                } else {
                    // This failure does not stop the test, so every open spot is reported along
                    // with what the ray met there.
                    ADD_FAILURE() << "from " << origin << " the ray meets "
                                  << (any ? hit.gameObject->Name() : std::string("nothing"));
                }
            }
        }
        EXPECT_EQ(blocked, tried);
    }
}

} // namespace
