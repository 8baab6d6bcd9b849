#include "world/city/CityTerrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"
#include "world/city/CityAtlas.h"
#include "world/city/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

constexpr float cMinX = -720.0f;
constexpr float cMaxX = 1000.0f;
constexpr float cMinZ = -720.0f;
constexpr float cMaxZ = 720.0f;
constexpr float cGrid = 10.0f;
/// How far (metres) the ground may be from the far grid's quads where that grid stands in for it: under a
/// pixel from the far distance, so that hills keep their shape when they switch.
constexpr float cFarFlat = 0.15f;
/// The same beyond the distant distance, three times as far, where a pixel covers three times as much.
constexpr float cDistantFlat = 3.0f * cFarFlat;
/// The city square (to the outer edge of the ring road's sidewalks).
constexpr float cCityEdge = 262.0f;
// Just below 0, the height at which the spur starts, and well above the sea at -1.2, so the sea's
// sheet passes unseen below the city.
constexpr float cCityFloor = -0.05f;
constexpr float cHillRoadX = -250.0f;

// A clamped cubic step, flat at both ends, so heights blend without a crease. The edges may be
// given in falling order: Smooth(-262, -340, -301) has t = -39 / -78 = 0.5 and returns 0.5. They
// must differ, as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = eng::Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

/// The hill's height profile along z, 1 at its top.
float HillProfile(float z) {
    if (z <= CityPlan::cHillFromZ || z >= CityPlan::cHillToZ) {
        return 0.0f;
    }
    // The squared sine has zero slope at both ends as well as at the top, so the hill meets the
    // flat ground without a kink.
    const float s =
        std::sin(eng::Mathf::PI * (z - CityPlan::cHillFromZ) / (CityPlan::cHillToZ - CityPlan::cHillFromZ));
    return s * s;
}

// Stays within 1.6 + 0.7 = 2.3 of zero. With the 1.8 and the city floor that Natural adds, open
// land lies between about -0.55 and 4.05, above the sea, until hill, mountains and shore are
// applied.
float Rolling(float x, float z) {
    return 1.6f * std::sin(x * 0.013f + 1.0f) * std::sin(z * 0.011f + 2.0f) +
           0.7f * std::sin(x * 0.037f) * std::sin(z * 0.029f + 1.0f);
}

// The rise is 0 up to x = 300 and 1 from 460, which keeps the range clear of the city edge at 262.
// At full rise the terms add up to between 18 - 2 = 16 and 18 + 45 + 55 + 2 = 120. Squaring the
// peaks narrows the summits.
float Mountains(float x, float z) {
    const float rise = Smooth(300.0f, 460.0f, x);
    if (rise <= 0.0f) {
        return 0.0f;
    }
    const float ridge = 0.5f + 0.5f * std::sin(z * 0.011f + std::sin(x * 0.008f) * 2.5f);
    const float peaks = std::max(0.0f, std::sin(x * 0.021f + 0.7f) * std::sin(z * 0.017f + 1.3f));
    const float crags = 0.5f * std::sin(x * 0.09f + z * 0.05f) * std::sin(z * 0.083f - x * 0.02f);
    return rise * (18.0f + 45.0f * ridge + 55.0f * peaks * peaks + 4.0f * crags);
}

// Works in plan view and ignores y. The clamped fraction along a to b comes back in t, so the
// caller can interpolate the height there. A zero-length segment gives t = 0, which makes this the
// distance to a.
float DistanceToSegment(float x, float z, const Vector3& a, const Vector3& b, float& t) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    t = len2 > 0.0f ? eng::Mathf::Clamp01(((x - a.x) * dx + (z - a.z) * dz) / len2) : 0.0f;
    const float px = a.x + dx * t - x;
    const float pz = a.z + dz * t - z;
    return std::sqrt(px * px + pz * pz);
}

