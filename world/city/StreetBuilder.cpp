/*
 * Lays the city's roads, kerbs, sidewalks and street furniture from the pieces and blocks of
 * CityPlan. Streets does the work in one pass of Lay: drawn geometry goes into the chunk builders
 * picked by position, while the collision shape of the road decks and of the hill road's sidewalks
 * gathers in two builders of its own. Those two become mesh colliders only once every road piece
 * has been laid. Flat sidewalks and posts get box colliders on objects of their own as they are
 * made. Build runs the pass and hands the two parent objects on through `refs`.
 */
#include "world/city/StreetBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"
#include "world/city/CityAtlas.h"
#include "world/city/CityChunks.h"
#include "world/city/CityRefs.h"
#include "world/city/PropMeshes.h"
#include "world/city/StreetPropKit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

constexpr float cKerb = CityPlan::cKerbHeight;
// Paint lies this far above the surface it marks; at the same height the two would flicker through
// each other.
constexpr float cMark = 0.02f;
// The hill road runs along the first road line. OnHillPiece compares a piece's centre with this
// value exactly, so the plan has to place the piece on that very number.
constexpr float cHillX = CityPlan::cRoadLines[0];
/// The hill road's embankment: the road and both sidewalks, a metre wider than the plan's sidewalks so
/// that its walls stand on the ground grid's lines.
constexpr float cBankWest = cHillX - 10.0f;
constexpr float cBankEast = cHillX + 10.0f;
// Length of the straight slices that approximate the slope. The drawn deck and its collider are
// cut at the same places, so what is driven on matches what is seen.
constexpr float cHillStep = 2.0f;

const Color cAsphalt(0.29f, 0.3f, 0.32f);
const Color cCrossing(0.31f, 0.31f, 0.33f);
const Color cWhiteLine(0.93f, 0.93f, 0.89f);
const Color cYellowLine(0.96f, 0.78f, 0.22f);
const Color cPaving(0.84f, 0.81f, 0.76f);
const Color cKerbStone(0.68f, 0.68f, 0.66f);
const Color cBlockGround(0.76f, 0.74f, 0.7f);
const Color cLawn(0.43f, 0.63f, 0.27f);

// The outermost road line. RingSidewalks and Furnish also use its negative, so the outer roads
// must lie mirrored about zero.
float LastLine() {
    return CityPlan::cRoadLines[std::size(CityPlan::cRoadLines) - 1];
}

// True for the stretch of road that Embankment builds instead of FlatRoad. The piece must begin
// below cHillFromZ and end above cHillToZ; ending exactly on either limit does not count. Lay asks
// again when furnishing, so the slope gets no lamps or trees at flat-road height.
bool OnHillPiece(const RoadPiece& piece) {
    return piece.alongZ && !piece.intersection && piece.centre.x == cHillX &&
           piece.centre.z - 0.5f * piece.sizeZ < CityPlan::cHillFromZ &&
           piece.centre.z + 0.5f * piece.sizeZ > CityPlan::cHillToZ;
}

/// A flat quad at height y between two corners.
void Flat(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, const Color& color) {
    // The corners go round in a fixed order, so x0 < x1 and z0 < z1 are expected; swapping a pair
    // would reverse the winding while the normal still points up.
    b.Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, Vector3::Up(), color);
}

/// A horizontal rectangle tiled with a texture every `tile` metres; from far away, where the tiles blend
/// into one colour, a single plain quad of that colour.
void TiledFloor(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, float tile, const UvRect& uv,
                const Color& color) {
    // The floor is added twice to the same builder, once for each viewing distance. The single far
    // quad is tinted by the texture's colour from afar, so the switch does not change the floor's
    // overall colour.
    b.SetSeen(MeshBuilder::Seen::Far);
    Flat(b, x0, z0, x1, z1, y, color * CityAtlas::Get().FromAfar(uv));
    b.SetSeen(MeshBuilder::Seen::Near);
    // The 1 cm margin keeps rounding in the repeated addition from adding a sliver of a tile at
    // the far edge.
    for (float x = x0; x < x1 - 0.01f; x += tile) {
        const float xe = std::min(x1, x + tile);
        for (float z = z0; z < z1 - 0.01f; z += tile) {
            const float ze = std::min(z1, z + tile);
            // A tile cut short by the edge takes only the matching share of the texture, so the
            // pattern keeps its size. With 4 m tiles and 1 m left over, the last quad gets a
            // quarter of the u range.
            const UvRect part{uv.u0, uv.v0, uv.u0 + (uv.u1 - uv.u0) * (xe - x) / tile,
                              uv.v0 + (uv.v1 - uv.v0) * (ze - z) / tile};
            b.Quad({x, y, z}, {x, y, ze}, {xe, y, ze}, {xe, y, z}, Vector3::Up(), color, part);
        }
    }
    // The builder is shared with whatever is laid next in this chunk, so it must not be left on
    // Near.
    b.SetSeen(MeshBuilder::Seen::Always);
}

