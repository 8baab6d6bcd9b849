#include "world/city/SeaWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ShoreRescue.h"
#include "world/GameLayers.h"
#include "world/city/CityAtlas.h"
#include "world/city/CityTerrain.h"
#include "world/city/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

/// The wall is laid in pieces this long, each following the ground between its ends.
constexpr float cPiece = 5.0f;
/// From afar, joints of the wall this close (metres) to the line between their neighbours are left out.
constexpr float cFarStraight = 0.03f;
/// Pillars stand this far apart, a little wider and taller than the wall.
constexpr float cPillarSpacing = 20.0f;
/// The foundations reach this far below the lower side's ground.
constexpr float cFooting = 1.5f;
/// The solid part is this thick, growing out to sea from the wall's inner face.
constexpr float cSolidThickness = 4.0f;
constexpr float cSolidBottom = -20.0f;

const Color cStone(0.7f, 0.68f, 0.63f);
const Color cCoping(0.78f, 0.76f, 0.71f);
const Color cPillar(0.52f, 0.5f, 0.47f);

float Ground(float x, float z) {
    return CityTerrain::Get().Height(x, z);
}

/// One side of the wall: its inner face runs from `from` to `to` (x, z on the ground plane), `out` points
/// out to sea.
struct Side {
    Vector3 from;
    Vector3 to;
    Vector3 out;
};

void LaySide(MeshBuilder& b, const Side& side) {
    const Vector3 span = side.to - side.from;
    const float length = span.Magnitude();
    const Vector3 along = span / length;
    const Vector3 thick = side.out * SeaWall::cThickness;
    const auto point = [&](float s) { return side.from + along * s; };
    const auto top = [&](const Vector3& p) { return Ground(p.x, p.z) + SeaWall::cHeight; };
    const auto foot = [&](const Vector3& p) {
        const Vector3 o = p + thick;
        return std::min(Ground(p.x, p.z), Ground(o.x, o.z)) - cFooting;
    };
    // The land face, the sea face and the coping along the top, a little proud of both faces, from the
    // point `s0` metres along the side to `s1`.
    const auto piece = [&](float s0, float s1) {
        const Vector3 a = point(s0);
        const Vector3 c = point(s1);
        const float ta = top(a);
        const float tc = top(c);
        const float fa = foot(a);
        const float fc = foot(c);
        const Vector3 ao = a + thick;
        const Vector3 co = c + thick;
        b.Quad({a.x, fa, a.z}, {a.x, ta, a.z}, {c.x, tc, c.z}, {c.x, fc, c.z}, -side.out, cStone);
        b.Quad({co.x, fc, co.z}, {co.x, tc, co.z}, {ao.x, ta, ao.z}, {ao.x, fa, ao.z}, side.out, cStone);
        const Vector3 lip = side.out * 0.1f;
        const Vector3 ai = a - lip;
        const Vector3 ci = c - lip;
        const Vector3 aso = ao + lip;
        const Vector3 cso = co + lip;
        b.Quad({ai.x, ta + 0.12f, ai.z}, {aso.x, ta + 0.12f, aso.z}, {cso.x, tc + 0.12f, cso.z},
               {ci.x, tc + 0.12f, ci.z}, Vector3::Up(), cCoping);
        b.Quad({ai.x, ta - 0.02f, ai.z}, {ai.x, ta + 0.12f, ai.z}, {ci.x, tc + 0.12f, ci.z},
               {ci.x, tc - 0.02f, ci.z}, -side.out, cCoping);
        b.Quad({cso.x, tc - 0.02f, cso.z}, {cso.x, tc + 0.12f, cso.z}, {aso.x, ta + 0.12f, aso.z},
               {aso.x, ta - 0.02f, aso.z}, side.out, cCoping);
    };
    const int pieces = static_cast<int>(std::ceil(length / cPiece));
    const auto at = [&](int k) { return length * static_cast<float>(k) / static_cast<float>(pieces); };
    b.SetSeen(MeshBuilder::Seen::Near);
    for (int k = 0; k < pieces; ++k) {
        piece(at(k), at(k + 1));
    }
    // From afar, runs of pieces whose joints lie on the straight line between the run's ends (to
    // cFarStraight, top and foot) are one piece; from further still, to three times that.
    const auto straight = [&](int from, int to, float within) {
        const Vector3 a = point(at(from));
        const Vector3 c = point(at(to));
        for (int k = from + 1; k < to; ++k) {
            const float t = static_cast<float>(k - from) / static_cast<float>(to - from);
            const Vector3 p = point(at(k));
            if (std::fabs(top(p) - (top(a) + (top(c) - top(a)) * t)) > within ||
                std::fabs(foot(p) - (foot(a) + (foot(c) - foot(a)) * t)) > within) {
                return false;
            }
        }
        return true;
    };
    for (const bool distant : {false, true}) {
        b.SetSeen(distant ? MeshBuilder::Seen::Distant : MeshBuilder::Seen::FarOnly);
        const float within = distant ? 3.0f * cFarStraight : cFarStraight;
        for (int from = 0; from < pieces;) {
            int to = from + 1;
            while (to < pieces && straight(from, to + 1, within)) {
                ++to;
            }
            piece(at(from), at(to));
            from = to;
        }
    }
    b.SetSeen(MeshBuilder::Seen::Always);
    for (float s = 0.0f; s <= length + 0.01f; s += cPillarSpacing) {
        const Vector3 p = point(s) + thick * 0.5f;
        const float base = foot(point(s));
        const float height = top(point(s)) + 0.45f - base;
        b.Box({p.x, base + 0.5f * height, p.z},
              {SeaWall::cThickness + 0.4f, height, SeaWall::cThickness + 0.4f}, cPillar);
    }
}

} // namespace

