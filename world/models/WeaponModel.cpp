#include "world/models/WeaponModel.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/GameLayers.h"
#include "world/models/ModelCache.h"
#include "world/models/PartMeshBuilder.h"

#include <string>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

constexpr Color cSteel{0.16f, 0.16f, 0.18f, 1.0f};
constexpr Color cBlack{0.07f, 0.07f, 0.08f, 1.0f};
constexpr Color cPolymer{0.22f, 0.22f, 0.2f, 1.0f};
constexpr Color cWood{0.45f, 0.24f, 0.1f, 1.0f};
// The pistol's slide is bright bare steel: seen from behind over the shoulder, against a dark shirt or
// the road, a black one disappears into the hands.
constexpr Color cSlide{0.62f, 0.64f, 0.68f, 1.0f};
// The pistol is drawn a size up, in keeping with the figures' big blocky hands that close round its grip.
constexpr float cPistolScale = 1.5f;

// Turns one box about the x axis around its own centre: the placement carries both the angle and
// the centre, so the box itself is added at the origin. Without the reset, the boxes added
// afterwards would be turned and shifted too.
void Tilted(PartMeshBuilder& m, float degrees, const Vector3& centre, const Vector3& size,
            const Color& color) {
    m.SetPlacement(eng::Quaternion::Euler(degrees, 0.0f, 0.0f), centre);
    m.AddBox({}, size, color);
    m.ResetPlacement();
}

std::shared_ptr<eng::Mesh> PistolMesh() {
    PartMeshBuilder m;
    m.AddBox({0.0f, 0.03f, 0.02f}, {0.032f, 0.035f, 0.19f}, cSlide);
    m.AddBox({0.0f, 0.005f, 0.03f}, {0.028f, 0.02f, 0.15f}, cBlack);
    Tilted(m, -15.0f, {0.0f, -0.045f, -0.045f}, {0.03f, 0.11f, 0.045f}, cPolymer);
    m.AddBox({0.0f, -0.02f, 0.015f}, {0.01f, 0.03f, 0.04f}, cBlack);
    m.AddBox({0.0f, 0.052f, 0.1f}, {0.006f, 0.01f, 0.008f}, cBlack);
    return m.Build("Pistol");
}

// Neighbouring boxes overlap along z to look like one piece: the body ends at 0.2 where the next
// box has begun at 0.19, and that one ends at 0.47 with the barrel starting at 0.45.
std::shared_ptr<eng::Mesh> M4Mesh() {
    PartMeshBuilder m;
    m.AddBox({0.0f, 0.0f, 0.05f}, {0.05f, 0.07f, 0.3f}, cBlack);
    m.AddBox({0.0f, 0.005f, 0.33f}, {0.055f, 0.055f, 0.28f}, cPolymer);
    m.AddBox({0.0f, 0.01f, 0.6f}, {0.018f, 0.018f, 0.3f}, cSteel);
    m.AddBox({0.0f, 0.05f, 0.62f}, {0.01f, 0.05f, 0.015f}, cBlack);
    m.AddBox({0.0f, 0.06f, 0.06f}, {0.03f, 0.04f, 0.14f}, cBlack);
    Tilted(m, 8.0f, {0.0f, -0.09f, 0.1f}, {0.03f, 0.14f, 0.06f}, cBlack);
    Tilted(m, -18.0f, {0.0f, -0.07f, -0.06f}, {0.035f, 0.1f, 0.045f}, cPolymer);
    m.AddBox({0.0f, 0.0f, -0.2f}, {0.04f, 0.05f, 0.22f}, cPolymer);
    m.AddBox({0.0f, -0.015f, -0.32f}, {0.045f, 0.1f, 0.05f}, cPolymer);
    return m.Build("M4");
}

std::shared_ptr<eng::Mesh> AkMesh() {
    PartMeshBuilder m;
    m.AddBox({0.0f, 0.0f, 0.05f}, {0.05f, 0.065f, 0.3f}, cSteel);
    m.AddBox({0.0f, -0.005f, 0.3f}, {0.055f, 0.05f, 0.2f}, cWood);
    // Runs to z 0.43 and so bridges the joint at 0.4, where the wooden box ends and the barrel
    // begins.
    m.AddBox({0.0f, 0.03f, 0.32f}, {0.035f, 0.025f, 0.22f}, cSteel);
    m.AddBox({0.0f, 0.01f, 0.58f}, {0.018f, 0.018f, 0.36f}, cSteel);
    m.AddBox({0.0f, 0.05f, 0.7f}, {0.01f, 0.045f, 0.015f}, cSteel);
    // Two boxes tilted by 12 and 32 degrees stand in for a curved magazine.
    Tilted(m, 12.0f, {0.0f, -0.08f, 0.13f}, {0.03f, 0.1f, 0.06f}, cSteel);
    Tilted(m, 32.0f, {0.0f, -0.17f, 0.17f}, {0.03f, 0.1f, 0.055f}, cSteel);
    Tilted(m, -18.0f, {0.0f, -0.07f, -0.06f}, {0.032f, 0.1f, 0.045f}, cWood);
    Tilted(m, 6.0f, {0.0f, -0.03f, -0.24f}, {0.04f, 0.07f, 0.3f}, cWood);
    return m.Build("AK");
}

} // namespace

