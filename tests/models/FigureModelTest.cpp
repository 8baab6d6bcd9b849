// The helicopter's named parts, people's dressed bones and the weapons' grip points.
#include "engine/anim/HumanoidRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"
#include "world/GameLayers.h"
#include "world/models/HelicopterModel.h"
#include "world/models/ModelCache.h"
#include "world/models/PersonModel.h"
#include "world/models/WeaponModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

// The fixture object is made anew for each test, so a test starts with its own empty scene and
// can't meet models built by another one.
class FigureModelTest : public ::testing::Test {
protected:
    test::TestWorld mWorld;
    // This must stay below mWorld: members are initialised in declaration order, and the reference
    // comes from calling Build on mWorld.
    eng::Scene& mScene = mWorld.Build([](eng::Scene&) {});
};

// Builds one helicopter and checks it twice: first the hierarchy by name, as lookups elsewhere
// would see it, then the geometry through the pointers that Build returns. Renaming or reparenting
// a part breaks the first half, turning or mirroring the model the second.
TEST_F(FigureModelTest, HelicopterHasTheNamedPartsOnItsOwnLayer) {
    const world::HelicopterParts heli = world::HelicopterModel::Build(mScene);
    eng::Transform& root = heli.root->GetTransform();
    EXPECT_EQ(heli.root->Name(), "Helicopter");
    // Sibling order counts here as well as the name: the cabin cube has to be the first child, so
    // a new part must be added after it.
    EXPECT_EQ(root.GetChild(0)->GetGameObject().Name(), "Cube");
    // A slash in a name steps down one level, so the handle has to hang under CarDoor and not
    // directly under the root.
    for (const char* name : {"Cube", "LandingCollider", "MainRotor", "TailRotor", "EnterPos", "EnterPos1",
                             "ExitPos", "EnterTarget", "CarDoor", "CarDoor/CarDoorHandle", "MissileRLocation",
                             "MissileLLocation", "HelicopterAimTarget"}) {
        // A missing part ends the test here, because the loop over the solid parts follows the
        // result of Find without a null check.
        ASSERT_NE(root.Find(name), nullptr) << name;
    }
    EXPECT_EQ(root.Find("CarInterior"), nullptr);
    for (const char* solid : {"Cube", "LandingCollider", "EnterPos"}) {
        auto* box = root.Find(solid)->GetGameObject().GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr) << solid;
        EXPECT_FALSE(box->IsTrigger()) << solid;
    }
    // Triggers are included here, unlike in the loop above, so a new box of either sort has to be
    // put on the helicopter layer too.
    for (eng::BoxCollider* box : heli.root->GetComponentsInChildren<eng::BoxCollider>(true)) {
        EXPECT_EQ(box->GetGameObject().Layer(), world::GameLayers::Helicopter) << box->GetGameObject().Name();
    }
    // The rotor sound is the first source of the hierarchy and stays off until the player flies.
    EXPECT_EQ(heli.root->GetComponentInChildren<eng::AudioSource>(true), heli.rotorSound);
    EXPECT_FALSE(heli.rotorSound->Enabled());
    EXPECT_NE(heli.crashClip, nullptr);
    EXPECT_NE(heli.landingClip, nullptr);
    // Skids at the bottom, the cabin above them. The model faces its own +X, where its flight and its
    // chase camera put forward: the aim point ahead on +X, the tail behind, the cabin long along X, the
    // right launch point on the right (-Z), the door and the boarding spot on the left (+Z).
    mWorld.Step(3);
    EXPECT_LT(heli.skids->GetBounds().Min().y, heli.cabin->GetBounds().Min().y);
    EXPECT_GT(heli.aimTarget->LocalPosition().x, 30.0f);
    EXPECT_NEAR(heli.aimTarget->LocalPosition().z, 0.0f, 1e-4f);
    EXPECT_LT(heli.tailRotor->GetTransform().LocalPosition().x, -4.0f);
    // The root was never moved or turned, so the world-space size can be read along the model's
    // own axes: x is the cabin's length and z its width.
    const eng::Vector3 cabin = heli.cabin->GetBounds().Size();
    EXPECT_GT(cabin.x, 2.0f * cabin.z);
    EXPECT_LT(heli.missileRight->LocalPosition().z, 0.0f);
    EXPECT_GT(heli.missileLeft->LocalPosition().z, 0.0f);
    EXPECT_GT(heli.door->LocalPosition().z, 0.0f);
    // Half the width is the distance from the middle of the cabin to its side. With a cabin 2
    // wide, the boarding spot has to lie beyond z = 1, which puts it outside the wall and not in
    // the seat.
    EXPECT_GT(heli.enterPos->GetGameObject().GetTransform().LocalPosition().z, cabin.z * 0.5f);
}