/// Averages heights along a path so that the track climbs gently.
void SmoothHeights(std::vector<Vector3>& points, bool closed, int passes) {
    const size_t n = points.size();
    for (int pass = 0; pass < passes; ++pass) {
        // New heights go to a separate array so that a point is averaged from its neighbours' old
        // values; writing in place would make the result depend on the direction of travel.
        std::vector<float> ys(n);
        for (size_t i = 0; i < n; ++i) {
            // An open path keeps its end heights, which pins the spur to the city at one end and
            // to the loop at the other.
            if (!closed && (i == 0 || i + 1 == n)) {
                ys[i] = points[i].y;
                continue;
            }
            // Adding n first keeps the unsigned index from wrapping below zero at i = 0.
            const size_t prev = (i + n - 1) % n;
            const size_t next = (i + 1) % n;
            ys[i] = 0.25f * points[prev].y + 0.5f * points[i].y + 0.25f * points[next].y;
        }
        for (size_t i = 0; i < n; ++i) {
            points[i].y = ys[i];
        }
    }
}

// The slope is 0 on level ground and nears 1 on a cliff. Sand is complete below -0.6 and gone at
// 0.4. Rock is blended in last, so a steep shore shows rock, not sand.
Color GroundColor(float x, float z, float h, float slope) {
    const float n = 0.5f + 0.5f * std::sin(x * 0.05f + std::sin(z * 0.07f) * 2.0f);
    Color grass = Color::Lerp(Color(0.42f, 0.6f, 0.24f), Color(0.55f, 0.66f, 0.3f), n);
    if (h < CityTerrain::cSeaLevel + 1.6f) {
        grass = Color::Lerp(Color(0.86f, 0.8f, 0.62f), grass,
                            Smooth(CityTerrain::cSeaLevel + 0.6f, CityTerrain::cSeaLevel + 1.6f, h));
    }
    const Color rock =
        Color::Lerp(Color(0.55f, 0.5f, 0.45f), Color(0.7f, 0.66f, 0.6f), Smooth(40.0f, 90.0f, h));
    return Color::Lerp(grass, rock, Smooth(0.35f, 0.7f, slope));
}

} // namespace

const CityTerrain& CityTerrain::Get() {
    // The track is worked out on the first call; C++ runs this initialiser once even when threads
    // arrive together.
    static const CityTerrain terrain;
    return terrain;
}

CityTerrain::CityTerrain() {
    // A wobbly loop up in the mountains; its western end meets the spur from the city.
    const Vector3 centre(540.0f, 0.0f, -50.0f);
    const int count = 110;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * eng::Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        // At i = 0 the factor is 1 + 0.06 * cos(1) = 1.032, which puts the first point at x = 540
        // - 165.2 = 374.8 and z = -50. The spur also runs along z = -50, so it meets the loop
        // there. Whole-number multiples of a make the outline close.
        const float wobble = 1.0f + 0.12f * std::sin(3.0f * a) + 0.06f * std::cos(5.0f * a + 1.0f);
        const float x = centre.x - std::cos(a) * 160.0f * wobble;
        const float z = centre.z + std::sin(a) * 230.0f * wobble;
        mLoop.emplace_back(x, Natural(x, z), z);
    }
    // The loop has to be smoothed before the spur is laid, as the spur's far end copies the height
    // of the loop's first point.
    SmoothHeights(mLoop, true, 200);
    const Vector3 start(cCityEdge, 0.0f, -50.0f);
    const Vector3 end = mLoop.front();
    // Rounds down: 112.8 / 10 gives 11 pieces of about 10.25 units.
    const int steps = static_cast<int>((end.x - start.x) / 10.0f);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Vector3 p = Vector3::Lerp(start, end, t);
        p.y = i == 0 ? 0.0f : (i == steps ? end.y : Natural(p.x, p.z));
        mSpur.push_back(p);
    }
    SmoothHeights(mSpur, false, 60);
    // Both lists get the same floor and lift, so the shared junction point still matches. With y
    // at least 0.1 and the bed 0.4 lower, the bed stays above the sea at -1.2.
    for (Vector3& p : mLoop) {
        p.y = std::max(p.y, 0.0f) + 0.1f;
    }
    for (Vector3& p : mSpur) {
        p.y = std::max(p.y, 0.0f) + 0.1f;
    }
}

