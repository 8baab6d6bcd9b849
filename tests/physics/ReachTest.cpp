// Bodies placed far past anything the world holds, as a script or a page may place them: the physics
// keeps working, every pose stays a finite number, and a body brought back behaves as before.
#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using eng::GameObject;
using eng::Rigidbody;
using eng::Scene;
using eng::Vector3;

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(PhysicsReach, BodiesSentBeyondTheWorldStayFiniteAndComeBackWhole) {
    const float huge = std::numeric_limits<float>::max();
    const Vector3 far[] = {{1e37f, 0.5f, 1e37f}, {1e37f, 1e37f, 1e37f}, {-1e37f, -1e37f, -1e37f},
                           {huge, huge, -huge},  {1e37f, 0.5f, 1e37f},  {3e38f, 0.0f, 3e38f}};
    test::TestWorld world;
    std::vector<GameObject*> boxes;
    GameObject* stayer = nullptr;
    world.Build([&](Scene& s) {
        test::MakeGround(s);
        stayer = test::MakeBox(s, "Stayer", {0, 2, 0}, {1, 1, 1}, 1.0f);
        for (int i = 0; i < 6; ++i) {
            boxes.push_back(test::MakeBox(s, "Box", {2.0f * i - 5.0f, 1, 5}, {1, 1, 1}, 1.0f));
        }
    });
    world.Step(5, test::cStep);
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->GetTransform().SetPosition(far[i]);
    }
    world.Step(30, test::cStep);
    for (GameObject* box : boxes) {
        EXPECT_TRUE(Finite(box->GetTransform().Position()));
    }
    // Brought back, they fall onto the ground beside the one that never left.
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->GetTransform().SetPosition({2.0f * i - 5.0f, 3, 5});
        boxes[i]->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    }
    world.Step(250, test::cStep);
    for (GameObject* box : boxes) {
        EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);
    }
    EXPECT_NEAR(stayer->GetTransform().Position().y, 0.5f, 0.05f);
}

} // namespace