/// A paved slab with kerbs from ground level up to the sidewalk height; its top's edge band is paving and
/// its inside plain `inner`, or grass of that colour for a lawn.
void Slab(MeshBuilder& b, float x0, float z0, float x1, float z1, float band, const Color& inner, bool lawn) {
    const CityAtlas& atlas = CityAtlas::Get();
    const float y = cKerb;
    // A band of 0 paves the whole top, and `inner` and `lawn` are then ignored. Otherwise the slab
    // has to be more than two bands wide each way, or there is no inside left.
    if (band > 0.0f) {
        TiledFloor(b, x0, z0, x1, z0 + band, y, CityAtlas::cPavingTile, atlas.Paving(), cPaving);
        TiledFloor(b, x0, z1 - band, x1, z1, y, CityAtlas::cPavingTile, atlas.Paving(), cPaving);
        // The two strips along z stop a band short at each end because the strips along x already
        // cover the corners; full-length ones would overlap there.
        TiledFloor(b, x0, z0 + band, x0 + band, z1 - band, y, CityAtlas::cPavingTile, atlas.Paving(),
                   cPaving);
        TiledFloor(b, x1 - band, z0 + band, x1, z1 - band, y, CityAtlas::cPavingTile, atlas.Paving(),
                   cPaving);
        if (lawn) {
            TiledFloor(b, x0 + band, z0 + band, x1 - band, z1 - band, y, CityAtlas::cGrassTile, atlas.Grass(),
                       inner);
        } else {
            Flat(b, x0 + band, z0 + band, x1 - band, z1 - band, y, inner);
        }
    } else {
        TiledFloor(b, x0, z0, x1, z1, y, CityAtlas::cPavingTile, atlas.Paving(), cPaving);
    }
    b.Quad({x0, 0, z0}, {x0, y, z0}, {x1, y, z0}, {x1, 0, z0}, Vector3::Back(), cKerbStone);
    b.Quad({x0, 0, z1}, {x0, y, z1}, {x1, y, z1}, {x1, 0, z1}, Vector3::Forward(), cKerbStone);
    b.Quad({x0, 0, z0}, {x0, y, z0}, {x0, y, z1}, {x0, 0, z1}, Vector3::Left(), cKerbStone);
    b.Quad({x1, 0, z0}, {x1, y, z0}, {x1, y, z1}, {x1, 0, z1}, Vector3::Right(), cKerbStone);
}

// Holds what one laying of the streets shares. Construct it, call Lay once, then read Roads and
// Furniture; a second Lay would add every mesh, post and collider again.
class Streets {
public:
    // The roads parent is on the Ground layer, and each ground piece created below it sets that
    // layer for itself as well. The furniture parent's layer is left as created.
    Streets(eng::Scene& scene, eng::Transform* parent, CityChunks& chunks)
        : mScene(scene), mChunks(chunks), mDrive(CityAtlas::Get().Plain()), mBank(CityAtlas::Get().Plain()) {
        mRoads = scene.CreateGameObject("Roads", parent);
        mRoads->SetLayer(GameLayers::Ground);
        mFurniture = scene.CreateGameObject("Street Furniture", parent);
    }

    eng::GameObject* Roads() const { return mRoads; }
    eng::GameObject* Furniture() const { return mFurniture; }

