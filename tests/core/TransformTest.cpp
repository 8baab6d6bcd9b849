/*
 * Checks how world and local placement follow each other when a transform is parented or moved,
 * and which lookups see inactive objects. No frame is stepped between a change and its check, so
 * changes have to show at once.
 */
#include "engine/core/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using eng::Quaternion;
using eng::Scene;
using eng::Transform;
using eng::Vector3;

TEST(Transform, ParentingKeepsWorldPlacementOrLocalPlacementAsAsked) {
    test::TestWorld world;
    Scene& scene = world.Build([](Scene&) {});
    Transform& parent = scene.CreateGameObject("Parent")->GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    Transform& child = scene.CreateGameObject("Child")->GetTransform();
    child.SetPosition({10, 0, 5});

    child.SetParent(&parent, true);
    EXPECT_EQ(child.Position(), Vector3(10, 0, 5));
    EXPECT_EQ(child.LocalPosition(), Vector3(-5, 0, 0)); // +5 on world Z is -5 on the parent's X

    // Detaching keeps the world position (10, 0, 5), which the next call then takes over unchanged
    // as the local one.
    child.SetParent(nullptr);
    child.SetParent(&parent, false);
    EXPECT_EQ(child.LocalPosition(), Vector3(10, 0, 5));
    // The parent's yaw of 90 turns local Z into world X and local X into world -Z: (10 + 5, 0,
    // -10).
    EXPECT_EQ(child.Position(), Vector3(15, 0, -10));
    EXPECT_NEAR(child.EulerAngles().y, 90.0f, 1e-3f);

    parent.SetPosition({0, 0, 0});
    EXPECT_EQ(child.Position(), Vector3(5, 0, -10)) << "children follow their parent";
    EXPECT_EQ(parent.Find("Child"), &child);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(parent.GetChild(1), nullptr);
    EXPECT_EQ(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), Vector3(1, 2, 3));
}

TEST(Transform, FindSeesInactiveChildrenButSceneFindDoesNot) {
    test::TestWorld world;
    Scene& scene = world.Build([](Scene&) {});
    auto* root = scene.CreateGameObject("Root");
    auto* hidden = scene.CreateGameObject("Hidden", &root->GetTransform());
    hidden->SetActive(false);
    EXPECT_EQ(root->GetTransform().Find("Hidden"), &hidden->GetTransform());
    EXPECT_EQ(scene.Find("Hidden"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("Hidden"), hidden);
    // The version must rise even though the child is inactive and its local position stays the
    // same.
    const uint64_t before = hidden->GetTransform().Version();
    root->GetTransform().SetPosition({1, 0, 0});
    EXPECT_GT(hidden->GetTransform().Version(), before) << "moving a parent counts as moving the child";
}