eng::GameObject* SeaWall::Build(eng::Scene& scene, eng::Transform* parent) {
    // Each side runs a wall's thickness past the corners so that the corners are closed.
    const float t = cThickness;
    const Side sides[] = {
        {{cWest, 0, cSouth - t}, {cWest, 0, cNorth + t}, Vector3::Left()},
        {{cEast, 0, cNorth + t}, {cEast, 0, cSouth - t}, Vector3::Right()},
        {{cEast + t, 0, cSouth}, {cWest - t, 0, cSouth}, Vector3::Back()},
        {{cWest - t, 0, cNorth}, {cEast + t, 0, cNorth}, Vector3::Forward()},
    };
    MeshBuilder mesh(CityAtlas::Get().Plain());
    for (const Side& side : sides) {
        LaySide(mesh, side);
    }
    eng::GameObject* wall = scene.CreateGameObject("SeaWall", parent);
    wall->SetLayer(GameLayers::Ground);
    wall->AddComponent<eng::MeshFilter>(mesh.Finish("SeaWall"));
    auto material = std::make_shared<eng::Material>("SeaWall");
    material->SetTexture(CityAtlas::Get().Texture());
    auto* renderer = wall->AddComponent<eng::MeshRenderer>(material);
    renderer->SetStatic(true);
    renderer->SetCastShadows(false);
    // The stone itself is solid ground: shots mark it, and its pillars stop whoever walks into them.
    wall->AddComponent<eng::MeshCollider>()->SetMesh(mesh.Vertices(), mesh.IndicesForCollider());

    // The edge of the world: one tall slab per side, from the wall's land face out to sea. It is seen by
    // nothing, so a shot passes through it rather than leaving a mark hanging in the air over the water.
    const float height = cTop - cSolidBottom;
    const float midY = 0.5f * (cTop + cSolidBottom);
    const float d = cSolidThickness;
    const float longX = cEast - cWest + 2.0f * d;
    const float longZ = cNorth - cSouth + 2.0f * d;
    struct Slab {
        Vector3 centre;
        Vector3 size;
    };
    const Slab slabs[] = {
        {{cWest - 0.5f * d, midY, 0.5f * (cSouth + cNorth)}, {d, height, longZ}},
        {{cEast + 0.5f * d, midY, 0.5f * (cSouth + cNorth)}, {d, height, longZ}},
        {{0.5f * (cWest + cEast), midY, cSouth - 0.5f * d}, {longX, height, d}},
        {{0.5f * (cWest + cEast), midY, cNorth + 0.5f * d}, {longX, height, d}},
    };
    for (const Slab& slab : slabs) {
        eng::GameObject* solid = scene.CreateGameObject("SeaWall", &wall->GetTransform());
        solid->SetLayer(GameLayers::Boundary);
        solid->GetTransform().SetPosition(slab.centre);
        solid->AddComponent<eng::BoxCollider>()->SetSize(slab.size);
    }

    auto* rescue = wall->AddComponent<game::ShoreRescue>();
    rescue->MinX = cWest;
    rescue->MaxX = cEast;
    rescue->MinZ = cSouth;
    rescue->MaxZ = cNorth;
    rescue->SeaLevel = CityTerrain::cSeaLevel;
    return wall;
}

} // namespace world