    // Surfaces come first and furniture after. Intersections get traffic lights, other flat pieces
    // get lamps and trees, and the hill piece gets neither.
    void Lay() {
        const CityPlan& plan = CityPlan::Get();
        for (const RoadPiece& piece : plan.RoadPieces()) {
            if (OnHillPiece(piece)) {
                Embankment(piece);
            } else {
                FlatRoad(piece);
            }
        }
        for (const Block& block : plan.Blocks()) {
            BlockSlab(block);
        }
        RingSidewalks();
        for (const RoadPiece& piece : plan.RoadPieces()) {
            if (piece.intersection) {
                TrafficLights(piece);
            } else if (!OnHillPiece(piece)) {
                Furnish(piece);
            }
        }
        // The decks' collider sits on "Roads" itself, while the hill's raised sidewalks and walls
        // go on a child named "Road", the name SidewalkPiece uses too. Driving surface and
        // sidewalk are therefore different objects to whatever touches them. This must follow the
        // first loop, which fills both builders.
        mRoads->AddComponent<eng::MeshCollider>()->SetMesh(mDrive.Vertices(), mDrive.IndicesForCollider());
        eng::GameObject* bank = mScene.CreateGameObject("Road", &mRoads->GetTransform());
        bank->SetLayer(GameLayers::Ground);
        bank->AddComponent<eng::MeshCollider>()->SetMesh(mBank.Vertices(), mBank.IndicesForCollider());
    }

private:
    // The chunk is picked by one point, so callers pass the middle of a piece and put all of it
    // into that builder.
    MeshBuilder& Visual(float x, float z) { return mChunks.At(ChunkLayer::Streets, x, z); }
    MeshBuilder& Props(float x, float z) { return mChunks.At(ChunkLayer::Props, x, z); }

    // Draws a level piece at height 0 and adds the same rectangle to the driving collider.
    // Intersections stop there; the markings are for the roads between them and are drawn only.
    void FlatRoad(const RoadPiece& piece) {
        const float x0 = piece.centre.x - 0.5f * piece.sizeX;
        const float x1 = piece.centre.x + 0.5f * piece.sizeX;
        const float z0 = piece.centre.z - 0.5f * piece.sizeZ;
        const float z1 = piece.centre.z + 0.5f * piece.sizeZ;
        MeshBuilder& b = Visual(piece.centre.x, piece.centre.z);
        Flat(b, x0, z0, x1, z1, 0.0f, piece.intersection ? cCrossing : cAsphalt);
        Flat(mDrive, x0, z0, x1, z1, 0.0f, cAsphalt);
        if (piece.intersection) {
            return;
        }
        // Work along the piece in its own frame: `a` runs along the road, `s` across it.
        const bool alongZ = piece.alongZ;
        const float c = alongZ ? piece.centre.x : piece.centre.z;
        const float from = alongZ ? z0 : x0;
        const float to = alongZ ? z1 : x1;
        const auto mark = [&](float a0, float a1, float s0, float s1, const Color& color) {
            if (alongZ) {
                Flat(b, c + s0, a0, c + s1, a1, cMark, color);
            } else {
                Flat(b, a0, c + s0, a1, c + s1, cMark, color);
            }
        };
        const float edge = CityPlan::cRoadHalfWidth;
        // Dashed centre line, solid edge lines.
        for (float a = from + 4.5f; a + 3.0f < to - 4.0f; a += 6.0f) {
            // Dashes are 3 m long with 3 m gaps and stay clear of the crossings. On a piece from 0
            // to 40 they start at 4.5, 10.5, 16.5, 22.5 and 28.5; one at 34.5 would end at 37.5,
            // past the limit of 36.
            mark(a, a + 3.0f, -0.08f, 0.08f, cYellowLine);
        }
        mark(from + 4.0f, to - 4.0f, edge - 0.55f, edge - 0.4f, cWhiteLine);
        mark(from + 4.0f, to - 4.0f, -edge + 0.4f, -edge + 0.55f, cWhiteLine);
        // Zebra crossings at both ends; stop lines across the lane that arrives at each end (traffic keeps
        // to the right: towards +z or +x on the positive side of the centre line for north/south roads,
        // the negative side for east/west roads).
        for (int end = 0; end < 2; ++end) {
            const float base = end == 0 ? from : to;
            // `dir` points from the end into the piece, so the same offsets serve both ends. With
            // `to` at 40 the stripes span 36.8 to 39.2. At that end the offsets count downwards,
            // hence the min and max that give Flat its corners in order.
            const float dir = end == 0 ? 1.0f : -1.0f;
            for (float s = -edge + 0.6f; s < edge - 0.6f; s += 1.1f) {
                mark(std::min(base + dir * 0.8f, base + dir * 3.2f),
                     std::max(base + dir * 0.8f, base + dir * 3.2f), s, s + 0.55f, cWhiteLine);
            }
            // Picks the half of the road whose traffic arrives at this end. On a north/south road,
            // cars heading for +z keep to the positive side and arrive at `to`, so end 1 is
            // positive; on an east/west road that side arrives at `from`, so it is end 0.
            const bool positiveSide = alongZ ? end == 1 : end == 0;
            const float s0 = positiveSide ? 0.1f : -edge + 0.4f;
            const float s1 = positiveSide ? edge - 0.4f : -0.1f;
            // The stop line lies 3.8 to 4.2 m in, beyond the stripes that end at 3.2 m, so an
            // arriving car meets it before the crossing.
            const float a0 = base + dir * 3.8f;
            mark(std::min(a0, a0 + dir * 0.4f), std::max(a0, a0 + dir * 0.4f), s0, s1, cWhiteLine);
        }
    }

