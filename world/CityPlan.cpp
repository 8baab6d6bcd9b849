/*
 * Computes the city once, from a fixed grid of street lines, into plain lists that are read-only
 * afterwards. Roads, lane nodes and blocks with their buildings are laid by three passes that read
 * only constants and the static height function, so none depends on another's output. One stretch
 * of the westernmost street rises over a hill, and both the height function and the lane pass
 * treat it apart from the flat grid. Buildings vary through a seeded generator, which makes the
 * order of its draws part of the layout.
 */
#include "world/CityPlan.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace world {

using eng::Vector3;

namespace {

constexpr int cLineCount = static_cast<int>(std::size(CityPlan::cRoadLines));
constexpr float cFirstLine = CityPlan::cRoadLines[0];
constexpr float cLastLine = CityPlan::cRoadLines[cLineCount - 1];
/// Markers float this far above the road so that a car set 0.5 below one sits on its wheels.
constexpr float cMarkerHeight = 0.5f;
constexpr float cHillNodeSpacing = 10.0f;
constexpr float cHillRoadX = cFirstLine;

/// A small deterministic generator so that the plan never depends on the engine's seed.
class PlanRandom {
public:
    explicit PlanRandom(uint32_t seed) : mState(seed) {}
    float Next01() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on; the top 24 bits
        // are used below because a float holds them exactly, so the result stays under 1.
        mState = mState * 1664525u + 1013904223u;
        return static_cast<float>(mState >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next01(); }
    // The upper end is excluded: Range(0, 4) with a draw of 0.6 gives 2.4, cut to 2. b must be
    // greater than a, since an empty span would divide by zero.
    int Range(int a, int b) { return a + static_cast<int>(Next01() * static_cast<float>(b - a)) % (b - a); }

private:
    uint32_t mState;
};

bool OnHillLane(float x, float z) {
    return std::fabs(x - cHillRoadX) <= CityPlan::cRoadHalfWidth + CityPlan::cSidewalkWidth &&
           z > CityPlan::cHillFromZ && z < CityPlan::cHillToZ;
}

} // namespace

const CityPlan& CityPlan::Get() {
    static const CityPlan plan;
    return plan;
}

CityPlan::CityPlan() {
    LayRoads();
    LayLanes();
    LayBuildings();
}

float CityPlan::RoadHeight(float x, float z) {
    if (!OnHillLane(x, z)) {
        return 0.0f;
    }
    // t runs from 0 to 1 along the hill, and squaring the sine makes the slope vanish at both
    // ends, so the hill joins the flat road without a kink: z = -120 gives t = 0.25 and a height
    // of 3, z = -100 the full 6.
    const float t = (z - cHillFromZ) / (cHillToZ - cHillFromZ);
    const float s = std::sin(eng::Mathf::PI * t);
    return cHillHeight * s * s;
}

bool CityPlan::OnStreet(float x, float z) {
    const float reach = cRoadHalfWidth + cSidewalkWidth;
    // Without this bound the streets would count as endless: (400, 50) lies on the line z = 50 but
    // outside the ring, whose outer edge is at 259.
    const bool insideRing = x >= cFirstLine - reach && x <= cLastLine + reach && z >= cFirstLine - reach &&
                            z <= cLastLine + reach;
    if (!insideRing) {
        return false;
    }
    for (float line : cRoadLines) {
        if (std::fabs(x - line) <= reach || std::fabs(z - line) <= reach) {
            return true;
        }
    }
    return false;
}

void CityPlan::LayRoads() {
    const float width = 2.0f * cRoadHalfWidth;
    for (int i = 0; i < cLineCount; ++i) {
        for (int j = 0; j < cLineCount; ++j) {
            mRoads.push_back({Vector3(cRoadLines[i], 0.0f, cRoadLines[j]), width, width, false, true});
        }
    }
    for (int i = 0; i < cLineCount; ++i) {
        for (int j = 0; j + 1 < cLineCount; ++j) {
            const float from = cRoadLines[j] + cRoadHalfWidth;
            const float to = cRoadLines[j + 1] - cRoadHalfWidth;
            const float middle = 0.5f * (from + to);
            const float length = to - from;
            mRoads.push_back({Vector3(cRoadLines[i], 0.0f, middle), width, length, true, false});
            mRoads.push_back({Vector3(middle, 0.0f, cRoadLines[i]), length, width, false, false});
        }
    }
}