float CityTerrain::Natural(float x, float z) {
    // How far the point lies outside the city square, 0 within it. Inside, the height is therefore
    // cCityFloor before the hill is considered; the rolling land fades in over the next 60 units.
    const float outside = std::max({std::fabs(x) - cCityEdge, std::fabs(z) - cCityEdge, 0.0f});
    float h = cCityFloor + Smooth(0.0f, 60.0f, outside) * (Rolling(x, z) + 1.8f);
    // The hill the western ring road climbs: a mound that falls away to the west.
    const float hill = HillProfile(z) * CityPlan::cHillHeight;
    // The mound runs from the road's eastern sidewalk edge westwards. Beneath the road it stays
    // 0.4 under the hill's profile, to leave room for the road surface; from x = -262 it falls
    // away to nothing at -340.
    if (hill > 0.0f && x < cHillRoadX + CityPlan::cRoadHalfWidth + CityPlan::cSidewalkWidth) {
        const float under =
            x > cHillRoadX - 12.0f ? hill - 0.4f : hill * (1.0f - Smooth(-262.0f, -340.0f, x));
        // Taking the larger value lets the mound raise the land but not dig into it, even where
        // hill - 0.4 is negative.
        h = std::max(h, under);
    }
    h += Mountains(x, z);
    // Shores to the west, north and south; the far east runs into the sea behind the mountains.
    const float coast = std::max({-x - 520.0f, std::fabs(z) - 540.0f, x - 880.0f});
    // Pulls the land to cSeaLevel - 6 = -7.2, whatever h was, within 120 units of the shore line.
    // That is reached at x = -640, z = -660, z = 660 and x = 1000, so the grid's rim is under
    // water on all four sides.
    return h - Smooth(0.0f, 120.0f, coast) * (h - cSeaLevel + 6.0f);
}

float CityTerrain::TrackDistance(float x, float z, float& trackY) const {
    float best = std::numeric_limits<float>::max();
    trackY = 0.0f;
    const auto scan = [&](const std::vector<Vector3>& points, bool closed) {
        // An open path has one segment fewer than it has points. The subtraction needs a non-empty
        // list, which the constructor provides.
        const size_t segments = closed ? points.size() : points.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            const Vector3& a = points[i];
            const Vector3& b = points[(i + 1) % points.size()];
            float t = 0.0f;
            const float d = DistanceToSegment(x, z, a, b, t);
            if (d < best) {
                best = d;
                trackY = a.y + (b.y - a.y) * t;
            }
        }
    };
    scan(mLoop, true);
    scan(mSpur, false);
    return best;
}

float CityTerrain::Height(float x, float z) const {
    const float natural = Natural(x, z);
    // The spur starts at x = 262, so points west of it skip the search over about 120 segments. It
    // also keeps the track's bed from reshaping the ground under the city.
    if (x < cCityEdge) {
        return natural;
    }
    float trackY = 0.0f;
    const float d = TrackDistance(x, z, trackY);
    // The bed stays flat well past the track's edges so that the ground grid never rises through it.
    const float bed = trackY - 0.4f;
    // Full bed within 14.5 units of the centre line, untouched land from 36.5. At 25.5 the weight
    // is 0.5, so the height is midway between the two.
    const float w = 1.0f - Smooth(cTrackHalfWidth + 10.0f, cTrackHalfWidth + 32.0f, d);
    return natural + (bed - natural) * w;
}

