// One city built once for a whole suite (building it is the expensive part) and ray helpers.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "tests/support/TestWorld.h"
#include "world/city/CityRefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test {

class CityFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    /// The first solid hit straight down from `height` above (x, z), within 200 units.
    static bool Down(float x, float z, eng::RaycastHit& hit, float height = 60.0f);
    /// Name of what a straight-down ray from `from` meets first within `reach`, or "" for nothing.
    static std::string NameBelow(const eng::Vector3& from, float reach, float* hitY = nullptr);

    static std::unique_ptr<TestWorld> sWorld;
    static world::CityRefs sRefs;
};

} // namespace test
