/*
 * Turns the lots of the city plan into merged meshes and solid boxes. Build first finds the lots
 * of the buyable buildings, then walks the plan once: Body draws walls, roof and clutter into the
 * chunk's mesh builder, HouseFront adds a street front to the buyable ones, and Solid makes the
 * collider and occluder from the same base and size. Variety comes from hashes of a seed made from
 * the lot's index, so the same plan gives the same city on every load, and reordering the lots
 * changes their looks. The mesh builder's detail setting is shared state, which Body returns to
 * Always after each use.
 */
#include "world/city/BuildingBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Occluder.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"
#include "world/city/CityAtlas.h"
#include "world/city/CityChunks.h"
#include "world/city/CityRefs.h"
#include "world/city/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

// Height on which the bodies, house fronts and door spots stand.
constexpr float cGround = 0.15f;

// Mixes the bits with steps that can each be undone, so two different inputs never give the same
// 32-bit result. Zero stays zero.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Gives a fraction from 0 to 1, both ends included, from the low 16 bits of the hash. Each use has
// its own salt, so one seed yields several unrelated values; reusing a salt would tie two features
// together.
float Unit(uint32_t seed, uint32_t salt) {
    return static_cast<float>(Hash(seed * 31u + salt) & 0xffffu) / 65535.0f;
}

/// The blocks that hold a buyable building, and its colour.
struct HouseSite {
    int blockX;
    int blockZ;
    Color accent;
};

// The position in this list is also the index into houseLots, refs.houseDoors and
// refs.houseStarts, so reordering the entries changes which building each index means.
const std::array<HouseSite, 5> cHouseSites = {{
    {1, 1, {1.0f, 0.78f, 0.3f}},
    {3, 3, {0.35f, 0.8f, 0.78f}},
    {2, 0, {0.9f, 0.45f, 0.68f}},
    {0, 2, {0.62f, 0.86f, 0.35f}},
    {4, 2, {1.0f, 0.58f, 0.3f}},
}};

// Block (i, j) lies between road lines i and i + 1 along x, and j and j + 1 along z. Both axes use
// the same list of lines, so the last valid block index is two less than the number of lines.
Vector3 BlockCentre(int i, int j) {
    const float x0 = CityPlan::cRoadLines[i];
    const float x1 = CityPlan::cRoadLines[i + 1];
    const float z0 = CityPlan::cRoadLines[j];
    const float z1 = CityPlan::cRoadLines[j + 1];
    return {0.5f * (x0 + x1), 0.0f, 0.5f * (z0 + z1)};
}

/// The lot of a block nearest the middle of its southern street.
size_t HouseLot(const std::vector<BuildingLot>& lots, const Vector3& blockCentre) {
    size_t best = 0;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t k = 0; k < lots.size(); ++k) {
        const Vector3& c = lots[k].centre;
        // Only lots within 45 of the block's centre on both axes compete, which keeps lots of
        // other blocks out. If none qualifies, the result stays at index 0.
        if (std::fabs(c.x - blockCentre.x) > 45.0f || std::fabs(c.z - blockCentre.z) > 45.0f) {
            continue;
        }
        // Distance north of the row at z offset -41 counts double, so being near the street
        // outweighs being near the middle. A lot 10 to the side at offset -41 scores 10 and beats
        // one dead centre at offset -30, which scores 22. On a tie the earlier lot wins.
        const float score = std::fabs(c.x - blockCentre.x) + 2.0f * (c.z - blockCentre.z + 41.0f);
        if (score < bestScore) {
            bestScore = score;
            best = k;
        }
    }
    return best;
}

