// The layout of the city as plain data: roads, traffic lanes, building lots and named places.
#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace world {

/// Search directions of a traffic node, in the order the linking step tries them.
enum Turn : uint8_t {
    TurnN = 1 << 0,
    TurnE = 1 << 1,
    TurnS = 1 << 2,
    TurnW = 1 << 3,
    TurnNE = 1 << 4,
    TurnES = 1 << 5,
    TurnSW = 1 << 6,
    TurnWN = 1 << 7,
};

/// One traffic node: a marker on a lane with the directions in which the road goes on.
struct LaneNode {
    eng::Vector3 position;
    uint8_t turns = 0;
    /// On the hill road: searched along the node's own (pitched) axes and driven with wheel physics.
    bool hill = false;
    /// With `hill`: the node faces this point (the next node down its lane).
    eng::Vector3 facing;
};

/// A building on a block: footprint centre at ground level, size, and a colour scheme index.
struct BuildingLot {
    eng::Vector3 centre;
    eng::Vector3 size;
    int palette = 0;
};

/// A straight piece of road between two intersections (or an intersection's own square).
struct RoadPiece {
    eng::Vector3 centre;
    /// Length along X and Z; the road is flat except on the hill.
    float sizeX = 0.0f;
    float sizeZ = 0.0f;
    bool alongZ = false;
    bool intersection = false;
};

/// What fills one block between four streets.
enum class BlockKind { Buildings, Park, Helipad, Garage, GunStore, Plaza };

/// A block: the square between streets, inside the sidewalks.
struct Block {
    eng::Vector3 centre;
    float size = 0.0f;
    BlockKind kind = BlockKind::Buildings;
};

/// The city of "FreeRoam 2": about 600 x 600 units of streets inside, mountains to the east.
class CityPlan {
public:
    /// The plan, made once from a fixed seed.
    static const CityPlan& Get();

    /// Centre lines of the streets, the same on both axes (x = c roads run north-south, z = c east-west).
    static constexpr float cRoadLines[] = {-250.0f, -150.0f, -50.0f, 50.0f, 150.0f, 250.0f};
    static constexpr float cRoadHalfWidth = 6.0f;
    static constexpr float cSidewalkWidth = 3.0f;
    /// Height of the sidewalks' paving above the road.
    static constexpr float cKerbHeight = 0.15f;
    static constexpr float cLaneOffset = 2.5f;
    static constexpr float cNodeSpacing = 25.0f;
    /// The western ring road climbs over a hill between these z values.
    static constexpr float cHillFromZ = -140.0f;
    static constexpr float cHillToZ = -60.0f;
    static constexpr float cHillHeight = 6.0f;
    /// The start screen looks east over the park from this point, 14 up; the block it stands in keeps
    /// below cLowRiseHeight so that the view passes over its roofs to the skyline.
    static constexpr float cOverlookX = -110.0f;
    static constexpr float cOverlookZ = 14.0f;
    static constexpr float cLowRiseHeight = 9.0f;

    /// Ground height of the road surface at a point (0 except on the hill).
    static float RoadHeight(float x, float z);
    /// True when (x, z) lies on a road or its sidewalks.
    static bool OnStreet(float x, float z);

    const std::vector<LaneNode>& LaneNodes() const { return mNodes; }
    const std::vector<RoadPiece>& RoadPieces() const { return mRoads; }
    const std::vector<BuildingLot>& Buildings() const { return mBuildings; }
    const std::vector<Block>& Blocks() const { return mBlocks; }
    /// The first block of a kind (each special kind exists once).
    const Block& BlockOf(BlockKind kind) const;

private:
    CityPlan();
    void LayRoads();
    void LayLanes();
    void LayBuildings();

    std::vector<LaneNode> mNodes;
    std::vector<RoadPiece> mRoads;
    std::vector<BuildingLot> mBuildings;
    std::vector<Block> mBlocks;
};

} // namespace world