    // Builds the sloping road in slices along z, taking the height from the plan at both ends of
    // each. Neighbouring slices share the height at their joint, so the surface has no steps.
    void Embankment(const RoadPiece& piece) {
        const float z0 = piece.centre.z - 0.5f * piece.sizeZ;
        const float z1 = piece.centre.z + 0.5f * piece.sizeZ;
        const float w0 = cHillX - CityPlan::cRoadHalfWidth;
        const float w1 = cHillX + CityPlan::cRoadHalfWidth;
        MeshBuilder& b = Visual(piece.centre.x, piece.centre.z);
        const CityAtlas& atlas = CityAtlas::Get();
        const auto height = [](float z) { return CityPlan::RoadHeight(cHillX, z); };
        for (float z = z0; z < z1 - 0.01f; z += cHillStep) {
            const float ze = std::min(z1, z + cHillStep);
            const float h0 = height(z);
            const float h1 = height(ze);
            // At right angles to the slice's direction (0, h1 - h0, ze - z). A rise of 0.5 over 2
            // m gives (0, 2, -0.5) before normalizing, which leans back downhill.
            const Vector3 normal = Vector3(0.0f, ze - z, h0 - h1).Normalized();
            // One sloping strip between two x values, raised straight up by `lift`. A null `uv`
            // leaves it untextured, as for the asphalt and the collider builders; otherwise the
            // whole texture rectangle is spread over each slice.
            const auto strip = [&](MeshBuilder& m, float xa, float xb, float lift, const Color& color,
                                   const UvRect* uv) {
                const Vector3 a(xa, h0 + lift, z);
                const Vector3 bb(xa, h1 + lift, ze);
                const Vector3 cc(xb, h1 + lift, ze);
                const Vector3 d(xb, h0 + lift, z);
                if (uv != nullptr) {
                    m.Quad(a, bb, cc, d, normal, color, *uv);
                } else {
                    m.Quad(a, bb, cc, d, normal, color);
                }
            };
            strip(b, w0, w1, 0.0f, cAsphalt, nullptr);
            // Each drawn strip has a twin with the same corners in a collider builder: the deck in
            // mDrive, the sidewalks in mBank.
            strip(mDrive, w0, w1, 0.0f, cAsphalt, nullptr);
            strip(b, cBankWest, w0, cKerb, cPaving, &atlas.Paving());
            strip(b, w1, cBankEast, cKerb, cPaving, &atlas.Paving());
            strip(mBank, cBankWest, w0, cKerb, cPaving, nullptr);
            strip(mBank, w1, cBankEast, cKerb, cPaving, nullptr);
            // Kerb faces between road and sidewalks, and retaining walls down to the ground outside.
            for (float x : {w0, w1}) {
                // Comparing floats for equality works here because `x` is a copy of w0 or w1.
                const Vector3 n = x == w0 ? Vector3::Right() : Vector3::Left();
                b.Quad({x, h0, z}, {x, h0 + cKerb, z}, {x, h1 + cKerb, ze}, {x, h1, ze}, n, cKerbStone);
            }
            for (float x : {cBankWest, cBankEast}) {
                const Vector3 n = x == cBankWest ? Vector3::Left() : Vector3::Right();
                // The foot goes 5 cm below ground level so that no gap shows where the wall meets
                // the ground.
                const Vector3 wall[4] = {
                    {x, -0.05f, z}, {x, h0 + cKerb, z}, {x, h1 + cKerb, ze}, {x, -0.05f, ze}};
                b.Quad(wall[0], wall[1], wall[2], wall[3], n, Color(0.72f, 0.66f, 0.58f));
                mBank.Quad(wall[0], wall[1], wall[2], wall[3], n, cKerbStone);
            }
        }
        // The centre dashes follow the slope: lay them as thin strips just above the deck.
        for (float z = z0 + 4.0f; z + 2.0f < z1 - 4.0f; z += 4.0f) {
            // Dashes are 2 m long and start a whole number of slices from z0, so each lies along
            // one slice and stays cMark above it. If cHillStep changes, a dash may span a bend in
            // the deck and sink into it at a crest.
            const float h0 = height(z) + cMark;
            const float h1 = height(z + 2.0f) + cMark;
            b.Quad({cHillX - 0.08f, h0, z}, {cHillX - 0.08f, h1, z + 2.0f}, {cHillX + 0.08f, h1, z + 2.0f},
                   {cHillX + 0.08f, h0, z}, Vector3::Up(), cYellowLine);
        }
    }