const char* WeaponModel::Name(WeaponKind kind) {
    switch (kind) {
    case WeaponKind::Pistol:
        return "Pistol";
    case WeaponKind::M4:
        return "M4";
    case WeaponKind::AK:
        return "AK";
    }
    // Reached only by a value outside the enum.
    return "Pistol";
}

WeaponParts WeaponModel::Build(eng::Scene& scene, WeaponKind kind, eng::Transform* parent) {
    eng::Scene::BuildScope scope(scene);
    const std::string name = Name(kind);
    const bool pistol = kind == WeaponKind::Pistol;
    WeaponParts parts;
    eng::GameObject* root = scene.CreateGameObject(name, parent);
    root->SetLayer(GameLayers::Weapons);
    // The grip points a weapon hangs from are scaled down (their poses are in tenths of a metre); the
    // weapon itself, its hand points and its collider stay in metres, so it is the size it is built at.
    if (parent != nullptr) {
        const Vector3 s = parent->LossyScale();
        root->GetTransform().SetLocalScale({s.x != 0.0f ? 1.0f / s.x : 1.0f, s.y != 0.0f ? 1.0f / s.y : 1.0f,
                                            s.z != 0.0f ? 1.0f / s.z : 1.0f});
    }
    parts.root = root;

    // The hold poses turn the root as a weapon whose barrel runs along its -y and whose top faces +z;
    // the parts below are built barrel along +z, top +y, and turned into that frame.
    auto turned = [](const Vector3& v) { return Vector3{v.x, -v.z, v.y}; };
    auto child = [&](const std::string& childName, const Vector3& local) {
        eng::GameObject* go = scene.CreateGameObject(childName, &root->GetTransform());
        go->SetLayer(GameLayers::Weapons);
        go->GetTransform().SetLocalPosition(turned(local));
        return go;
    };
    eng::GameObject* model = child("Model", Vector3::Zero());
    model->GetTransform().SetLocalRotation(eng::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    if (pistol) {
        model->GetTransform().SetLocalScale(Vector3::One() * cPistolScale);
    }
    model->AddComponent<eng::MeshFilter>(ModelCache::MeshFor("Weapon " + name, [kind] {
        return kind == WeaponKind::Pistol ? PistolMesh() : kind == WeaponKind::M4 ? M4Mesh() : AkMesh();
    }));
    model->AddComponent<eng::MeshRenderer>(ModelCache::MaterialFor(Color::White()))->SetCastShadows(false);

    // The trigger hand wraps the grip; the other hand cups it (pistol) or holds the fore-end (rifles).
    parts.right =
        &child(name + "Right", pistol ? Vector3{0.0f, -0.04f, -0.04f} : Vector3{0.0f, -0.06f, -0.05f})
             ->GetTransform();
    parts.left =
        &child(name + "Left", pistol ? Vector3{-0.02f, -0.06f, -0.03f} : Vector3{0.0f, -0.02f, 0.33f})
             ->GetTransform();

    parts.shot = root->AddComponent<eng::AudioSource>();
    parts.shot->SetClip(eng::SoundBank::Get(name));
    parts.shot->SetPlayOnAwake(false);
    parts.reload = child("ReloadSound", Vector3::Zero())->AddComponent<eng::AudioSource>();
    parts.reload->SetClip(eng::SoundBank::Get("Reload"));
    parts.reload->SetPlayOnAwake(false);

    parts.collider = root->AddComponent<eng::BoxCollider>();
    const Vector3 size = pistol ? Vector3{0.04f, 0.15f, 0.2f} : Vector3{0.06f, 0.2f, 0.95f};
    parts.collider->SetSize({size.x, size.z, size.y});
    parts.collider->SetCenter(turned(pistol ? Vector3{0.0f, -0.02f, 0.02f} : Vector3{0.0f, -0.03f, 0.15f}));
    parts.collider->SetEnabled(false);
    return parts;
}

} // namespace world
