// The pedestrians' walk loops in the built city: a walker-sized body fits along every leg of every loop,
// on the sidewalk's paving, so nothing the city stands on a sidewalk stops a walker on its way round.
#include "tests/city/CityFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/GUIControls.h"
#include "traffic/CharacterAnimation.h"
#include "world/CityPlan.h"
#include "world/SceneCatalog.h"
#include "world/places/PedestrianBuilder.h"
#include "world/places/WalkLoops.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace test {
namespace {

using eng::Vector3;
using world::CityPlan;
using world::WalkLoops;

// Checks the walk loops first as geometry and then by walking them. The first two tests take the
// points from WalkLoops::Points and probe the fixture's city for obstacles and for the paving
// underneath. The third loads the playable scene into a world of its own and follows its walkers
// with one Lap record each. Throughout, a loop is closed: the index wraps, so the last point leads
// back to the first.
class WalkLoopsInCity : public CityFixture {};

/// A walker's box is 0.5 wide and 1.8 tall: three spheres of this radius stacked over its feet cover it.
constexpr float cBodyRadius = 0.3f;
// With a radius of 0.3 the spheres span 0.1 to 0.7, 0.6 to 1.2 and 1.2 to 1.8 above the feet. The
// gap of 0.1 at the bottom keeps the paving itself from counting as an obstacle.
constexpr float cBodyHeights[] = {0.4f, 0.9f, 1.5f};
// Far smaller than the 0.6 width of a sphere, so neighbouring samples overlap and even a thin post
// cannot slip between them.
constexpr float cSweepStep = 0.1f;

TEST_F(WalkLoopsInCity, AWalkerFitsAlongEveryLegOfEveryLoop) {
    const auto& loops = WalkLoops::Points();
    ASSERT_EQ(loops.size(), static_cast<size_t>(WalkLoops::cLoops));
    for (size_t l = 0; l < loops.size(); ++l) {
        const std::vector<Vector3>& loop = loops[l];
        ASSERT_GE(loop.size(), 4u) << "loop " << l;
        std::ostringstream blocked;
        int blockedLegs = 0;
        for (size_t i = 0; i < loop.size(); ++i) {
            const Vector3 a = loop[i];
            const Vector3 b = loop[(i + 1) % loop.size()];
            const float length = Vector3::Distance(a, b);
            // Besides ruling out doubled points, this keeps the division by length below from
            // dividing by zero.
            ASSERT_GT(length, 1.0f) << "loop " << l << " leg " << i;
            // Stepping by 0.1 may end just short of b, but b is sampled as the start of the next
            // leg.
            for (float s = 0.0f; s <= length; s += cSweepStep) {
                const Vector3 feet = Vector3::Lerp(a, b, s / length);
                const eng::Collider* hit = nullptr;
                for (float h : cBodyHeights) {
                    const auto found = eng::Physics::OverlapSphere(feet + Vector3(0.0f, h, 0.0f), cBodyRadius,
                                                                   eng::LayerMask::cEverything,
                                                                   eng::QueryTriggerInteraction::Ignore);
                    if (!found.empty()) {
                        hit = found.front();
                        break;
                    }
                }
                if (hit != nullptr) {
                    blocked << "\n  leg " << i << " at " << feet << ": " << hit->GetGameObject().Name();
                    ++blockedLegs;
                    // One obstacle spans many samples, so the leg is left at the first hit. The
                    // other legs are still swept, and the failure lists each blocked leg of the
                    // loop once.
                    break;
                }
            }
        }
        EXPECT_EQ(blockedLegs, 0) << "loop " << l << " is cut:" << blocked.str();
    }
}

TEST_F(WalkLoopsInCity, EveryPointStandsOnTheSidewalkPavingAtKerbHeight) {
    for (const std::vector<Vector3>& loop : WalkLoops::Points()) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const Vector3 a = loop[i];
            const Vector3 middle = Vector3::Lerp(a, loop[(i + 1) % loop.size()], 0.5f);
            // The middle of the leg is tested too, since two good end points could be joined
            // across a stretch with no sidewalk.
            for (const Vector3& at : {a, middle}) {
                EXPECT_TRUE(CityPlan::OnStreet(at.x, at.z)) << at;
                float y = 0.0f;
                EXPECT_EQ(NameBelow(at + Vector3(0.0f, 1.0f, 0.0f), 3.0f, &y), "Road") << at;
                EXPECT_NEAR(y, CityPlan::cKerbHeight, 0.01f) << at;
                // The line above checks the built ground and this one the loop's own data; both
                // must agree with the kerb within 1 cm.
                EXPECT_NEAR(at.y, CityPlan::cKerbHeight, 0.01f) << at;
            }
        }
    }
}