/// Door, awning and a coloured sign on the south face of a buyable building.
void HouseFront(MeshBuilder& b, const BuildingLot& lot, const Color& accent) {
    // South is towards lower z, so each part is moved out by subtracting from this value. Boxes
    // are placed by their centre: the door is 0.12 deep and sits 0.06 out, which puts its back
    // exactly on the wall.
    const float face = lot.centre.z - 0.5f * lot.size.z;
    const float x = lot.centre.x;
    b.Box({x, cGround + 1.25f, face - 0.06f}, {2.0f, 2.5f, 0.12f}, Color(0.35f, 0.22f, 0.14f));
    b.Box({x, cGround + 2.5f, face - 0.1f}, {2.6f, 0.2f, 0.2f}, Color(0.95f, 0.95f, 0.92f));
    b.Box({x, cGround + 3.0f, face - 0.9f}, {4.2f, 0.15f, 1.8f}, accent * 0.8f);
    b.Box({x, cGround + 4.4f, face - 0.15f}, {5.0f, 1.2f, 0.3f}, accent);
    // The pale panel spans 0.29 to 0.35 out from the wall, while the sign behind it ends at 0.30,
    // so it stands proud of the sign and their front faces never share a plane.
    b.Box({x, cGround + 4.4f, face - 0.32f}, {4.4f, 0.7f, 0.06f}, Color(1.0f, 1.0f, 0.95f));
    for (float s : {-2.4f, 2.4f}) {
        b.Box({x + s, cGround + 0.45f, face - 0.6f}, {0.9f, 0.9f, 0.9f}, Color(0.55f, 0.5f, 0.45f));
        b.Box({x + s, cGround + 1.1f, face - 0.6f}, {0.8f, 0.5f, 0.8f}, Color(0.35f, 0.6f, 0.3f));
    }
}

/// Four upright faces round the rectangle (x0, z0) - (x1, z1) from y0 to y1, facing out, or in when
/// `inward`.
void UprightSides(MeshBuilder& b, float x0, float z0, float x1, float z1, float y0, float y1,
                  const Color& color, bool inward = false) {
    // Only the normals flip for inward faces; the corners keep the same order.
    const float s = inward ? -1.0f : 1.0f;
    b.Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, Vector3::Back() * s, color);
    b.Quad({x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, Vector3::Forward() * s, color);
    b.Quad({x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, Vector3::Left() * s, color);
    b.Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, Vector3::Right() * s, color);
}

} // namespace

// Towers above 32 always get the glass style, whatever their palette; at exactly 32 the palette
// still decides. The palette must not be negative, since the result is used as an array index.
int BuildingBuilder::StyleFor(int palette, float height) {
    return height > 32.0f ? 2 : palette % CityAtlas::cStyles;
}

// The row follows the facade style and the seed picks one of its three colours, so a lot keeps its
// colour between loads.
Color BuildingBuilder::TintFor(int style, uint32_t seed) {
    static const Color tints[CityAtlas::cStyles][3] = {
        {{0.96f, 0.93f, 0.86f}, {0.88f, 0.89f, 0.92f}, {0.95f, 0.86f, 0.72f}},
        {{0.93f, 0.64f, 0.5f}, {0.97f, 0.82f, 0.56f}, {0.98f, 0.74f, 0.66f}},
        {{0.76f, 0.9f, 0.95f}, {0.88f, 0.92f, 0.96f}, {0.72f, 0.82f, 0.97f}},
        {{0.88f, 0.52f, 0.42f}, {0.78f, 0.58f, 0.46f}, {0.96f, 0.86f, 0.7f}},
    };
    return tints[style % CityAtlas::cStyles][Hash(seed) % 3];
}