eng::GameObject* CityTerrain::Build(eng::Scene& scene, eng::Transform* parent) const {
    const CityAtlas& atlas = CityAtlas::Get();
    auto material = std::make_shared<eng::Material>("Ground");
    material->SetTexture(atlas.Texture());

    const int nx = static_cast<int>((cMaxX - cMinX) / cGrid) + 1;
    const int nz = static_cast<int>((cMaxZ - cMinZ) / cGrid) + 1;
    std::vector<float> heights(static_cast<size_t>(nx * nz));
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            heights[static_cast<size_t>(j * nx + i)] =
                Height(cMinX + cGrid * static_cast<float>(i), cMinZ + cGrid * static_cast<float>(j));
        }
    }
    const auto at = [&](int i, int j) {
        return heights[static_cast<size_t>(std::clamp(j, 0, nz - 1) * nx + std::clamp(i, 0, nx - 1))];
    };
    MeshBuilder ground(atlas.Plain());
    const eng::Vector2 uv = atlas.Plain().At(0.5f, 0.5f);
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            const float x = cMinX + cGrid * static_cast<float>(i);
            const float z = cMinZ + cGrid * static_cast<float>(j);
            const Vector3 normal =
                Vector3(at(i - 1, j) - at(i + 1, j), 2.0f * cGrid, at(i, j - 1) - at(i, j + 1)).Normalized();
            float trackY = 0.0f;
            const float h = at(i, j);
            Color c = GroundColor(x, z, h, 1.0f - normal.y * normal.y * normal.y);
            if (x > cCityEdge && TrackDistance(x, z, trackY) < cTrackHalfWidth + 8.0f) {
                c = Color::Lerp(c, Color(0.62f, 0.5f, 0.36f), 0.6f);
            }
            ground.Vertex({x, h, z}, normal, c, uv);
        }
    }
    // The whole grid is solid, but cells under the city's streets and blocks are never seen: they are
    // left out of the drawn mesh.
    std::vector<int> solid;
    solid.reserve(static_cast<size_t>((nx - 1) * (nz - 1) * 6));
    const float hidden = CityPlan::cRoadLines[std::size(CityPlan::cRoadLines) - 1];
    const auto hiddenCell = [&](int i, int j) {
        const float x = cMinX + cGrid * static_cast<float>(i);
        const float z = cMinZ + cGrid * static_cast<float>(j);
        return x >= -hidden && x + cGrid <= hidden && z >= -hidden && z + cGrid <= hidden;
    };
    // From far away the ground is drawn on a grid twice as coarse, over the same corner points: each
    // square of 2 x 2 cells, where all four are drawn and the five points it leaves out lie on its two
    // triangles (to cFarFlat), as one quad.
    const auto flatSquare = [&](int si, int sj) {
        const auto off = [&](int i, int j, float between) {
            return std::fabs(at(i, j) - between) > cFarFlat;
        };
        const float a = at(si, sj);
        const float b = at(si, sj + 2);
        const float c = at(si + 2, sj + 2);
        const float d = at(si + 2, sj);
        return !off(si + 1, sj, 0.5f * (a + d)) && !off(si, sj + 1, 0.5f * (a + b)) &&
               !off(si + 1, sj + 2, 0.5f * (b + c)) && !off(si + 2, sj + 1, 0.5f * (d + c)) &&
               !off(si + 1, sj + 1, 0.5f * (a + c));
    };
    const auto wholeSquare = [&](int i, int j) {
        const int si = i - i % 2;
        const int sj = j - j % 2;
        return si + 2 < nx && sj + 2 < nz && !hiddenCell(si, sj) && !hiddenCell(si + 1, sj) &&
               !hiddenCell(si, sj + 1) && !hiddenCell(si + 1, sj + 1) && flatSquare(si, sj);
    };
    // Beyond the distant distance, blocks of 4 x 4 cells, all drawn, whose 25 points lie on the block's
    // two triangles to cDistantFlat, are one quad.
    const auto distantBlock = [&](int i, int j) {
        const int bi = i - i % 4;
        const int bj = j - j % 4;
        if (bi + 4 >= nx || bj + 4 >= nz) {
            return false;
        }
        const float a = at(bi, bj);
        const float b = at(bi, bj + 4);
        const float c = at(bi + 4, bj + 4);
        const float d = at(bi + 4, bj);
        for (int dj = 0; dj <= 4; ++dj) {
            for (int di = 0; di <= 4; ++di) {
                if (di < 4 && dj < 4 && hiddenCell(bi + di, bj + dj)) {
                    return false;
                }
                const float u = 0.25f * static_cast<float>(di);
                const float v = 0.25f * static_cast<float>(dj);
                const float plane =
                    u >= v ? a + (d - a) * (u - v) + (c - a) * v : a + (b - a) * (v - u) + (c - a) * u;
                if (std::fabs(at(bi + di, bj + dj) - plane) > cDistantFlat) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int j = 0; j + 1 < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const MeshBuilder::Seen fine =
                distantBlock(i, j) ? MeshBuilder::Seen::NearAndFar : MeshBuilder::Seen::Always;
            ground.SetSeen(wholeSquare(i, j) ? MeshBuilder::Seen::Near : fine);
            const auto a = static_cast<uint32_t>(j * nx + i);
            const auto b = static_cast<uint32_t>((j + 1) * nx + i);
            const size_t first = ground.Indices().size();
            ground.Triangle(a, b, b + 1);
            ground.Triangle(a, b + 1, a + 1);
            solid.insert(solid.end(), ground.Indices().begin() + static_cast<long>(first),
                         ground.Indices().end());
            if (hiddenCell(i, j)) {
                ground.DropLastTriangles(static_cast<int>((ground.Indices().size() - first) / 3));
            }
        }
    }
    const auto index = [&](int vi, int vj) { return static_cast<uint32_t>(vj * nx + vi); };
    for (int j = 0; j + 2 < nz; j += 2) {
        for (int i = 0; i + 2 < nx; i += 2) {
            if (!wholeSquare(i, j)) {
                continue;
            }
            ground.SetSeen(distantBlock(i, j) ? MeshBuilder::Seen::FarOnly : MeshBuilder::Seen::Far);
            // Round the square's edge: each side, and the neighbour square beyond it.
            const struct {
                int ai, aj, ni, nj;
            } sides[4] = {{0, 0, 0, -2}, {2, 0, 2, 0}, {2, 2, 0, 2}, {0, 2, -2, 0}};
            const auto fineBeyond = [&](int side) {
                const int ni = i + sides[side].ni;
                const int nj = j + sides[side].nj;
                return ni >= 0 && nj >= 0 && ni + 1 < nx && nj + 1 < nz && !wholeSquare(ni, nj);
            };
            if (!fineBeyond(0) && !fineBeyond(1) && !fineBeyond(2) && !fineBeyond(3)) {
                ground.Triangle(index(i, j), index(i, j + 2), index(i + 2, j + 2));
                ground.Triangle(index(i, j), index(i + 2, j + 2), index(i + 2, j));
                continue;
            }
            // Beside a neighbour that keeps its fine cells, whose edge bends through the point in the middle
            // of this side, the quad is a fan round its centre through that point too: no crack between.
            std::vector<uint32_t> rim;
            for (int side = 0; side < 4; ++side) {
                const int ai = i + sides[side].ai;
                const int aj = j + sides[side].aj;
                const int bi = i + sides[(side + 1) % 4].ai;
                const int bj = j + sides[(side + 1) % 4].aj;
                rim.push_back(index(ai, aj));
                if (fineBeyond(side)) {
                    rim.push_back(index((ai + bi) / 2, (aj + bj) / 2));
                }
            }
            for (size_t k = 0; k < rim.size(); ++k) {
                ground.Triangle(index(i + 1, j + 1), rim[k], rim[(k + 1) % rim.size()]);
            }
        }
    }
    // The distant blocks, each a fan round its centre through every point its neighbours' edges use
    // along its sides (none but the corners beside another distant block), so that no crack opens.
    ground.SetSeen(MeshBuilder::Seen::Distant);
    for (int j = 0; j + 4 < nz; j += 4) {
        for (int i = 0; i + 4 < nx; i += 4) {
            if (!distantBlock(i, j)) {
                continue;
            }
            const struct {
                int ai, aj, di, dj;
            } sides[4] = {{0, 0, 0, -1}, {4, 0, 1, 0}, {4, 4, 0, 1}, {0, 4, -1, 0}};
            const auto inGrid = [&](int si, int sj) {
                return si >= 0 && sj >= 0 && si + 2 < nx && sj + 2 < nz;
            };
            std::vector<uint32_t> rim;
            bool corners = true;
            for (int side = 0; side < 4; ++side) {
                const int ai = i + sides[side].ai;
                const int aj = j + sides[side].aj;
                const int stepI = (sides[(side + 1) % 4].ai - sides[side].ai) / 4;
                const int stepJ = (sides[(side + 1) % 4].aj - sides[side].aj) / 4;
                rim.push_back(index(ai, aj));
                const int di = sides[side].di;
                const int dj = sides[side].dj;
                const int ni = i + 4 * di;
                const int nj = j + 4 * dj;
                if (ni >= 0 && nj >= 0 && ni + 4 < nx && nj + 4 < nz && distantBlock(ni, nj)) {
                    continue;
                }
                corners = false;
                for (int half = 0; half < 2; ++half) {
                    const int e0i = ai + stepI * 2 * half;
                    const int e0j = aj + stepJ * 2 * half;
                    const int mi = e0i + stepI;
                    const int mj = e0j + stepJ;
                    // This block's square along the half side, and the neighbour's square beyond it: a coarse
                    // one uses the middle point only if it fans towards a fine square here.
                    const int oi = std::min(e0i, e0i + 2 * stepI) - (di > 0 ? 2 : 0);
                    const int oj = std::min(e0j, e0j + 2 * stepJ) - (dj > 0 ? 2 : 0);
                    const int qi = oi + 2 * di;
                    const int qj = oj + 2 * dj;
                    const bool coarseBeyond = inGrid(qi, qj) && wholeSquare(qi, qj);
                    if (!coarseBeyond || !wholeSquare(oi, oj)) {
                        rim.push_back(index(mi, mj));
                    }
                    if (half == 0) {
                        rim.push_back(index(mi + stepI, mj + stepJ));
                    }
                }
            }
            if (corners) {
                ground.Triangle(index(i, j), index(i, j + 4), index(i + 4, j + 4));
                ground.Triangle(index(i, j), index(i + 4, j + 4), index(i + 4, j));
                continue;
            }
            for (size_t k = 0; k < rim.size(); ++k) {
                ground.Triangle(index(i + 2, j + 2), rim[k], rim[(k + 1) % rim.size()]);
            }
        }
    }
    ground.SetSeen(MeshBuilder::Seen::Always);

    eng::GameObject* terrain = scene.CreateGameObject("Terrain", parent);
    terrain->SetLayer(GameLayers::Ground);
    terrain->AddComponent<eng::MeshFilter>(ground.Finish("Terrain"));
    auto* renderer = terrain->AddComponent<eng::MeshRenderer>(material);
    renderer->SetStatic(true);
    // Its hills are low beside the shadow range; leaving it out of the shadow pass saves a lot of work.
    renderer->SetCastShadows(false);
    terrain->AddComponent<eng::MeshCollider>()->SetMesh(ground.Vertices(), std::move(solid));

    // The dirt track: a ribbon over its bed, loop and spur, with a slightly darker rut in the middle.
    MeshBuilder track(atlas.Plain());
    const auto ribbon = [&](const std::vector<Vector3>& points, bool closed) {
        const size_t n = points.size();
        const size_t last = closed ? n : n - 1;
        for (size_t k = 0; k < last; ++k) {
            const Vector3& a = points[k];
            const Vector3& b = points[(k + 1) % n];
            const Vector3 along = Vector3(b.x - a.x, 0.0f, b.z - a.z).Normalized();
            const Vector3 side(along.z, 0.0f, -along.x);
            const Vector3 normal = Vector3::Cross(b - a, side).Normalized();
            const Vector3 up = normal.y < 0.0f ? -normal : normal;
            const float shade = (k % 2 == 0) ? 1.0f : 0.96f;
            const Color dirt(0.66f * shade, 0.52f * shade, 0.36f * shade);
            // Each piece runs a little past its end so the joints at bends are closed.
            const Vector3 ext = along * 0.8f;
            track.Quad(a - side * cTrackHalfWidth - ext, b - side * cTrackHalfWidth + ext,
                       b + side * cTrackHalfWidth + ext, a + side * cTrackHalfWidth - ext, up, dirt);
        }
    };
    ribbon(mLoop, true);
    ribbon(mSpur, false);
    eng::GameObject* dirt = scene.CreateGameObject("DirtTrack", parent);
    dirt->SetLayer(GameLayers::Ground);
    dirt->AddComponent<eng::MeshFilter>(track.Finish("DirtTrack"));
    dirt->AddComponent<eng::MeshRenderer>(material)->SetStatic(true);
    dirt->AddComponent<eng::MeshCollider>()->SetMesh(track.Vertices(), track.IndicesForCollider());

    MeshBuilder water(atlas.Plain());
    const float r = 6000.0f;
    water.Quad({-r, cSeaLevel, -r}, {-r, cSeaLevel, r}, {r, cSeaLevel, r}, {r, cSeaLevel, -r}, Vector3::Up(),
               Color(0.2f, 0.45f, 0.55f));
    eng::GameObject* sea = scene.CreateGameObject("Sea", parent);
    sea->SetLayer(GameLayers::Ground);
    sea->AddComponent<eng::MeshFilter>(water.Finish("Sea"));
    auto* seaRenderer = sea->AddComponent<eng::MeshRenderer>(material);
    seaRenderer->SetStatic(true);
    seaRenderer->SetCastShadows(false);
    return terrain;
}

} // namespace world
