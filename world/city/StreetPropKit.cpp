#include "world/city/StreetPropKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/StreetProp.h"
#include "world/city/CityAtlas.h"
#include "world/city/MeshBuilder.h"
#include "world/city/PropMeshes.h"

#include <cmath>
#include <functional>
#include <memory>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

struct Kind {
    const char* name;
    /// The collider's size; the object stands at the middle of its height.
    Vector3 size;
    float mass;
    float keepShare;
};

constexpr Kind cLamp{"Lamp Post", {0.3f, 6.2f, 0.3f}, 150.0f, 0.7f};
constexpr Kind cBin{"Bin", {0.56f, 0.9f, 0.56f}, 25.0f, 0.92f};
constexpr Kind cBench{"Bench", {1.8f, 1.0f, 0.55f}, 50.0f, 0.85f};
constexpr Kind cHydrant{"Hydrant", {0.36f, 0.75f, 0.36f}, 60.0f, 0.8f};

std::shared_ptr<eng::Material> PropMaterial() {
    static const std::shared_ptr<eng::Material> material = [] {
        auto m = std::make_shared<eng::Material>("City");
        m->SetTexture(CityAtlas::Get().Texture());
        return m;
    }();
    return material;
}

/// A kind's mesh, built once around the object's origin (the collider's centre).
std::shared_ptr<eng::Mesh> MeshOf(const Kind& kind, const std::function<void(MeshBuilder&, Vector3)>& draw) {
    MeshBuilder b(CityAtlas::Get().Plain());
    draw(b, Vector3(0.0f, -0.5f * kind.size.y, 0.0f));
    return b.Finish(kind.name);
}

/// Beyond where the longest side of a bin, bench or hydrant spans this many pixels it is a speck, and is
/// left out of the view.
constexpr float cSpeckPixels = 2.0f;

void Place(eng::Scene& scene, eng::Transform* parent, const Kind& kind,
           const std::shared_ptr<eng::Mesh>& mesh, const Vector3& base, float yawDegrees, bool speck = true) {
    eng::GameObject* prop = scene.CreateGameObject(kind.name, parent);
    prop->GetTransform().SetPositionAndRotation(base + Vector3(0.0f, 0.5f * kind.size.y, 0.0f),
                                                eng::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    prop->AddComponent<eng::BoxCollider>()->SetSize(kind.size);
    prop->AddComponent<eng::MeshFilter>(mesh);
    auto* renderer = prop->AddComponent<eng::MeshRenderer>(PropMaterial());
    renderer->SetCastShadows(true);
    if (speck) {
        renderer->SetMinimumScreenSize(cSpeckPixels);
    }
    auto* give = prop->AddComponent<game::StreetProp>();
    give->Mass = kind.mass;
    give->KeepShare = kind.keepShare;
}

} // namespace

void StreetPropKit::LampPost(eng::Scene& scene, eng::Transform* parent, const Vector3& base,
                             const Vector3& towardsRoad) {
    // Drawn with the arm along +z and turned to the road.
    static const auto mesh = MeshOf(cLamp, [](MeshBuilder& b, Vector3 foot) {
        const Color metal(0.25f, 0.27f, 0.3f);
        b.SetSeen(MeshBuilder::Seen::Near);
        b.Prism(foot, 0.12f, 6.2f, 4, metal);
        b.Box(foot + Vector3(0.0f, 6.1f, 0.9f), Vector3(0.12f, 0.1f, 1.92f), metal);
        // From afar the pole's cap (a pixel's tenth) goes, and the arm is its top and sides: its ends are
        // inside the pole and the lamp.
        b.SetSeen(MeshBuilder::Seen::Far);
        b.Prism(foot, 0.12f, 6.2f, 4, metal, false);
        const float y0 = foot.y + 6.05f;
        const float y1 = foot.y + 6.15f;
        const float z0 = foot.z - 0.06f;
        const float z1 = foot.z + 1.86f;
        b.Quad({-0.06f, y1, z0}, {-0.06f, y1, z1}, {0.06f, y1, z1}, {0.06f, y1, z0}, Vector3::Up(), metal);
        for (const float x : {-0.06f, 0.06f}) {
            b.Quad({x, y0, z0}, {x, y1, z0}, {x, y1, z1}, {x, y0, z1}, Vector3(x, 0.0f, 0.0f).Normalized(),
                   metal);
        }
        b.SetSeen(MeshBuilder::Seen::Always);
        b.Box(foot + Vector3(0.0f, 6.0f, 1.7f), Vector3(0.5f, 0.15f, 0.5f), Color(1.0f, 0.93f, 0.7f));
    });
    const float yaw = std::atan2(towardsRoad.x, towardsRoad.z) * eng::Mathf::Rad2Deg;
    Place(scene, parent, cLamp, mesh, base, yaw, false);
}

void StreetPropKit::Bin(eng::Scene& scene, eng::Transform* parent, const Vector3& base) {
    static const auto mesh = MeshOf(cBin, [](MeshBuilder& b, Vector3 foot) {
        // A few pixels across from afar: six sides are as round as eight.
        const Color green(0.2f, 0.42f, 0.3f);
        b.SetSeen(MeshBuilder::Seen::Near);
        b.Prism(foot, 0.28f, 0.9f, 8, green);
        b.SetSeen(MeshBuilder::Seen::Far);
        b.Prism(foot, 0.28f, 0.9f, 6, green);
        b.SetSeen(MeshBuilder::Seen::Always);
    });
    Place(scene, parent, cBin, mesh, base, 0.0f);
}

void StreetPropKit::Bench(eng::Scene& scene, eng::Transform* parent, const Vector3& base, float yawDegrees) {
    static const auto mesh =
        MeshOf(cBench, [](MeshBuilder& b, Vector3 foot) { PropMeshes::Bench(b, foot, 0.0f); });
    Place(scene, parent, cBench, mesh, base, yawDegrees);
}

void StreetPropKit::Hydrant(eng::Scene& scene, eng::Transform* parent, const Vector3& base) {
    static const auto mesh = MeshOf(cHydrant, [](MeshBuilder& b, Vector3 foot) {
        const Color red(0.82f, 0.12f, 0.1f);
        const Color yellow(0.9f, 0.78f, 0.2f);
        b.SetSeen(MeshBuilder::Seen::Near);
        b.Prism(foot, 0.14f, 0.62f, 8, red);
        b.Prism(foot + Vector3(0.0f, 0.62f, 0.0f), 0.1f, 0.12f, 8, yellow);
        b.Box(foot + Vector3(0.0f, 0.42f, 0.0f), Vector3(0.36f, 0.09f, 0.09f), red);
        b.Box(foot + Vector3(0.0f, 0.42f, 0.0f), Vector3(0.09f, 0.09f, 0.3f), red);
        // From afar (two pixels across) a red post with a yellow top: the outlets stand out by a quarter
        // of a pixel.
        b.SetSeen(MeshBuilder::Seen::Far);
        b.Prism(foot, 0.14f, 0.62f, 4, red);
        b.Prism(foot + Vector3(0.0f, 0.62f, 0.0f), 0.1f, 0.12f, 4, yellow);
        b.SetSeen(MeshBuilder::Seen::Always);
    });
    Place(scene, parent, cHydrant, mesh, base, 0.0f);
}

} // namespace world