void BuildingBuilder::Body(MeshBuilder& b, const Vector3& base, const Vector3& size, int style,
                           const Color& tint, uint32_t seed, bool shops) {
    const CityAtlas& atlas = CityAtlas::Get();
    const float x0 = base.x - 0.5f * size.x;
    const float x1 = base.x + 0.5f * size.x;
    const float z0 = base.z - 0.5f * size.z;
    const float z1 = base.z + 0.5f * size.z;
    const float y0 = base.y;
    const float top = base.y + size.y;
    // Buildings 9 high or lower get no shop floor even when asked. shopTop is then 0 and the
    // facade starts at the base.
    const bool withShops = shops && size.y > 9.0f;
    const float shopTop = withShops ? CityAtlas::cShopTileHeight : 0.0f;
    // Each wall runs from left to right as seen from outside.
    const struct {
        Vector3 a, b, n;
    } walls[4] = {
        {{x0, y0, z0}, {x1, y0, z0}, Vector3::Back()},
        {{x1, y0, z1}, {x0, y0, z1}, Vector3::Forward()},
        {{x1, y0, z0}, {x1, y0, z1}, Vector3::Right()},
        {{x0, y0, z1}, {x0, y0, z0}, Vector3::Left()},
    };
    // Hashed apart from the facade style, so any shop front can appear under any facade.
    const int shopStyle = static_cast<int>(Hash(seed + 7u) % CityAtlas::cStyles);
    for (const auto& w : walls) {
        if (withShops) {
            b.TiledWall(w.a, w.b, shopTop, w.n, tint, atlas.ShopFront(shopStyle), CityAtlas::cFacadeTileWidth,
                        CityAtlas::cShopTileHeight);
        }
        // The facade starts where the shop floor ends and loses that much height, so the wall
        // still finishes level with the roof.
        const Vector3 lift(0.0f, shopTop, 0.0f);
        b.TiledWall(w.a + lift, w.b + lift, size.y - shopTop, w.n, tint, atlas.Facade(style),
                    CityAtlas::cFacadeTileWidth, CityAtlas::cFacadeTileHeight);
    }
    const Color roof(0.5f, 0.49f, 0.47f);
    b.Quad({x0, top, z0}, {x0, top, z1}, {x1, top, z1}, {x1, top, z0}, Vector3::Up(), roof);
    const Color rim = tint * 0.85f;
    const float t = 0.35f;
    const float p = 0.9f;
    b.SetSeen(MeshBuilder::Seen::Near);
    b.Box({base.x, top + 0.5f * p, z0 + 0.5f * t}, {size.x, p, t}, rim);
    b.Box({base.x, top + 0.5f * p, z1 - 0.5f * t}, {size.x, p, t}, rim);
    // The side boxes are shorter by two thicknesses because the front and back ones already fill
    // the corners: on a building 20 deep they are 19.3 long.
    b.Box({x0 + 0.5f * t, top + 0.5f * p, base.z}, {t, p, size.z - 2.0f * t}, rim);
    b.Box({x1 - 0.5f * t, top + 0.5f * p, base.z}, {t, p, size.z - 2.0f * t}, rim);
    // From afar the parapet is the surface its four boxes show: outside, top and inside, without the
    // faces where the boxes meet.
    b.SetSeen(MeshBuilder::Seen::Far);
    UprightSides(b, x0, z0, x1, z1, top, top + p, rim);
    UprightSides(b, x0 + t, z0 + t, x1 - t, z1 - t, top, top + p, rim, true);
    const float y = top + p;
    b.Quad({x0, y, z0}, {x0, y, z0 + t}, {x1, y, z0 + t}, {x1, y, z0}, Vector3::Up(), rim);
    b.Quad({x0, y, z1 - t}, {x0, y, z1}, {x1, y, z1}, {x1, y, z1 - t}, Vector3::Up(), rim);
    b.Quad({x0, y, z0 + t}, {x0, y, z1 - t}, {x0 + t, y, z1 - t}, {x0 + t, y, z0 + t}, Vector3::Up(), rim);
    b.Quad({x1 - t, y, z0 + t}, {x1 - t, y, z1 - t}, {x1, y, z1 - t}, {x1, y, z0 + t}, Vector3::Up(), rim);
    // The builder belongs to the caller and keeps this setting, so leaving it on Far would hide
    // whatever is drawn next from close up.
    b.SetSeen(MeshBuilder::Seen::Always);
    // Roof clutter: air conditioners, a stair house, now and then a water tank.
    const int units = 1 + static_cast<int>(Hash(seed + 1u) % 3u);
    // Half the roof less a margin of 2, so a unit's centre stays at least 2 from the edge and its
    // 1.6 wide box clears the parapet. On a roof 20 wide this is 8, and a Unit value of 0.75 puts
    // the centre 4 to the east. Roofs 4 wide or less give 0, which places the units in the middle.
    const float roomX = std::max(0.0f, 0.5f * size.x - 2.0f);
    const float roomZ = std::max(0.0f, 0.5f * size.z - 2.0f);
    const Color grille(0.3f, 0.32f, 0.34f);
    for (int k = 0; k < units; ++k) {
        const float ux = base.x + (Unit(seed, 10u + k) * 2.0f - 1.0f) * roomX;
        const float uz = base.z + (Unit(seed, 20u + k) * 2.0f - 1.0f) * roomZ;
        b.Box({ux, top + 0.55f, uz}, {1.6f, 1.1f, 1.2f}, Color(0.78f, 0.79f, 0.8f));
        b.SetSeen(MeshBuilder::Seen::Near);
        b.Box({ux, top + 1.12f, uz}, {1.1f, 0.05f, 0.9f}, grille);
        // From afar the grille, 5 cm thick, is its top.
        b.SetSeen(MeshBuilder::Seen::Far);
        // Matches the top of the near grille box: centre 1.12 plus half of its 0.05 thickness.
        const float gy = top + 1.145f;
        b.Quad({ux - 0.55f, gy, uz - 0.45f}, {ux - 0.55f, gy, uz + 0.45f}, {ux + 0.55f, gy, uz + 0.45f},
               {ux + 0.55f, gy, uz - 0.45f}, Vector3::Up(), grille);
        b.SetSeen(MeshBuilder::Seen::Always);
    }
    // The stair house is 3 wide, so its centre gives up another 1.5 of room and its walls keep the
    // same margin of 2 from the edge. Roofs 7 wide or less hold it at the centre line.
    const float sx = base.x + (Unit(seed, 30u) * 2.0f - 1.0f) * std::max(0.0f, roomX - 1.5f);
    const float sz = base.z + (Unit(seed, 31u) * 2.0f - 1.0f) * std::max(0.0f, roomZ - 1.5f);
    b.Box({sx, top + 1.3f, sz}, {3.0f, 2.6f, 3.0f}, tint * 0.9f);
    if (Hash(seed + 3u) % 3u == 0u && size.y > 12.0f) {
        // The tank goes on the opposite side of the roof's centre at half the stair house's
        // distance: a stair house 6 east and 4 north puts it 3 west and 2 south.
        const Vector3 tank(base.x - 0.5f * (sx - base.x), top, base.z - 0.5f * (sz - base.z));
        const Color wood(0.3f, 0.25f, 0.2f);
        const Color staves(0.6f, 0.45f, 0.32f);
        for (float lx : {-0.9f, 0.9f}) {
            for (float lz : {-0.9f, 0.9f}) {
                b.SetSeen(MeshBuilder::Seen::Near);
                b.Box(tank + Vector3(lx, 0.8f, lz), {0.15f, 1.6f, 0.15f}, wood);
                // From afar a leg is its sides: its top is against the tank's floor.
                b.SetSeen(MeshBuilder::Seen::Far);
                const Vector3 c = tank + Vector3(lx, 0.0f, lz);
                UprightSides(b, c.x - 0.075f, c.z - 0.075f, c.x + 0.075f, c.z + 0.075f, tank.y, tank.y + 1.6f,
                             wood);
            }
        }
        b.SetSeen(MeshBuilder::Seen::Near);
        b.Prism(tank + Vector3(0.0f, 1.6f, 0.0f), 1.4f, 2.2f, 10, staves);
        // The tank's lid is under the roof cone, seen from nowhere.
        b.SetSeen(MeshBuilder::Seen::Far);
        b.Prism(tank + Vector3(0.0f, 1.6f, 0.0f), 1.4f, 2.2f, 10, staves, false);
        b.SetSeen(MeshBuilder::Seen::Always);
        // The heights stack up: legs of 1.6, a barrel of 2.2, then the cone at 3.8. Changing one
        // means moving the parts above it.
        b.Cone(tank + Vector3(0.0f, 3.8f, 0.0f), 1.5f, 0.8f, 10, Color(0.45f, 0.35f, 0.26f));
    }
}