    void SidewalkPiece(float x0, float z0, float x1, float z1, float band, const Color& inner, bool lawn) {
        Slab(Visual(0.5f * (x0 + x1), 0.5f * (z0 + z1)), x0, z0, x1, z1, band, inner, lawn);
        eng::GameObject* piece = mScene.CreateGameObject("Road", &mRoads->GetTransform());
        piece->SetLayer(GameLayers::Ground);
        piece->GetTransform().SetPosition({0.5f * (x0 + x1), 0.0f, 0.5f * (z0 + z1)});
        // The box is centred on height 0 and twice the kerb high, so its top is level with the
        // drawn slab and its lower half is underground.
        piece->AddComponent<eng::BoxCollider>()->SetSize({x1 - x0, 2.0f * cKerb, z1 - z0});
    }

    // The slab covers the block and the sidewalk round it, reaching to the edges of the
    // neighbouring roads.
    void BlockSlab(const Block& block) {
        const float half = 0.5f * block.size;
        float x0 = block.centre.x - half - CityPlan::cSidewalkWidth;
        const float x1 = block.centre.x + half + CityPlan::cSidewalkWidth;
        const float z0 = block.centre.z - half - CityPlan::cSidewalkWidth;
        const float z1 = block.centre.z + half + CityPlan::cSidewalkWidth;
        // The block beside the hill road leaves its western sidewalk to the embankment.
        const bool besideHill = std::fabs(x0 - (cHillX + CityPlan::cRoadHalfWidth)) < 0.01f &&
                                z0 < CityPlan::cHillToZ && z1 > CityPlan::cHillFromZ;
        if (besideHill) {
            // Only the west edge moves, to the embankment's outer wall; the paved band is then
            // measured inwards from there.
            x0 = cBankEast;
        }
        Color inner = cBlockGround;
        if (block.kind == BlockKind::Park) {
            inner = cLawn;
        } else if (block.kind == BlockKind::Helipad || block.kind == BlockKind::Garage) {
            inner = Color(0.66f, 0.66f, 0.65f);
        }
        // The plaza has no separate inside: a band of 0 makes Slab pave it from edge to edge, and
        // `inner` goes unused.
        const float band = block.kind == BlockKind::Plaza ? 0.0f : CityPlan::cSidewalkWidth;
        SidewalkPiece(x0, z0, x1, z1, band, inner, block.kind == BlockKind::Park);
    }

    // Sidewalks outside the outermost roads. The north and south ones run the full width and take
    // the corners, so the east and west ones only fill the length between them.
    void RingSidewalks() {
        const float edge = LastLine() + CityPlan::cRoadHalfWidth;
        const float out = edge + CityPlan::cSidewalkWidth;
        SidewalkPiece(-out, edge, out, out, 0.0f, cPaving, false);
        SidewalkPiece(-out, -out, out, -edge, 0.0f, cPaving, false);
        SidewalkPiece(edge, -edge, out, edge, 0.0f, cPaving, false);
        // The western one stops where the embankment takes over.
        const float hillFrom = CityPlan::cRoadLines[1] + CityPlan::cRoadHalfWidth;
        // The gap left in the west runs between the facing edges of the second and third road
        // lines. It fits only while the hill road is the piece between those two.
        const float hillTo = CityPlan::cRoadLines[2] - CityPlan::cRoadHalfWidth;
        SidewalkPiece(-out, -edge, -edge, hillFrom, 0.0f, cPaving, false);
        SidewalkPiece(-out, hillTo, -edge, edge, 0.0f, cPaving, false);
    }

