/*
 * Furnishes five special blocks of the city plan: park, helipad, garage, gun store and plaza. Each
 * block is made in three strands that must agree: geometry baked into the chunk builders,
 * colliders on separate scene objects, and positions written to the shared CityRefs for other code
 * to use. Drawing alone makes nothing solid, so a moved or resized piece needs its collider and
 * its refs moved with it. The block methods work from the block's centre and share small helpers
 * for boxes, trees, hedges and halls.
 */
#include "world/city/PlacesBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/PrimitiveMesh.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"
#include "world/city/BuildingBuilder.h"
#include "world/city/CityAtlas.h"
#include "world/city/CityChunks.h"
#include "world/city/CityRefs.h"
#include "world/city/MeshBuilder.h"
#include "world/city/PropMeshes.h"
#include "world/kinds/PlayerBuilder.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

// The height things stand on. Some places use it as the y itself and others add it to a block
// centre, and the two agree only while the centres have y = 0.
constexpr float cGround = 0.15f;
const Color cWhite(0.95f, 0.95f, 0.92f);
const Color cYellow(0.98f, 0.8f, 0.2f);
constexpr float cHedgeHeight = 3.2f;
constexpr float cHedgeDepth = 1.2f;
/// How far from a block's middle its hedges stand (the block's edge is 41 out).
constexpr float cHedgeInset = 37.0f;

class Places {
public:
    Places(eng::Scene& scene, eng::Transform* buildings, eng::Transform* roads, eng::Transform* furniture,
           CityChunks& chunks, CityRefs& refs)
        : mScene(scene), mBuildings(buildings), mRoads(roads), mFurniture(furniture), mChunks(chunks),
          mRefs(refs) {}

    void Build() {
        const CityPlan& plan = CityPlan::Get();
        Park(plan.BlockOf(BlockKind::Park).centre);
        Helipad(plan.BlockOf(BlockKind::Helipad).centre);
        Garage(plan.BlockOf(BlockKind::Garage).centre);
        GunStore(plan.BlockOf(BlockKind::GunStore).centre);
        Plaza(plan.BlockOf(BlockKind::Plaza).centre);
    }

private:
    // The three helpers below choose a chunk by layer and position, so a piece belongs to the
    // chunk of the point passed in, even if it reaches over into the next one.
    MeshBuilder& Ground(const Vector3& p) { return mChunks.At(ChunkLayer::Streets, p); }
    MeshBuilder& Props(const Vector3& p) { return mChunks.At(ChunkLayer::Props, p); }
    MeshBuilder& Walls(const Vector3& p) { return mChunks.At(ChunkLayer::Buildings, p); }

    /// A box drawn in the building layer and solid on it.
    void SolidBox(const char* name, const Vector3& base, const Vector3& size, const Color& color) {
        // `base` is the middle of the underside, while Box wants the centre, hence the lift by
        // half the height. Solid gets the same base and size, which keeps the drawn and the solid
        // box together.
        Walls(base).Box(base + Vector3(0.0f, 0.5f * size.y, 0.0f), size, color);
        BuildingBuilder::Solid(mScene, mBuildings, name, base, size);
    }

    /// An ordinary building on a special block.
    void Filler(const Vector3& base, const Vector3& size, int palette, uint32_t seed) {
        // The style depends on the height as well as the palette, so changing a filler's height
        // can change its look. The seed is fixed by the caller, which gives the same tint on every
        // run.
        const int style = BuildingBuilder::StyleFor(palette, size.y);
        BuildingBuilder::Body(Walls(base), base, size, style, BuildingBuilder::TintFor(style, seed), seed,
                              true);
        BuildingBuilder::Solid(mScene, mBuildings, "Building", base, size);
    }

    // Makes a collider only; whatever is seen has to be drawn separately. The object sits at the
    // middle of the box, half the height above `base`.
    void Prop(const char* name, const Vector3& base, const Vector3& size) {
        eng::GameObject* go = mScene.CreateGameObject(name, mFurniture);
        go->GetTransform().SetPosition(base + Vector3(0.0f, 0.5f * size.y, 0.0f));
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
    }