eng::GameObject* BuildingBuilder::Solid(eng::Scene& scene, eng::Transform* parent, const char* name,
                                        const Vector3& base, const Vector3& size) {
    eng::GameObject* go = scene.CreateGameObject(name, parent);
    go->SetLayer(GameLayers::Building);
    // The object sits at the middle of the box, half its height above the base, because the
    // collider and occluder are given only a size.
    go->GetTransform().SetPosition(base + Vector3(0.0f, 0.5f * size.y, 0.0f));
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    // Its body is drawn as walls and a roof round this box, so it hides what stands behind it.
    go->AddComponent<eng::Occluder>()->SetSize(size);
    return go;
}

eng::GameObject* BuildingBuilder::Build(eng::Scene& scene, eng::Transform* parent, CityChunks& chunks,
                                        CityRefs& refs) {
    eng::GameObject* root = scene.CreateGameObject("Buildings", parent);
    root->SetLayer(GameLayers::Building);
    const std::vector<BuildingLot>& lots = CityPlan::Get().Buildings();
    std::array<size_t, 5> houseLots{};
    // The buyable lots are found before the main loop so that it can recognise them by index while
    // drawing.
    for (size_t h = 0; h < cHouseSites.size(); ++h) {
        houseLots[h] = HouseLot(lots, BlockCentre(cHouseSites[h].blockX, cHouseSites[h].blockZ));
    }
    for (size_t k = 0; k < lots.size(); ++k) {
        const BuildingLot& lot = lots[k];
        // The multiplier spreads neighbouring indices far apart; the cast keeps the low 32 bits,
        // so wrapping is expected.
        const auto seed = static_cast<uint32_t>(k * 2654435761u + 17u);
        const Vector3 base(lot.centre.x, cGround, lot.centre.z);
        // Raising the base while taking the same amount off the height keeps the roof at the lot's
        // height: a lot 20 high gives a body 19.85 high starting at 0.15.
        const Vector3 size(lot.size.x, lot.size.y - cGround, lot.size.z);
        const auto house = std::find(houseLots.begin(), houseLots.end(), k);
        MeshBuilder& b = chunks.At(ChunkLayer::Buildings, lot.centre);
        if (house != houseLots.end()) {
            const size_t h = static_cast<size_t>(house - houseLots.begin());
            // Buyable buildings have a fixed facade style and no shop floor, which leaves the
            // south wall free for the front that HouseFront adds.
            Body(b, base, size, 1, cHouseSites[h].accent, seed, false);
            HouseFront(b, lot, cHouseSites[h].accent);
            const float face = lot.centre.z - 0.5f * lot.size.z;
            // The door spot is 1.2 out, under the awning that reaches 1.8; the start spot is 3 out
            // and 3 to the side, clear of it.
            refs.houseDoors[h] = {lot.centre.x, cGround, face - 1.2f};
            refs.houseStarts[h] = {lot.centre.x + 3.0f, cGround, face - 3.0f};
        } else {
            const int style = StyleFor(lot.palette, lot.size.y);
            Body(b, base, size, style, TintFor(style, seed), seed, true);
        }
        Solid(scene, &root->GetTransform(), "Building", base, size);
    }
    return root;
}

} // namespace world