/// One walker's progress round its loop, checked at every change of its target.
struct Lap {
    game::CharacterAnimation* walker = nullptr;
    // Kept only for the failure message.
    int first = 0;
    // The index last seen. When the walker's own index differs from it, the walker has just
    // finished with this point.
    int target = 0;
    int advances = 0;
};

TEST(WalkersInCity, EveryWalkerWalksAWholeLapOfItsLoop) {
    TestWorld world;
    world::SceneCatalog::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
    world.Step(5);
    world.GetScene().Find("GUIControls")->GetComponent<game::GUIControls>()->OnPlayButtonClick();
    world.Step(60);
    // With time stopped no walker would move, and the test would fail only after its full run of
    // frames.
    ASSERT_EQ(eng::Time::TimeScale(), 1.0f);

    std::vector<Lap> laps;
    for (auto* walker :
         world.GetScene().Find("SpawnCharacters")->GetComponentsInChildren<game::CharacterAnimation>()) {
        // Every walker stays awake wherever it is on its loop; the player stays at the start.
        walker->Distance = 100000;
        laps.push_back({walker, walker->CurrentWaypoint, walker->CurrentWaypoint, 0});
    }
    ASSERT_GE(laps.size(), 10u);

    // The longest loop at walking pace, with a minute to spare.
    float longest = 0.0f;
    for (const auto& loop : WalkLoops::Points()) {
        float length = 0.0f;
        for (size_t i = 0; i < loop.size(); ++i) {
            // The wrapped index adds the closing leg, which a walker has to cover as well.
            length += Vector3::Distance(loop[i], loop[(i + 1) % loop.size()]);
        }
        longest = std::max(longest, length);
    }
    // The walker is taken to move cMovingForce / 50 in each of 60 frames a second. A force of 1
    // would give 1.2 m/s, so a 240 m loop would get 200 + 60 seconds, or 15600 frames.
    const float pace = world::PedestrianBuilder::cMovingForce / 50.0f * 60.0f;
    const int frames = static_cast<int>((longest / pace + 60.0f) * 60.0f);
    size_t done = 0;
    for (int frame = 0; frame < frames && done < laps.size(); ++frame) {
        world.Step(1);
        done = 0;
        for (Lap& lap : laps) {
            game::CharacterAnimation& w = *lap.walker;
            const int n = static_cast<int>(w.Waypoints.size());
            ASSERT_FALSE(w.StartHitTimer)
                << "a walker fell at " << w.GetGameObject().GetTransform().Position();
            if (w.CurrentWaypoint != lap.target) {
                // The index may move on by one point only, from the last back to 0.
                ASSERT_EQ(w.CurrentWaypoint, (lap.target + 1) % n) << "a walker skipped a point";
                const Vector3 reached =
                    w.Waypoints[static_cast<size_t>(lap.target)]->GetGameObject().GetTransform().Position();
                // The body must be near the point it leaves behind, so an index that ran ahead of
                // its walker would not pass as progress.
                EXPECT_LT(Vector3::Distance(w.GetGameObject().GetTransform().Position(), reached), 0.5f);
                lap.target = w.CurrentWaypoint;
                ++lap.advances;
            }
            // As many advances as points make a lap from any start. A walker first heading for
            // point 2 of 4 reaches 2, 3, 0 and 1, then heads for 2 again. Walkers that have
            // finished keep walking and stay under the checks above.
            if (lap.advances >= n) {
                ++done;
            }
        }
    }
    for (const Lap& lap : laps) {
        EXPECT_GE(lap.advances, static_cast<int>(lap.walker->Waypoints.size()))
            << "a walker that set off for point " << lap.first << " stands at "
            << lap.walker->GetGameObject().GetTransform().Position() << " heading for point " << lap.target;
    }
}

} // namespace
} // namespace test
