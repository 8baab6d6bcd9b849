/*
 * Builds one city into a static world before a suite's first test, frees it after the last, and
 * answers straight-down ray queries that ignore triggers, so a gameplay zone lying over the ground
 * is not reported as the ground.
 */
#include "tests/city/CityFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "world/city/CityBuilder.h"

namespace test {

std::unique_ptr<TestWorld> CityFixture::sWorld;
world::CityRefs CityFixture::sRefs;

void CityFixture::SetUpTestSuite() {
    sWorld = std::make_unique<TestWorld>();
    sWorld->Build([](eng::Scene& scene) { sRefs = world::CityBuilder::Build(scene); }, "City Test");
    sWorld->Step(1);
}

void CityFixture::TearDownTestSuite() {
    sWorld.reset();
    // Emptied together with the world, so no reference into the old scene carries over to the next
    // suite.
    sRefs = {};
}

bool CityFixture::Down(float x, float z, eng::RaycastHit& hit, float height) {
    return eng::Physics::Raycast({x, height, z}, eng::Vector3::Down(), hit, 200.0f,
                                 eng::Physics::cDefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore);
}

std::string CityFixture::NameBelow(const eng::Vector3& from, float reach, float* hitY) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(from, eng::Vector3::Down(), hit, reach, eng::Physics::cDefaultRaycastLayers,
                               eng::QueryTriggerInteraction::Ignore)) {
        return "";
    }
    // Written on a hit only; after a miss the caller's value is unchanged.
    if (hitY != nullptr) {
        *hitY = hit.point.y;
    }
    return hit.gameObject->Name();
}

} // namespace test