    /// A solid post for people and cars to bump into.
    void Post(const char* name, const Vector3& base, const Vector3& size) {
        eng::GameObject* post = mScene.CreateGameObject(name, &mFurniture->GetTransform());
        // `base` is the foot of the post, and the box is centred on its object, so the object is
        // lifted by half the height.
        post->GetTransform().SetPosition(base + Vector3(0.0f, 0.5f * size.y, 0.0f));
        post->AddComponent<eng::BoxCollider>()->SetSize(size);
    }

    void LampPost(const Vector3& base, const Vector3& towardsRoad) {
        StreetPropKit::LampPost(mScene, &mFurniture->GetTransform(), base, towardsRoad);
    }

    // The looks are merged into the chunk's mesh, so the collider needs an object of its own. It
    // stands for the trunk only and keeps one size whatever `scale` is.
    void Tree(const Vector3& base, float scale) {
        PropMeshes::Tree(Props(base.x, base.z), base, scale, false);
        Post("Tree", base, {0.5f, 3.0f, 0.5f});
    }

    void Bench(const Vector3& base, float yaw) {
        StreetPropKit::Bench(mScene, &mFurniture->GetTransform(), base, yaw);
    }

    void Bin(const Vector3& base) { StreetPropKit::Bin(mScene, &mFurniture->GetTransform(), base); }

    void Hydrant(const Vector3& base) { StreetPropKit::Hydrant(mScene, &mFurniture->GetTransform(), base); }

    // Sets out both sidewalks of one flat road piece. Positions are worked out along and across
    // the road, and `at` turns them into world points at sidewalk height, so one loop serves both
    // directions.
    void Furnish(const RoadPiece& piece) {
        const bool alongZ = piece.alongZ;
        const float c = alongZ ? piece.centre.x : piece.centre.z;
        const float length = alongZ ? piece.sizeZ : piece.sizeX;
        const float from = (alongZ ? piece.centre.z : piece.centre.x) - 0.5f * length;
        const float ring = LastLine();
        const auto at = [&](float along, float across) {
            return alongZ ? Vector3(c + across, cKerb, along) : Vector3(along, cKerb, c + across);
        };
        // Runs on across both sides and also advances for lamps whose tree is skipped. Its
        // remainder by 3 picks the tree's scale (0.9, 1.0 or 1.1) and whether a bench, a bin or a
        // hydrant goes with it.
        int count = 0;
        for (float side : {-1.0f, 1.0f}) {
            // No trees on the outer side of the ring roads: that sidewalk is narrow and faces open land.
            const bool outer = std::fabs(c) == ring && side * c > 0.0f;
            const Vector3 towardsRoad = alongZ ? Vector3(-side, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, -side);
            // On a 100 m piece starting at 0, lamps stand at 10, 36, 62 and 88, with trees halfway
            // between at 23, 49 and 75.
            for (float a = from + 10.0f; a < from + length - 8.0f; a += 26.0f, ++count) {
                LampPost(at(a, side * (CityPlan::cRoadHalfWidth + 0.6f)), towardsRoad);
                // Skips the bench, bin or hydrant along with the tree. In the 100 m example the
                // lamp at 88 gets none, since its tree at 101 would be past the limit of 92.
                if (outer || a + 13.0f > from + length - 8.0f) {
                    continue;
                }
                // In the kerb's line of lamps, leaving the sidewalk's inner strip to the walkers.
                Tree(at(a + 13.0f, side * (CityPlan::cRoadHalfWidth + 0.8f)),
                     0.9f + 0.1f * static_cast<float>(count % 3));
                if (count % 3 == 0) {
                    const float yaw = alongZ ? (side > 0.0f ? -90.0f : 90.0f) : (side > 0.0f ? 0.0f : 180.0f);
                    Bench(at(a + 6.5f, side * (CityPlan::cRoadHalfWidth + 2.4f)), yaw);
                } else if (count % 3 == 1) {
                    Bin(at(a + 4.0f, side * (CityPlan::cRoadHalfWidth + 0.7f)));
                } else {
                    Hydrant(at(a + 4.0f, side * (CityPlan::cRoadHalfWidth + 2.6f)));
                }
            }
        }
    }

