/*
 * Checks the humanoid skeleton that is built into a scene against its static description: names
 * and parents, rest measurements in metres, the bone table, and what look-up answers after a bone
 * object is gone. Each test builds its own world with one character, then reads transforms through
 * c.rig and world positions through c.At. The static side and the built side are compared with
 * each other, so a change made to only one of them fails here.
 */
#include "engine/anim/HumanoidRig.h"
#include "tests/anim/AnimTestRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using eng::HumanBone;
using eng::HumanoidRig;
using eng::Vector3;

namespace {

TEST(HumanoidRig, BonesAreNamedObjectsChainedToTheirParents) {
    test::TestWorld world;
    animtest::Character c;
    world.Build([&](eng::Scene& s) { c = animtest::MakeCharacter(s, "Walker"); });
    // The cast relies on the bone values running without gaps from 0 to cHumanBoneCount - 1.
    for (int i = 0; i < eng::cHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        eng::Transform* t = c.rig->Bone(bone);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetGameObject().Name(), HumanoidRig::BoneName(bone));
        // The hips have no bone above them and hang from the character's root object, so the
        // static parent is looked up just for the other bones.
        const eng::Transform* expectedParent =
            bone == HumanBone::Hips ? &c.root->GetTransform() : c.rig->Bone(HumanoidRig::Parent(bone));
        EXPECT_EQ(t->Parent(), expectedParent) << HumanoidRig::BoneName(bone);
    }
    // The path is relative to the root object and leaves out the root's own name; renaming a bone
    // on the way breaks it.
    EXPECT_EQ(c.root->GetTransform().Find("Hips/Spine/Chest/Neck/Head"), c.rig->Bone(HumanBone::Head));
}

TEST(HumanoidRig, RestPoseHasAdultProportions) {
    test::TestWorld world;
    animtest::Character c;
    world.Build([&](eng::Scene& s) { c = animtest::MakeCharacter(s, "Walker", {5.0f, 0.0f, 2.0f}); });
    // The figure stands away from the world origin, so positions need this offset taken off.
    // Without it the mirror plane would lie at x = 5 and the left bones would not come out
    // negative.
    const Vector3 origin{5.0f, 0.0f, 2.0f};
    const auto height = [&](HumanBone b) { return c.At(b).y - origin.y; };
    EXPECT_NEAR(height(HumanBone::Hips), 0.95f, 0.05f);
    // The head bone sits at the base of the skull; the skull box reaches about 1.8 m.
    EXPECT_NEAR(height(HumanBone::Head) + 0.23f, 1.8f, 0.03f);
    EXPECT_NEAR(height(HumanBone::LeftFoot), 0.05f, 0.03f);
    EXPECT_NEAR(height(HumanBone::RightUpperArm), 1.42f, 0.05f);
    // Mirror symmetry: left bones at -x, right bones at +x, same height.
    const std::pair<HumanBone, HumanBone> pairs[] = {{HumanBone::LeftHand, HumanBone::RightHand},
                                                     {HumanBone::LeftFoot, HumanBone::RightFoot},
                                                     {HumanBone::LeftLowerArm, HumanBone::RightLowerArm}};
    for (const auto& [left, right] : pairs) {
        const Vector3 l = c.At(left) - origin;
        const Vector3 r = c.At(right) - origin;
        EXPECT_LT(l.x, 0.0f);
        EXPECT_NEAR(l.x, -r.x, 1e-5f);
        EXPECT_NEAR(l.y, r.y, 1e-5f);
    }
    // Arm and leg lengths of an adult: about 0.56 m shoulder to wrist, 0.85 m hip to ankle.
    EXPECT_NEAR(Vector3::Distance(c.At(HumanBone::LeftUpperArm), c.At(HumanBone::LeftHand)), 0.56f, 0.04f);
    EXPECT_NEAR(Vector3::Distance(c.At(HumanBone::LeftUpperLeg), c.At(HumanBone::LeftFoot)), 0.85f, 0.05f);
}

TEST(HumanoidRig, BoneListDescribesTheBuiltFigure) {
    test::TestWorld world;
    animtest::Character c;
    world.Build([&](eng::Scene& s) { c = animtest::MakeCharacter(s, "Walker"); });
    const auto bones = HumanoidRig::Bones();
    for (int i = 0; i < eng::cHumanBoneCount; ++i) {
        // The table is indexed by bone number, which the first check confirms for each entry.
        const eng::BoneDesc& desc = bones[static_cast<size_t>(i)];
        EXPECT_EQ(static_cast<int>(desc.bone), i);
        EXPECT_EQ(desc.name, HumanoidRig::BoneName(desc.bone));
        EXPECT_EQ(desc.parent, HumanoidRig::Parent(desc.bone));
        // Parents come no later than their children, so one pass from index 0 meets a parent
        // before the bones that hang from it. Equality allows for a bone listed as its own parent.
        EXPECT_LE(static_cast<int>(desc.parent), i) << desc.name;
        EXPECT_EQ(c.rig->Bone(desc.bone)->LocalPosition(), desc.restLocal) << desc.name;
        // This holds in both directions: a bone without a body part has a zero box, and a bone
        // with a part has a box that is not zero.
        EXPECT_EQ(desc.part == eng::BodyPart::None, desc.boxSize == Vector3::Zero()) << desc.name;
    }
    // A bone's length reaches the next joint down its chain.
    const std::pair<HumanBone, HumanBone> chains[] = {
        {HumanBone::Hips, HumanBone::Spine},
        {HumanBone::Spine, HumanBone::Chest},
        {HumanBone::Chest, HumanBone::Neck},
        {HumanBone::Neck, HumanBone::Head},
        {HumanBone::LeftShoulder, HumanBone::LeftUpperArm},
        {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm},
        {HumanBone::LeftLowerArm, HumanBone::LeftHand},
        {HumanBone::RightUpperArm, HumanBone::RightLowerArm},
        {HumanBone::RightLowerArm, HumanBone::RightHand},
        {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg},
        {HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
        {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg},
        {HumanBone::RightLowerLeg, HumanBone::RightFoot},
    };
    for (const auto& [bone, next] : chains) {
        EXPECT_NEAR(bones[static_cast<size_t>(bone)].length, Vector3::Distance(c.At(bone), c.At(next)), 1e-4f)
            << HumanoidRig::BoneName(bone);
    }
}

TEST(HumanoidRig, LookUpAnswersNullOnceABoneIsDestroyed) {
    test::TestWorld world;
    animtest::Character c;
    world.Build([&](eng::Scene& s) { c = animtest::MakeCharacter(s, "Walker"); });
    // Look-up is checked after a step has followed the destruction. The lower arm, one joint up,
    // has to survive it.
    world.GetScene().Destroy(&c.rig->Bone(HumanBone::LeftHand)->GetGameObject());
    world.Step();
    EXPECT_EQ(c.rig->Bone(HumanBone::LeftHand), nullptr);
    EXPECT_NE(c.rig->Bone(HumanBone::LeftLowerArm), nullptr);
    // The animator keeps posing the bones that are left.
    world.Step(5);
    EXPECT_NE(c.rig->Bone(HumanBone::RightHand), nullptr);
}

} // namespace