void CityPlan::LayLanes() {
    const float lane = cLaneOffset;
    const auto node = [this](float x, float z, uint8_t turns) {
        mNodes.push_back({Vector3(x, RoadHeight(x, z) + cMarkerHeight, z), turns, false, Vector3()});
    };
    // Every intersection has a node at each corner of its square; each lies on two lanes and goes on
    // along both (traffic keeps to the right).
    for (float c : cRoadLines) {
        for (float r : cRoadLines) {
            node(c + lane, r - lane, TurnN | TurnE);
            node(c + lane, r + lane, TurnN | TurnW);
            node(c - lane, r + lane, TurnW | TurnS);
            node(c - lane, r - lane, TurnS | TurnE);
        }
    }
    // Straight stretches between intersections.
    for (float c : cRoadLines) {
        for (int j = 0; j + 1 < cLineCount; ++j) {
            const float from = cRoadLines[j];
            const float to = cRoadLines[j + 1];
            // Both values come from the same array, so the exact comparison is reliable. Only the
            // stretch from -150 to -50 encloses the hill; its north-south nodes are left to
            // hillLane below.
            const bool hill = c == cHillRoadX && from < cHillFromZ && to > cHillToZ;
            // Stops short of the next intersection's corner nodes: between -250 and -150 it places
            // -225, -200 and -175.
            for (float along = from + cNodeSpacing; along < to - lane - 1.0f; along += cNodeSpacing) {
                if (!hill) {
                    node(c + lane, along, TurnN);
                    node(c - lane, along, TurnS);
                }
                node(along, c - lane, TurnE);
                node(along, c + lane, TurnW);
            }
        }
    }
    // The hill road: nodes close together, each facing the next one down its lane.
    const auto hillLane = [this](float x, bool north) {
        std::vector<Vector3> points;
        for (float z = cHillFromZ; z <= cHillToZ + 0.01f; z += cHillNodeSpacing) {
            points.emplace_back(x, RoadHeight(x, z) + cMarkerHeight, z);
        }
        if (!north) {
            std::reverse(points.begin(), points.end());
        }
        // The last node of a lane has no successor, so it faces a point 10 units beyond the hill
        // at flat-road height: z = -50 going north, -150 going south.
        const float endZ = north ? cHillToZ + cHillNodeSpacing : cHillFromZ - cHillNodeSpacing;
        for (size_t k = 0; k < points.size(); ++k) {
            const Vector3 next = k + 1 < points.size() ? points[k + 1] : Vector3(x, cMarkerHeight, endZ);
            // TurnN serves the southbound lane too, because a hill node is searched along its own
            // axes, which follow the facing point.
            mNodes.push_back({points[k], TurnN, true, next});
        }
    };
    hillLane(cHillRoadX + lane, true);
    hillLane(cHillRoadX - lane, false);
}

const Block& CityPlan::BlockOf(BlockKind kind) const {
    for (const Block& block : mBlocks) {
        if (block.kind == kind) {
            return block;
        }
    }
    throw std::logic_error("the city plan has no block of that kind");
}

void CityPlan::LayBuildings() {
    // One generator serves the whole grid, so an added or dropped draw changes the buildings laid
    // after it.
    PlanRandom random(20261222u);
    const float reach = cRoadHalfWidth + cSidewalkWidth;
    for (int i = 0; i + 1 < cLineCount; ++i) {
        for (int j = 0; j + 1 < cLineCount; ++j) {
            const float x0 = cRoadLines[i] + reach;
            const float x1 = cRoadLines[i + 1] - reach;
            const float z0 = cRoadLines[j] + reach;
            const float z1 = cRoadLines[j + 1] - reach;
            Block block{Vector3(0.5f * (x0 + x1), 0.0f, 0.5f * (z0 + z1)), x1 - x0, BlockKind::Buildings};
            if (i == 2 && j == 2) {
                block.kind = BlockKind::Park;
            } else if (i == 0 && j == 0) {
                block.kind = BlockKind::Helipad;
            } else if (i == 3 && j == 1) {
                block.kind = BlockKind::Garage;
            } else if (i == 1 && j == 3) {
                block.kind = BlockKind::GunStore;
            } else if (i == 4 && j == 4) {
                block.kind = BlockKind::Plaza;
            }
            mBlocks.push_back(block);
            if (block.kind != BlockKind::Buildings) {
                continue;
            }
            const bool lowRise = cOverlookX > x0 && cOverlookX < x1 && cOverlookZ > z0 && cOverlookZ < z1;
            // A block holds a 3 x 3 grid of plots with a little room between them; each plot gets one
            // building, taller towards the middle of the city.
            const int plots = 3;
            const float plot = block.size / plots;
            // 1 at the city's middle, falling to 0 at 300 units out: a block centred at (-100, 0)
            // gets about 0.67, a corner block about 0.06.
            const float centreness =
                1.0f - std::min(1.0f, std::hypot(block.centre.x, block.centre.z) / (cLastLine * 1.2f));
            for (int px = 0; px < plots; ++px) {
                for (int pz = 0; pz < plots; ++pz) {
                    // The centre plot stays empty in about six cases of ten; for the other plots
                    // the condition ends before the draw.
                    if (px == 1 && pz == 1 && random.Next01() < 0.6f) {
                        continue;
                    }
                    const float width = random.Range(plot * 0.55f, plot * 0.85f);
                    const float depth = random.Range(plot * 0.55f, plot * 0.85f);
                    float height = random.Range(6.0f, 14.0f) + centreness * random.Range(4.0f, 30.0f);
                    if (lowRise) {
                        // An ordinary height of 12 becomes 7 here, and from 20 upwards the cap of
                        // 9 holds.
                        height = std::min(cLowRiseHeight, 4.0f + 0.25f * height);
                    }
                    const Vector3 centre(x0 + plot * (px + 0.5f), 0.0f, z0 + plot * (pz + 0.5f));
                    mBuildings.push_back({centre, Vector3(width, height, depth), random.Range(0, 4)});
                }
            }
        }
    }
}

} // namespace world
