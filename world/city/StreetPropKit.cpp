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

void Place(eng::Scene& scene, eng::Transform* parent, const Kind& kind,
           const std::shared_ptr<eng::Mesh>& mesh, const Vector3& base, float yawDegrees) {
    eng::GameObject* prop = scene.CreateGameObject(kind.name, parent);
    prop->GetTransform().SetPositionAndRotation(base + Vector3(0.0f, 0.5f * kind.size.y, 0.0f),
                                                eng::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    prop->AddComponent<eng::BoxCollider>()->SetSize(kind.size);
    prop->AddComponent<eng::MeshFilter>(mesh);
    prop->AddComponent<eng::MeshRenderer>(PropMaterial())->SetCastShadows(true);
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
        b.Prism(foot, 0.12f, 6.2f, 4, metal);
        b.Box(foot + Vector3(0.0f, 6.1f, 0.9f), Vector3(0.12f, 0.1f, 1.92f), metal);
        b.Box(foot + Vector3(0.0f, 6.0f, 1.7f), Vector3(0.5f, 0.15f, 0.5f), Color(1.0f, 0.93f, 0.7f));
    });
    const float yaw = std::atan2(towardsRoad.x, towardsRoad.z) * eng::Mathf::Rad2Deg;
    Place(scene, parent, cLamp, mesh, base, yaw);
}

void StreetPropKit::Bin(eng::Scene& scene, eng::Transform* parent, const Vector3& base) {
    static const auto mesh = MeshOf(
        cBin, [](MeshBuilder& b, Vector3 foot) { b.Prism(foot, 0.28f, 0.9f, 8, Color(0.2f, 0.42f, 0.3f)); });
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
        b.Prism(foot, 0.14f, 0.62f, 8, red);
        b.Prism(foot + Vector3(0.0f, 0.62f, 0.0f), 0.1f, 0.12f, 8, Color(0.9f, 0.78f, 0.2f));
        b.Box(foot + Vector3(0.0f, 0.42f, 0.0f), Vector3(0.36f, 0.09f, 0.09f), red);
        b.Box(foot + Vector3(0.0f, 0.42f, 0.0f), Vector3(0.09f, 0.09f, 0.3f), red);
    });
    Place(scene, parent, cHydrant, mesh, base, 0.0f);
}

} // namespace world