TEST_F(FigureModelTest, EveryLimbOfTheRigWearsABoxInItsColour) {
    eng::GameObject* root = mScene.CreateGameObject("Player");
    const world::PersonLook look = world::PersonLook::Player();
    eng::HumanoidRig* rig = world::PersonModel::Dress(*root, look);
    for (const eng::BoneDesc& desc : eng::HumanoidRig::Bones()) {
        if (desc.part == eng::BodyPart::None) {
            continue;
        }
        if (desc.bone == eng::HumanBone::Head) {
            // The head is one mesh of its own: the skin box with a face and hair on it, in vertex colours.
            eng::Transform* head = rig->Bone(desc.bone)->Find("HeadBox");
            ASSERT_NE(head, nullptr);
            EXPECT_GT(head->GetGameObject().GetComponent<eng::MeshFilter>()->GetMesh()->TriangleCount(),
                      12 * 8);
            continue;
        }
        eng::Transform* box = rig->Bone(desc.bone)->Find(std::string(desc.name) + "Box");
        ASSERT_NE(box, nullptr) << desc.name;
        EXPECT_TRUE(box->LocalScale() == desc.boxSize) << desc.name;
        const auto& color =
            box->GetGameObject().GetComponent<eng::MeshRenderer>()->GetSharedMaterial()->GetColor();
        const eng::Color expected = desc.part == eng::BodyPart::Skin       ? look.skin
                                    : desc.part == eng::BodyPart::Shirt    ? look.shirt
                                    : desc.part == eng::BodyPart::Trousers ? look.trousers
                                                                           : look.shoes;
        EXPECT_EQ(color.r, expected.r) << desc.name;
        EXPECT_EQ(color.g, expected.g) << desc.name;
    }
    world::PersonModel::AddGripPoints(*rig);
    struct Grip {
        eng::HumanBone bone;
        const char* name;
    };
    for (const Grip& g :
         {Grip{eng::HumanBone::Chest, "OriginalGP"}, Grip{eng::HumanBone::RightHand, "ReloadGP"},
          Grip{eng::HumanBone::LeftHand, "ReloadClip"}}) {
        ASSERT_NE(rig->Bone(g.bone)->Find(g.name), nullptr) << g.name;
    }
    EXPECT_TRUE(rig->Bone(eng::HumanBone::Chest)->Find("OriginalGP")->LocalScale() ==
                eng::Vector3::One() * 0.1f);
    EXPECT_FALSE(rig->Bone(eng::HumanBone::LeftHand)->Find("ReloadClip")->GetGameObject().ActiveSelf());
}

TEST_F(FigureModelTest, PedestrianLooksVaryAndShareTheirMeshes) {
    std::set<std::string> shirts;
    const int meshesBefore = [&] {
        world::PersonModel::BuildPedestrian(mScene, 0);
        return world::ModelCache::MeshCount();
    }();
    for (int v = 0; v < world::PersonLook::cPedestrianLooks; ++v) {
        eng::GameObject* person = world::PersonModel::BuildPedestrian(mScene, v);
        EXPECT_EQ(person->Tag(), "Pedestrian");
        EXPECT_EQ(person->Layer(), world::GameLayers::Pedestrians);
        ASSERT_NE(person->GetComponent<eng::Rigidbody>(), nullptr);
        EXPECT_TRUE(person->GetComponent<eng::Rigidbody>()->IsRotationFrozen());
        ASSERT_NE(person->GetComponent<eng::BoxCollider>(), nullptr);
        eng::GameObject& model = person->GetTransform().GetChild(0)->GetGameObject();
        EXPECT_NE(model.GetComponent<eng::HumanoidRig>(), nullptr);
        const auto* chest = person->GetTransform().Find("Model/Hips/Spine/Chest/ChestBox");
        ASSERT_NE(chest, nullptr);
        shirts.insert(chest->GetGameObject().GetComponent<eng::MeshRenderer>()->GetSharedMaterial()->Name());
    }
    EXPECT_GE(shirts.size(), 6u);
    // The limbs share the one box; only the heads, each with its face and hair, are meshes of their own.
    EXPECT_LE(world::ModelCache::MeshCount(), meshesBefore + world::PersonLook::cPedestrianLooks);
    std::set<int> hairStyles;
    std::set<std::pair<bool, bool>> sleeves;
    for (int v = 0; v < world::PersonLook::cPedestrianLooks; ++v) {
        const world::PersonLook look = world::PersonLook::Pedestrian(v);
        hairStyles.insert(static_cast<int>(look.hairStyle));
        sleeves.insert({look.shortSleeves, look.jacket});
    }
    EXPECT_EQ(hairStyles.size(), 4u) << "short hair, a cap, long hair and a buzz cut";
    EXPECT_EQ(sleeves.size(), 3u) << "T-shirts, long sleeves and jackets";
}