    // Only a narrow trunk is solid, so one can pass under the crown. The height grows with the
    // scale, 3.9 for a scale of 1.3, but the width stays 0.6.
    void Tree(const Vector3& base, float scale) {
        PropMeshes::Tree(Props(base), base, scale, true);
        Prop("Tree", base, {0.6f, 3.0f * scale, 0.6f});
    }

    // Drawn without a collider, unlike Tree.
    void Bench(const Vector3& base, float yaw) { PropMeshes::Bench(Props(base), base, yaw); }

    /// A flat ring of quads (a painted circle) at height y.
    static void Ring(MeshBuilder& b, const Vector3& centre, float inner, float outer, const Color& color) {
        // An inner radius of 0 gives a full disc: two corners of each quad then meet at the
        // centre, and Triangle drops the half without area.
        const int segments = 32;
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2.0f * eng::Mathf::PI * static_cast<float>(i) / segments;
            const float a1 = 2.0f * eng::Mathf::PI * static_cast<float>(i + 1) / segments;
            const Vector3 d0(std::cos(a0), 0.0f, std::sin(a0));
            const Vector3 d1(std::cos(a1), 0.0f, std::sin(a1));
            b.Quad(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner,
                   Vector3::Up(), color);
        }
    }

    /// One side of a hedge round a block: the side's direction, the way out of the block, and the gap
    /// left open (from, to along the side, from the block's middle).
    struct HedgeSide {
        // Must be the positive x or z axis, because the box size in Hedges is worked out from it;
        // a negative axis would give a wrong size.
        Vector3 along;
        // Used for the position only, so it may point along a negative axis.
        Vector3 out;
        float gapFrom;
        float gapTo;
    };

    /// Tall hedges along the given sides of an open block: from inside the block the streets beyond are
    /// screened, so traffic can come round them unseen.
    void Hedges(const Vector3& c, std::initializer_list<HedgeSide> sides) {
        const Color hedge(0.36f, 0.56f, 0.26f);
        // Each side runs on to the outer face of its neighbours, 37 + 0.6 = 37.6, so that hedges
        // close the corners.
        const float end = cHedgeInset + 0.5f * cHedgeDepth;
        for (const HedgeSide& side : sides) {
            // Each side becomes two boxes, one before the gap and one after it. With a gap from -5
            // to 5 they run from -37.6 to -5 and from 5 to 37.6, each 32.6 long with its middle
            // 21.3 from the side's middle.
            for (const auto& [from, to] : {std::pair(-end, side.gapFrom), std::pair(side.gapTo, end)}) {
                const Vector3 at = c + side.out * cHedgeInset + side.along * (0.5f * (from + to));
                // Builds the size axis by axis: the piece's length along the side, the hedge's
                // depth across it and its height upwards. For a side along x this gives (length,
                // 3.2, 1.2).
                const Vector3 size = side.along * (to - from) +
                                     (Vector3::One() - side.along - Vector3::Up()) * cHedgeDepth +
                                     Vector3::Up() * cHedgeHeight;
                SolidBox("Hedge", {at.x, cGround, at.z}, size, hedge);
            }
        }
    }

    void Park(const Vector3& c) {
        MeshBuilder& b = Ground(c);
        const CityAtlas& atlas = CityAtlas::Get();
        // Paths crossing the lawn, a pond, trees and benches away from the ramp field.
        const float y = cGround + 0.01f;
        // The path lies 0.01 above the ground so the two surfaces don't flicker. The quads are 3
        // long whatever the step is, so cPavingTile has to match that for them to meet edge to
        // edge.
        for (float x = c.x - 41.0f; x < c.x + 41.0f - 0.01f; x += CityAtlas::cPavingTile) {
            b.Quad({x, y, c.z - 1.5f}, {x, y, c.z + 1.5f}, {x + 3.0f, y, c.z + 1.5f},
                   {x + 3.0f, y, c.z - 1.5f}, Vector3::Up(), Color(0.86f, 0.8f, 0.7f), atlas.Paving());
        }
        const Vector3 pond(c.x - 24.0f, y + 0.01f, c.z + 22.0f);
        // A disc of water with a stone rim from 8 to 9 around it; the radii must meet at 8 to
        // leave no gap.
        Ring(b, pond, 0.0f, 8.0f, Color(0.25f, 0.5f, 0.62f));
        Ring(b, pond + Vector3(0.0f, 0.01f, 0.0f), 8.0f, 9.0f, Color(0.7f, 0.68f, 0.62f));
        for (int k = 0; k < 14; ++k) {
            const float a = 2.0f * eng::Mathf::PI * static_cast<float>(k) / 14.0f;
            const Vector3 p = c + Vector3(std::cos(a) * 34.0f, cGround, std::sin(a) * 34.0f);
            // Leaves the strip through the middle free from north to south. Trees 3, 4, 10 and 11
            // fall within it, for instance k = 3 at x = 34 * cos(77 degrees), about 7.6, so ten of
            // the fourteen are planted.
            if (std::fabs(p.x - c.x) < 10.0f) {
                continue;
            }
            Tree(p, 1.0f + 0.15f * static_cast<float>(k % 3));
        }
        for (float x : {-30.0f, -12.0f, 12.0f, 30.0f}) {
            Bench(c + Vector3(x, cGround, 36.0f), 0.0f);
        }
        // Tall hedges round the lawn, open where the paths and the stunt run-ups come in and, on the
        // north side, where the player walks out from the start to the street.
        const float startX = PlayerBuilder::cStartX - c.x;
        // The north gap is 21 wide and follows the player's start, turned into an offset from the
        // block's middle. That offset must stay between -27.6 and 26.6, or one of the two hedge
        // pieces would get a negative length.
        Hedges(c, {{Vector3::Right(), Vector3::Forward(), startX - 10.0f, startX + 11.0f},
                   {Vector3::Right(), Vector3::Back(), -5.0f, 5.0f},
                   {Vector3::Forward(), Vector3::Right(), -5.0f, 5.0f},
                   {Vector3::Forward(), Vector3::Left(), -5.0f, 5.0f}});
        // Three stunt ramps side by side, rising towards the north; the jump zones float past their tops.
        const Vector3 sizes[3] = {{6.0f, 1.6f, 9.0f}, {6.0f, 2.6f, 12.0f}, {6.0f, 3.6f, 15.0f}};
        const float xs[3] = {-20.0f, 0.0f, 20.0f};
        const Color paint[3] = {{0.95f, 0.55f, 0.2f}, {0.9f, 0.35f, 0.25f}, {0.75f, 0.25f, 0.35f}};
        for (int k = 0; k < 3; ++k) {
            const Vector3 s = sizes[k];
            // Half the length is added to a common line, so the low edges of all three ramps lie
            // at c.z - 22, while the tops end at -13, -10 and -7.
            const Vector3 centre(c.x + xs[k], cGround + 0.5f * s.y, c.z - 22.0f + 0.5f * s.z);
            // One mesh serves for both drawing and collision, placed at the same centre, so what
            // is seen is what is driven on.
            const std::shared_ptr<eng::Mesh> ramp = eng::PrimitiveMesh::Ramp(s);
            MeshBuilder& props = Props(centre);
            props.Append(*ramp, eng::Matrix4x4::TRS(centre, eng::Quaternion::Identity(), Vector3::One()),
                         paint[k]);
            // Chevrons on the slope.
            for (float t = 0.2f; t < 0.95f; t += 0.25f) {
                // t is the fraction of the way up. On the first ramp, t = 0.45 gives a height of
                // 0.15 + 0.72 + 0.03 = 0.9; the last 0.03 lifts the stripe clear of the slope.
                const float z = centre.z - 0.5f * s.z + t * s.z;
                const float h = cGround + t * s.y + 0.03f;
                // The stripe's upper edge lies 0.5 further on and rises by 0.5 * s.y / s.z, the
                // ramp's own gradient, so it stays parallel to the surface. The normal (0, s.z,
                // -s.y) is square to that slope.
                props.Quad({centre.x - 2.6f, h, z}, {centre.x - 2.6f, h + 0.5f * s.y / s.z, z + 0.5f},
                           {centre.x + 2.6f, h + 0.5f * s.y / s.z, z + 0.5f}, {centre.x + 2.6f, h, z},
                           Vector3(0.0f, s.z, -s.y).Normalized(), cWhite);
            }
            eng::GameObject* go = mScene.CreateGameObject("Ramp", mFurniture);
            go->GetTransform().SetPosition(centre);
            std::vector<int> indices(ramp->Triangles().begin(), ramp->Triangles().end());
            go->AddComponent<eng::MeshCollider>()->SetMesh(ramp->Vertices(), std::move(indices));
            RampSpot& spot = mRefs.ramps[static_cast<size_t>(k)];
            // The base spot is on the ground, 1 before the low edge, and the top is the middle of
            // the high edge. The reward moves up and out with the ramp's height: 3.3 above and 7.6
            // beyond the top for the first, 4.3 and 9.6 for the third.
            spot.base = {centre.x, cGround, centre.z - 0.5f * s.z - 1.0f};
            spot.top = {centre.x, cGround + s.y, centre.z + 0.5f * s.z};
            spot.reward = spot.top + Vector3(0.0f, 2.5f + 0.5f * s.y, 6.0f + s.y);
        }
        // Lies in the middle of the south gap, just inside the hedge, in line with the middle
        // ramp.
        mRefs.stuntsEnter = {c.x, cGround, c.z - 36.0f};
        mRefs.stuntFinish = {c.x, cGround, c.z + 30.0f};
    }

    /// Gentle slopes from the ground up to the deck's edge on all four sides: a person walks up them
    /// where the deck's step is too high to climb.
    void HelipadSkirt(MeshBuilder& b, const Vector3& c, float half, float deck) {
        const float skirt = 2.0f;
        const Color colour(0.45f, 0.47f, 0.5f);
        const float signs[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
        std::vector<Vector3> vertices;
        // Stores two vertices per corner, relative to the pad's centre at ground height: the
        // deck's edge at an even index and the foot of the slope at the odd one after it.
        for (const auto& corner : signs) {
            vertices.emplace_back(corner[0] * half, deck, corner[1] * half);
            vertices.emplace_back(corner[0] * (half + skirt), 0.0f, corner[1] * (half + skirt));
        }
        std::vector<int> indices;
        for (int side = 0; side < 4; ++side) {
            const int next = (side + 1) % 4;
            const int top0 = 2 * side;
            const int top1 = 2 * next;
            // This order makes the cross product point up and out. It has to be right by hand,
            // because the collider's indices don't pass through MeshBuilder::Triangle, which would
            // turn them.
            indices.insert(indices.end(), {top0, top1, top1 + 1, top0, top1 + 1, top0 + 1});
            // Adding the signs of two neighbouring corners cancels the direction along the edge:
            // (-1, -1) and (1, -1) give (0, -2), which points straight out.
            const Vector3 out(signs[side][0] + signs[next][0], 0.0f, signs[side][1] + signs[next][1]);
            // The slope drops by `deck` over a run of `skirt`, so the normal swaps the two: 0.5
            // outwards and 2 upwards, square to a fall of 0.5 over 2.
            const Vector3 normal = (out.Normalized() * deck + Vector3::Up() * skirt).Normalized();
            const Vector3 base(c.x, cGround, c.z);
            b.Quad(base + vertices[top0], base + vertices[top1], base + vertices[top1 + 1],
                   base + vertices[top0 + 1], normal, colour);
        }
        eng::GameObject* slopes = mScene.CreateGameObject("Road", mRoads);
        slopes->SetLayer(GameLayers::Ground);
        slopes->GetTransform().SetPosition({c.x, cGround, c.z});
        // The vectors are moved away here, so the drawing above has to come first. The vertices
        // need no offset, as the object itself stands at the pad's centre.
        slopes->AddComponent<eng::MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
    }

    void Helipad(const Vector3& c) {
        const float half = 13.0f;
        const float deck = 0.5f;
        const float top = cGround + deck;
        MeshBuilder& b = Ground(c);
        b.Box({c.x, cGround + 0.5f * deck, c.z}, {2.0f * half, deck, 2.0f * half}, Color(0.45f, 0.47f, 0.5f));
        const float y = top + 0.01f;
        Ring(b, {c.x, y, c.z}, 8.6f, 9.4f, cYellow);
        // The H.
        b.Box({c.x - 2.4f, y, c.z}, {1.0f, 0.02f, 7.0f}, cWhite);
        b.Box({c.x + 2.4f, y, c.z}, {1.0f, 0.02f, 7.0f}, cWhite);
        // The crossbar fits exactly between the uprights: they are 1 wide at 2.4 from the middle,
        // so their inner faces are 3.8 apart.
        b.Box({c.x, y, c.z}, {3.8f, 0.02f, 1.0f}, cWhite);
        for (int k = 0; k < 12; ++k) {
            const float a = 2.0f * eng::Mathf::PI * static_cast<float>(k) / 12.0f;
            b.Box({c.x + std::cos(a) * 11.5f, top + 0.1f, c.z + std::sin(a) * 11.5f}, {0.3f, 0.2f, 0.3f},
                  Color(0.3f, 0.9f, 0.4f));
        }
        // The deck's collider has the same centre and size as the box drawn above and shares the
        // Ground layer with the slopes.
        eng::GameObject* pad = mScene.CreateGameObject("Road", mRoads);
        pad->SetLayer(GameLayers::Ground);
        pad->GetTransform().SetPosition({c.x, cGround + 0.5f * deck, c.z});
        pad->AddComponent<eng::BoxCollider>()->SetSize({2.0f * half, deck, 2.0f * half});
        HelipadSkirt(b, c, half, deck);
        // The height is the deck's surface, 0.65, not the ground around it.
        mRefs.helipadCentre = {c.x, top, c.z};
        mRefs.helipadHalfSize = half;
        // A control tower and a hangar beside the pad.
        const Vector3 tower(c.x - 30.0f, cGround, c.z - 30.0f);
        SolidBox("Building", tower, {8.0f, 14.0f, 8.0f}, Color(0.85f, 0.85f, 0.82f));
        // The cabin stands on the 14 high shaft and juts out by 1 on each side. Body only draws
        // into the mesh here, so the matching Solid call must keep the same base and size.
        BuildingBuilder::Body(Walls(tower), tower + Vector3(0.0f, 14.0f, 0.0f), {10.0f, 4.0f, 10.0f}, 2,
                              Color(0.8f, 0.9f, 0.95f), 99u, false);
        BuildingBuilder::Solid(mScene, mBuildings, "Building", tower + Vector3(0.0f, 14.0f, 0.0f),
                               {10.0f, 4.0f, 10.0f});
        const Vector3 hangar(c.x + 26.0f, cGround, c.z - 28.0f);
        SolidBox("Building", hangar, {22.0f, 9.0f, 16.0f}, Color(0.7f, 0.74f, 0.78f));
        // The hangar is 16 deep, so its front is at +8 and the door stands 0.05 before it to be
        // seen. The top edge is a world height of 7, not 7 above the ground.
        Walls(hangar).Quad(
            {hangar.x - 8.0f, cGround, hangar.z + 8.05f}, {hangar.x - 8.0f, 7.0f, hangar.z + 8.05f},
            {hangar.x + 8.0f, 7.0f, hangar.z + 8.05f}, {hangar.x + 8.0f, cGround, hangar.z + 8.05f},
            Vector3::Forward(), Color(0.9f, 0.9f, 0.88f), CityAtlas::Get().RollerDoor());
        Filler({c.x + 28.0f, cGround, c.z + 28.0f}, {18.0f, 16.0f, 20.0f}, 0, 501u);
        Filler({c.x - 28.0f, cGround, c.z + 28.0f}, {16.0f, 22.0f, 18.0f}, 3, 502u);
    }

    /// A closed hall of four walls and a roof, each solid; the inside is reached by the game's teleport.
    void Hall(const Vector3& centre, const Vector3& size, const Color& outside, const Color& inside) {
        const float t = 0.4f;
        const float hx = 0.5f * size.x;
        const float hz = 0.5f * size.z;
        const float h = size.y;
        // Each piece is a base point and a size. The side walls are shorter by two wall
        // thicknesses so they fit between the front and back ones: a hall 24 deep gets side walls
        // of 23.2.
        const Vector3 pieces[4][2] = {
            {{centre.x, cGround, centre.z - hz + 0.5f * t}, {size.x, h, t}},
            {{centre.x, cGround, centre.z + hz - 0.5f * t}, {size.x, h, t}},
            {{centre.x - hx + 0.5f * t, cGround, centre.z}, {t, h, size.z - 2.0f * t}},
            {{centre.x + hx - 0.5f * t, cGround, centre.z}, {t, h, size.z - 2.0f * t}},
        };
        for (const auto& piece : pieces) {
            SolidBox("Building", piece[0], piece[1], outside);
        }
        SolidBox("Building", {centre.x, cGround + h, centre.z}, {size.x + 0.6f, 0.5f, size.z + 0.6f},
                 outside * 0.8f);
        // Inner floor and a bright band along the inner walls.
        MeshBuilder& b = Walls(centre);
        const float y = cGround + 0.01f;
        b.Quad({centre.x - hx + t, y, centre.z - hz + t}, {centre.x - hx + t, y, centre.z + hz - t},
               {centre.x + hx - t, y, centre.z + hz - t}, {centre.x + hx - t, y, centre.z - hz + t},
               Vector3::Up(), inside);
        // Light strips under the roof, 6 apart and starting 4 from the wall. In the 36 wide garage
        // they run from -14 to 10; the next, at 16, is too close to the far wall.
        for (float lx = centre.x - hx + 4.0f; lx < centre.x + hx - 2.0f; lx += 6.0f) {
            b.Box({lx, cGround + h - 0.3f, centre.z}, {0.6f, 0.1f, size.z - 4.0f}, Color(1.0f, 0.98f, 0.9f));
        }
    }

    void Garage(const Vector3& c) {
        const Vector3 hall(c.x, cGround, c.z - 4.0f);
        const Vector3 size(36.0f, 8.0f, 24.0f);
        Hall(hall, size, Color(0.62f, 0.66f, 0.72f), Color(0.58f, 0.6f, 0.62f));
        const float face = hall.z - 0.5f * size.z;
        MeshBuilder& b = Walls(hall);
        // The hall has no real opening: the door is a picture 0.05 before the solid front wall.
        b.Quad({hall.x - 4.0f, cGround, face - 0.05f}, {hall.x - 4.0f, cGround + 5.0f, face - 0.05f},
               {hall.x + 4.0f, cGround + 5.0f, face - 0.05f}, {hall.x + 4.0f, cGround, face - 0.05f},
               Vector3::Back(), Color(0.92f, 0.92f, 0.9f), CityAtlas::Get().RollerDoor());
        b.Box({hall.x, cGround + 6.4f, face - 0.2f}, {14.0f, 1.6f, 0.3f}, Color(0.85f, 0.15f, 0.12f));
        // The white panel reaches about 0.045 further out than the red board, so it isn't hidden
        // inside it.
        b.Box({hall.x, cGround + 6.4f, face - 0.37f}, {12.0f, 0.8f, 0.05f}, cWhite);
        // A driveway from the street to the door.
        MeshBuilder& g = Ground(hall);
        g.Quad({hall.x - 6.0f, cGround + 0.01f, c.z - 41.0f}, {hall.x - 6.0f, cGround + 0.01f, face},
               {hall.x + 6.0f, cGround + 0.01f, face}, {hall.x + 6.0f, cGround + 0.01f, c.z - 41.0f},
               Vector3::Up(), Color(0.4f, 0.41f, 0.43f));
        for (int k = 0; k < 3; ++k) {
            const float x = hall.x - 12.0f + 12.0f * static_cast<float>(k);
            const float z = hall.z + 6.0f;
            b.Box({x, cGround + 0.1f, z}, {5.0f, 0.2f, 7.5f}, Color(0.85f, 0.75f, 0.3f));
            Ring(b, {x, cGround + 0.21f, z}, 2.6f, 2.9f, cWhite);
            // The car stands on top of the platform, 0.2 up. The buying spot is on the floor 5.5
            // nearer the door, which is 1.75 clear of the platform's front edge at 3.75.
            mRefs.garageCarStands[static_cast<size_t>(k)] = {x, cGround + 0.2f, z};
            mRefs.buyCarSpots[static_cast<size_t>(k)] = {x, cGround, z - 5.5f};
        }
        // Each side has a zone close to the door and an arrival point further off, so that
        // arriving puts nobody at the centre of the zone leading back. A new position should keep
        // that distance.
        mRefs.garage.outsideZone = {hall.x, cGround, face - 1.5f};
        mRefs.garage.outside = {hall.x + 4.0f, cGround, face - 7.0f};
        mRefs.garage.insideZone = {hall.x, cGround, face + 1.8f};
        mRefs.garage.inside = {hall.x, cGround, face + 6.0f};
        Filler({c.x - 25.0f, cGround, c.z + 30.0f}, {22.0f, 20.0f, 14.0f}, 1, 601u);
        Filler({c.x + 25.0f, cGround, c.z + 29.0f}, {22.0f, 28.0f, 16.0f}, 0, 602u);
    }

    void GunStore(const Vector3& c) {
        // The yard round the store is hedged on three sides; its front on the street stays open.
        Hedges(c, {{Vector3::Right(), Vector3::Forward(), -5.0f, 5.0f},
                   {Vector3::Forward(), Vector3::Right(), -5.0f, 5.0f},
                   {Vector3::Forward(), Vector3::Left(), -5.0f, 5.0f}});
        const Vector3 hall(c.x, cGround, c.z + 0.0f);
        const Vector3 size(30.0f, 7.0f, 66.0f);
        Hall(hall, size, Color(0.55f, 0.5f, 0.42f), Color(0.55f, 0.52f, 0.48f));
        const float face = hall.z - 0.5f * size.z;
        MeshBuilder& b = Walls(hall);
        // Shop front: glass door, sign, shop windows.
        b.Box({hall.x, cGround + 1.3f, face - 0.06f}, {2.4f, 2.6f, 0.12f}, Color(0.3f, 0.45f, 0.55f));
        b.Box({hall.x, cGround + 5.3f, face - 0.2f}, {12.0f, 1.6f, 0.3f}, Color(0.15f, 0.15f, 0.17f));
        b.Box({hall.x, cGround + 5.3f, face - 0.37f}, {10.5f, 0.7f, 0.05f}, Color(0.95f, 0.7f, 0.15f));
        for (float s : {-8.0f, 8.0f}) {
            b.Box({hall.x + s, cGround + 1.8f, face - 0.05f}, {7.0f, 2.2f, 0.1f}, Color(0.25f, 0.35f, 0.45f));
        }
        // Counter with the three weapons on sale, the firing booth and the backstop.
        const float counterZ = face + 10.0f;
        // The counter spans -14 to -2 from the hall's middle, which leaves room for weapons at
        // -12, -8 and -4. The buying spots are 1.8 before it, on the entrance side.
        SolidBox("Building", {hall.x - 8.0f, cGround, counterZ}, {12.0f, 1.1f, 1.0f},
                 Color(0.4f, 0.28f, 0.18f));
        for (int k = 0; k < 3; ++k) {
            const float x = hall.x - 12.0f + 4.0f * static_cast<float>(k);
            b.Box({x, cGround + 1.25f, counterZ}, {1.2f, 0.2f, 0.4f}, Color(0.15f, 0.15f, 0.15f));
            mRefs.buyWeaponSpots[static_cast<size_t>(k)] = {x, cGround, counterZ - 1.8f};
        }
        const float boothZ = face + 22.0f;
        // The two partitions reach from 3.5 to 14.5 on either side, leaving an opening 7 wide in
        // the middle to shoot through.
        SolidBox("Building", {hall.x - 9.0f, cGround, boothZ}, {11.0f, 3.0f, 0.4f},
                 Color(0.7f, 0.68f, 0.62f));
        SolidBox("Building", {hall.x + 9.0f, cGround, boothZ}, {11.0f, 3.0f, 0.4f},
                 Color(0.7f, 0.68f, 0.62f));
        b.Quad({hall.x - 5.0f, cGround + 0.02f, boothZ + 2.0f},
               {hall.x - 5.0f, cGround + 0.02f, face + 62.0f}, {hall.x + 5.0f, cGround + 0.02f, face + 62.0f},
               {hall.x + 5.0f, cGround + 0.02f, boothZ + 2.0f}, Vector3::Up(), Color(0.42f, 0.4f, 0.37f));
        // The backstop's front is at face + 62.75, behind both the end of the lane at 62 and the
        // targets at 58.
        SolidBox("Building", {hall.x, cGround, face + 64.0f}, {size.x - 1.0f, 5.0f, 2.5f},
                 Color(0.72f, 0.6f, 0.42f));
        // The shooter stands just past the partitions at face + 23.5, so the targets are 34.5
        // away. The half width of 5 matches the lane painted above; change them together.
        mRefs.rangeFiringSpot = {hall.x, cGround, boothZ + 1.5f};
        mRefs.rangeTargetCentre = {hall.x, cGround + 1.5f, face + 58.0f};
        mRefs.rangeHalfWidth = 5.0f;
        mRefs.gunStore.outsideZone = {hall.x, cGround, face - 1.5f};
        mRefs.gunStore.outside = {hall.x + 3.0f, cGround, face - 5.0f};
        mRefs.gunStore.insideZone = {hall.x, cGround, face + 1.8f};
        mRefs.gunStore.inside = {hall.x, cGround, face + 5.5f};
        Filler({c.x - 29.0f, cGround, c.z - 22.0f}, {18.0f, 14.0f, 30.0f}, 3, 701u);
        Filler({c.x + 29.0f, cGround, c.z + 18.0f}, {18.0f, 24.0f, 30.0f}, 1, 702u);
    }

    void Plaza(const Vector3& c) {
        MeshBuilder& b = Props(c);
        const Color stone(0.8f, 0.77f, 0.72f);
        b.Prism({c.x, cGround, c.z}, 7.0f, 0.7f, 24, stone);
        // The water is a second prism inside the basin. It is 0.05 taller, so its top shows above
        // the stone and leaves a rim 0.6 wide.
        b.Prism({c.x, cGround, c.z}, 6.4f, 0.75f, 24, Color(0.3f, 0.58f, 0.7f));
        b.Prism({c.x, cGround, c.z}, 0.8f, 3.2f, 10, stone);
        b.Prism({c.x, cGround + 3.2f, c.z}, 2.2f, 0.3f, 16, stone);
        // A low square box stands in for the round basin: its sides are 6 from the middle and its
        // corners about 8.5.
        Prop("Fountain", {c.x, cGround, c.z}, {12.0f, 0.7f, 12.0f});
        for (int k = 0; k < 8; ++k) {
            // The half step puts the first tree at 22.5 degrees, so the lines along x and z
            // through the fountain fall between trees and stay open.
            const float a = 2.0f * eng::Mathf::PI * (static_cast<float>(k) + 0.5f) / 8.0f;
            const Vector3 p = c + Vector3(std::cos(a) * 24.0f, cGround, std::sin(a) * 24.0f);
            b.Box(p + Vector3(0.0f, 0.3f, 0.0f), {3.0f, 0.6f, 3.0f}, Color(0.6f, 0.5f, 0.42f));
            Tree(p + Vector3(0.0f, 0.6f, 0.0f), 1.1f);
            // Benches share the trees' angles on a smaller circle. The yaw goes down by 45 degrees
            // from one to the next as the angle goes up, so each is turned in step with its place
            // on the circle.
            Bench(c + Vector3(std::cos(a) * 14.0f, cGround, std::sin(a) * 14.0f),
                  -a * eng::Mathf::Rad2Deg - 90.0f);
        }
        Filler({c.x + 30.0f, cGround, c.z + 30.0f}, {16.0f, 30.0f, 16.0f}, 2, 801u);
        Filler({c.x - 30.0f, cGround, c.z + 30.0f}, {16.0f, 18.0f, 16.0f}, 0, 802u);
    }

    eng::Scene& mScene;
    eng::Transform* mBuildings;
    eng::Transform* mRoads;
    eng::Transform* mFurniture;
    CityChunks& mChunks;
    CityRefs& mRefs;
};

} // namespace

// The helper lives for this call only and keeps plain references, so the arguments must stay valid
// until it returns. Geometry is just collected in `chunks`; no mesh is finished here.
void PlacesBuilder::Build(eng::Scene& scene, eng::Transform* buildings, eng::Transform* roads,
                          eng::Transform* furniture, CityChunks& chunks, CityRefs& refs) {
    Places(scene, buildings, roads, furniture, chunks, refs).Build();
}

} // namespace world
