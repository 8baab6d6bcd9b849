/*
 * Point is the base of the other helpers: it creates a named object on the default layer at a
 * given position. The others add a trigger box, a mesh with its renderer, or a mesh and a
 * collider, with Draw doing the rendering part. Fixed shapes are kept in function statics, while
 * crates take theirs from the model cache by size and colour.
 */
#include "world/places/PlaceKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"
#include "world/GameLayers.h"
#include "world/models/ModelCache.h"

#include <string>

namespace world {

using eng::Vector3;

namespace {

constexpr float cIconSize = 7.0f;

// Makes a new material on each call, so a caller that wants to share one has to keep it, as
// RedMarker does.
std::shared_ptr<eng::Material> UnlitMaterial(const eng::Color& color, const char* shader) {
    return std::make_shared<eng::Material>("Marker", color, eng::Shader::Find(shader));
}

// The pointers are taken by value and moved on, so a caller's static mesh or material keeps its
// own reference. Shadows are off for crates as well as for markers.
void Draw(eng::GameObject& object, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
    object.AddComponent<eng::MeshFilter>(std::move(mesh));
    object.AddComponent<eng::MeshRenderer>(std::move(material))->SetCastShadows(false);
}

} // namespace

eng::GameObject* PlaceKit::Zone(eng::Scene& scene, eng::Transform* parent, const char* name,
                                const Vector3& centre, const Vector3& size) {
    eng::GameObject* zone = Point(scene, parent, name, centre);
    auto* box = zone->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return zone;
}

eng::GameObject* PlaceKit::Point(eng::Scene& scene, eng::Transform* parent, const char* name,
                                 const Vector3& position) {
    eng::GameObject* point = scene.CreateGameObject(name, parent);
    point->SetLayer(GameLayers::Default);
    // Set after parenting and as a world position, so callers pass city coordinates even for
    // nested objects.
    point->GetTransform().SetPosition(position);
    return point;
}

eng::GameObject* PlaceKit::RedMarker(eng::Scene& scene, eng::Transform* parent, const char* name,
                                     const Vector3& ground, const Vector3& zoneSize) {
    static const auto mesh = eng::PrimitiveMesh::Cylinder(1.2f, 0.06f, 20);
    static const auto material = UnlitMaterial(eng::Color(0.95f, 0.08f, 0.06f, 0.75f), "Unlit/Transparent");
    // The zone is centred on the disc, so half its height lies below: a zone 3 high spans from
    // 1.46 under the ground point to 1.54 above it.
    eng::GameObject* marker = zoneSize == Vector3::Zero()
                                  ? Point(scene, parent, name, ground + Vector3(0.0f, 0.04f, 0.0f))
                                  : Zone(scene, parent, name, ground + Vector3(0.0f, 0.04f, 0.0f), zoneSize);
    Draw(*marker, mesh, material);
    return marker;
}

eng::GameObject* PlaceKit::Crate(eng::Scene& scene, eng::Transform* parent, const char* name,
                                 const Vector3& centre, const Vector3& size, const eng::Color& color,
                                 bool trigger) {
    eng::GameObject* crate = Point(scene, parent, name, centre);
    // Crates of equal size share one mesh whatever their colour, since the material is looked up
    // separately. The text form keeps six decimals, so 0.8 becomes 0.800000.
    const std::string key =
        "PlaceCrate " + std::to_string(size.x) + " " + std::to_string(size.y) + " " + std::to_string(size.z);
    // The lambda holds the size by reference, so it must run before Crate returns.
    Draw(*crate, ModelCache::MeshFor(key, [&size] { return eng::PrimitiveMesh::Box(size); }),
         ModelCache::MaterialFor(color));
    auto* box = crate->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return crate;
}

eng::GameObject* PlaceKit::MapIcon(eng::Scene& scene, eng::Transform* parent, const char* name,
                                   const Vector3& position, const eng::Color& color) {
    static const auto mesh = eng::PrimitiveMesh::Box(Vector3(cIconSize, 0.1f, cIconSize));
    eng::GameObject* icon = Point(scene, parent, name, position);
    // Replaces the default layer that Point has just set.
    icon->SetLayer(GameLayers::MapIcons);
    Draw(*icon, mesh, UnlitMaterial(color, "Unlit"));
    return icon;
}

} // namespace world