TEST_F(FigureModelTest, WeaponsCarryTheirGripPointsSoundsAndAnIdleCollider) {
    struct Case {
        world::WeaponKind kind;
        const char* name;
    };
    for (const Case& c : {Case{world::WeaponKind::Pistol, "Pistol"}, Case{world::WeaponKind::M4, "M4"},
                          Case{world::WeaponKind::AK, "AK"}}) {
        SCOPED_TRACE(c.name);
        const world::WeaponParts weapon = world::WeaponModel::Build(mScene, c.kind);
        EXPECT_EQ(weapon.root->Name(), c.name);
        EXPECT_EQ(weapon.root->Layer(), world::GameLayers::Weapons);
        EXPECT_EQ(weapon.root->GetTransform().Find(std::string(c.name) + "Right"), weapon.right);
        EXPECT_EQ(weapon.root->GetTransform().Find(std::string(c.name) + "Left"), weapon.left);
        // The shot sound is the weapon's own source, the reload sound the second one found.
        const auto sources = weapon.root->GetComponentsInChildren<eng::AudioSource>(true);
        ASSERT_EQ(sources.size(), 2u);
        EXPECT_EQ(sources[0], weapon.shot);
        EXPECT_EQ(sources[1], weapon.reload);
        EXPECT_NE(weapon.shot->Clip(), weapon.reload->Clip());
        EXPECT_FALSE(weapon.collider->Enabled());
        // The supporting hand is never behind the trigger hand (the barrel runs along the root's -y).
        EXPECT_LE(weapon.left->LocalPosition().y, weapon.right->LocalPosition().y);
    }
}

TEST_F(FigureModelTest, WeaponsKeepTheirSizeUnderAScaledGripPoint) {
    // The figures' grip points are scaled to a tenth; a weapon hung from one is still its built size,
    // and its hand points sit as many metres from its root as under an unscaled parent.
    eng::GameObject* grip = mScene.CreateGameObject("Grip");
    grip->GetTransform().SetLocalScale(eng::Vector3::One() * 0.1f);
    for (const world::WeaponKind kind :
         {world::WeaponKind::Pistol, world::WeaponKind::M4, world::WeaponKind::AK}) {
        SCOPED_TRACE(world::WeaponModel::Name(kind));
        const world::WeaponParts loose = world::WeaponModel::Build(mScene, kind);
        const world::WeaponParts held = world::WeaponModel::Build(mScene, kind, &grip->GetTransform());
        const eng::Transform* looseModel = loose.root->GetTransform().Find("Model");
        const eng::Transform* heldModel = held.root->GetTransform().Find("Model");
        ASSERT_NE(heldModel, nullptr);
        EXPECT_NEAR(heldModel->LossyScale().x, looseModel->LossyScale().x, 1e-4f);
        EXPECT_NEAR(heldModel->LossyScale().z, looseModel->LossyScale().z, 1e-4f);
        const float looseReach =
            (loose.right->Position() - loose.root->GetTransform().Position()).Magnitude();
        const float heldReach = (held.right->Position() - held.root->GetTransform().Position()).Magnitude();
        EXPECT_GT(looseReach, 0.03f);
        EXPECT_NEAR(heldReach, looseReach, 1e-4f);
    }
}

} // namespace