    // Puts a pole on each of the four corners, 0.6 m outside the road edges; `sx` and `sz` say
    // which corner and also which way the lamps face.
    void TrafficLights(const RoadPiece& piece) {
        const float reach = CityPlan::cRoadHalfWidth + 0.6f;
        const Color metal(0.2f, 0.22f, 0.24f);
        for (float sx : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const Vector3 base(piece.centre.x + sx * reach, cKerb, piece.centre.z + sz * reach);
                MeshBuilder& b = Props(base.x, base.z);
                b.Prism(base, 0.1f, 3.6f, 4, metal);
                // Two heads on each pole, one for each road meeting here, showing opposite phases.
                const Vector3 headX = base + Vector3(0.0f, 3.2f, 0.0f);
                b.Box(headX, {0.35f, 1.0f, 0.35f}, metal);
                // The head reaches 0.175 from its middle, so a lamp centred at 0.18 and 0.04 deep
                // sticks out 2.5 cm instead of being buried.
                const float faceX = headX.x + sx * 0.18f;
                const float faceZ = headX.z + sz * 0.18f;
                const Color lamps[3] = {{0.95f, 0.15f, 0.1f}, {0.35f, 0.3f, 0.1f}, {0.1f, 0.3f, 0.15f}};
                for (int k = 0; k < 3; ++k) {
                    const float y = headX.y + 0.3f - 0.3f * static_cast<float>(k);
                    b.SetSeen(MeshBuilder::Seen::Near);
                    b.Box({faceX, y, headX.z}, {0.04f, 0.2f, 0.2f}, lamps[k]);
                    b.Box({headX.x, y, faceZ}, {0.2f, 0.2f, 0.04f}, lamps[2 - k]);
                    // From afar a lamp 4 cm deep is only its face.
                    b.SetSeen(MeshBuilder::Seen::Far);
                    // Moves from the lamp's middle to its outer face, 0.2 from the pole's axis, so
                    // the far quad lies exactly where the near box ends.
                    const float fx = faceX + sx * 0.02f;
                    const float fz = faceZ + sz * 0.02f;
                    b.Quad({fx, y - 0.1f, headX.z - 0.1f}, {fx, y + 0.1f, headX.z - 0.1f},
                           {fx, y + 0.1f, headX.z + 0.1f}, {fx, y - 0.1f, headX.z + 0.1f}, Vector3(sx, 0, 0),
                           lamps[k]);
                    b.Quad({headX.x - 0.1f, y - 0.1f, fz}, {headX.x - 0.1f, y + 0.1f, fz},
                           {headX.x + 0.1f, y + 0.1f, fz}, {headX.x + 0.1f, y - 0.1f, fz}, Vector3(0, 0, sz),
                           lamps[2 - k]);
                    // The next lamp sets its own distance, but the next pole and other props in
                    // this chunk rely on Always.
                    b.SetSeen(MeshBuilder::Seen::Always);
                }
                Post("Traffic Light", base, {0.3f, 3.6f, 0.3f});
            }
        }
    }

    // Both references belong to the caller and must outlive this object.
    eng::Scene& mScene;
    CityChunks& mChunks;
    eng::GameObject* mRoads = nullptr;
    eng::GameObject* mFurniture = nullptr;
    // Driving surface of flat and sloping roads alike; read only for its collider and never drawn.
    MeshBuilder mDrive;
    // The hill road's sidewalks and outer walls, likewise for collision only.
    MeshBuilder mBank;
};

} // namespace

void StreetBuilder::Build(eng::Scene& scene, eng::Transform* parent, CityChunks& chunks, CityRefs& refs) {
    Streets streets(scene, parent, chunks);
    streets.Lay();
    // The objects were created in the scene, and `streets` only holds plain pointers to them, so
    // they remain when it goes out of scope.
    refs.roads = streets.Roads();
    refs.furniture = streets.Furniture();
}

} // namespace world
