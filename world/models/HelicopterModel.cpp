/*
 * Assembles the helicopter as one hierarchy of simple collider boxes, empty marker transforms and
 * a handful of meshes, and returns handles to what the wiring needs. Positions are written
 * nose-first along +Z; Child and AddBox convert them with Turned and TurnedSize, while the body,
 * trim and door meshes get the same quarter turn through SetPlacement. The mesh functions go
 * through ModelCache under fixed names, so later helicopters share the first one's geometry and
 * the paint travels in the material instead. Build creates the children in the order the header
 * documents, with the cabin box first.
 */
#include "world/models/HelicopterModel.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/GameLayers.h"
#include "world/models/ModelCache.h"
#include "world/models/PartMeshBuilder.h"

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

constexpr Color cWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color cGlass{0.10f, 0.13f, 0.17f, 1.0f};
constexpr Color cDark{0.12f, 0.12f, 0.13f, 1.0f};
constexpr Color cMetal{0.45f, 0.46f, 0.48f, 1.0f};
constexpr Color cLamp{1.0f, 0.2f, 0.1f, 1.0f};
// Drawn z of the door's hinge edge and rear edge. The hinge position, the leaf's length and both
// handles derive from these two, so moving the door means changing only them, apart from the
// glass, which ends just ahead at z 0.6.
constexpr float cDoorFront = 0.55f;
constexpr float cDoorBack = -0.6f;
constexpr float cHalfWidth = 0.85f;

// The layout below is written nose-first along +Z with +X to the right, the way it was drawn, and turned
// a quarter turn as a whole: the built helicopter faces its own +X, which its flight and its chase camera
// take as forward (its right side is then -Z).
const eng::Quaternion cNoseOnX = eng::Quaternion::Euler(0.0f, 90.0f, 0.0f);

/// A point of the drawn layout in the helicopter's own axes.
Vector3 Turned(const Vector3& drawn) {
    // The quarter turn sends (x, y, z) to (z, y, -x): the right launch point (1.1, 0.86, 1.1)
    // lands at (1.1, 0.86, -1.1).
    return cNoseOnX * drawn;
}

/// A box size of the drawn layout in the helicopter's own axes.
Vector3 TurnedSize(const Vector3& drawn) {
    // A size has no direction, so x and z just swap; rotating it like a point would make one
    // extent negative. The cabin's (1.7, 1.6, 3.6) becomes (3.6, 1.6, 1.7).
    return Vector3(drawn.z, drawn.y, drawn.x);
}

std::shared_ptr<eng::Mesh> BodyMesh() {
    // The key alone identifies the mesh: whichever caller asks first decides its shape, so nothing
    // that differs between helicopters, such as the paint, may enter the lambda.
    return ModelCache::MeshFor("Helicopter Body", [] {
        PartMeshBuilder m;
        m.SetPlacement(cNoseOnX, Vector3::Zero());
        // Each ring reads height, half width, front, back, corner radius. The front runs out to
        // 2.1 at height 1.0 and retreats to 0.6 at the roof, which gives the sloping nose.
        m.AddLoft({{0.75f, 0.6f, 1.6f, -1.3f, 0.4f},
                   {1.0f, cHalfWidth, 2.1f, -1.5f, 0.6f},
                   {1.9f, cHalfWidth, 1.3f, -1.5f, 0.5f},
                   {2.3f, 0.6f, 0.6f, -1.2f, 0.4f}},
                  {cWhite}, cDark, cWhite);
        // The glass is a second shell 2 cm wider on each side than the hull, so its side faces do
        // not coincide with the white ones and flicker.
        m.AddLoft(
            {{1.05f, cHalfWidth + 0.02f, 2.12f, 0.6f, 0.6f}, {1.85f, cHalfWidth + 0.02f, 1.32f, 0.6f, 0.5f}},
            {cGlass}, cGlass, cGlass);
        m.AddBox({0.0f, 2.42f, -0.4f}, {0.9f, 0.35f, 1.6f}, cWhite);
        // The boom narrows in three boxes that overlap by 10 cm, the first reaching 20 cm into the
        // hull (z -1.3 against the hull's back at -1.5), so no gap shows at the joints.
        m.AddBox({0.0f, 1.55f, -2.1f}, {0.55f, 0.55f, 1.6f}, cWhite);
        m.AddBox({0.0f, 1.6f, -3.5f}, {0.4f, 0.42f, 1.4f}, cWhite);
        m.AddBox({0.0f, 1.65f, -4.6f}, {0.3f, 0.32f, 1.0f}, cWhite);
        m.AddBox({0.0f, 2.15f, -4.95f}, {0.08f, 1.0f, 0.6f}, cWhite);
        m.AddBox({0.0f, 1.65f, -4.35f}, {1.3f, 0.06f, 0.4f}, cWhite);
        m.AddBox({0.0f, 1.0f, 0.2f}, {2.4f, 0.07f, 0.5f}, cWhite);
        return m.Build("Helicopter Body");
    });
}

std::shared_ptr<eng::Mesh> TrimMesh() {
    return ModelCache::MeshFor("Helicopter Trim", [] {
        PartMeshBuilder m;
        m.SetPlacement(cNoseOnX, Vector3::Zero());
        for (float side : {-1.0f, 1.0f}) {
            m.AddBox({side * 0.8f, 0.06f, 0.2f}, {0.08f, 0.08f, 3.3f}, cDark);
            m.AddBox({side * 0.8f, 0.1f, 1.85f}, {0.08f, 0.08f, 0.2f}, cDark);
            for (float z : {-0.8f, 1.0f}) {
                m.AddBox({side * 0.72f, 0.42f, z}, {0.07f, 0.7f, 0.07f}, cDark);
            }
            // The pods hang from the stub wings of the body mesh: their tops at 0.98 reach into
            // the wing's underside at 0.965. The launch points in Build repeat this x and y, so
            // they have to move together.
            m.AddBox({side * 1.1f, 0.86f, 0.3f}, {0.24f, 0.24f, 1.1f}, cMetal);
            m.AddBox({side * 1.1f, 0.86f, 0.87f}, {0.18f, 0.18f, 0.06f}, cDark);
        }
        m.AddCylinderY({0.0f, 2.75f, 0.0f}, 0.09f, 0.4f, 8, cMetal, cMetal);
        m.AddBox({0.0f, 0.72f, 0.8f}, {0.12f, 0.06f, 0.12f}, cLamp);
        m.AddBox({0.0f, 2.68f, -4.95f}, {0.1f, 0.08f, 0.12f}, cLamp);
        // A fixed handle on the right side, at z -0.46, the same place along the hull as the one
        // on the moving left door.
        m.AddBox({cHalfWidth + 0.01f, 1.45f, cDoorBack + 0.14f}, {0.02f, 0.04f, 0.14f}, cMetal);
        return m.Build("Helicopter Trim");
    });
}

std::shared_ptr<eng::Mesh> MainRotorMesh() {
    return ModelCache::MeshFor("Helicopter Main Rotor", [] {
        PartMeshBuilder m;
        // The hub is added before any placement is set. The quarter turn is left out of this mesh
        // because four blades 90 degrees apart look the same after it.
        m.AddCylinderY({}, 0.22f, 0.16f, 8, cMetal, cMetal);
        for (int i = 0; i < 4; ++i) {
            m.SetPlacement(eng::Quaternion::Euler(0.0f, 90.0f * static_cast<float>(i), 0.0f),
                           Vector3::Zero());
            // Each blade spans 0.1 to 4.4 m from the axis, so its root is buried in the 0.22 m
            // hub.
            m.AddBox({0.0f, 0.0f, 2.25f}, {0.28f, 0.04f, 4.3f}, cDark);
        }
        return m.Build("Helicopter Main Rotor");
    });
}

std::shared_ptr<eng::Mesh> TailRotorMesh() {
    return ModelCache::MeshFor("Helicopter Tail Rotor", [] {
        PartMeshBuilder m;
        m.AddBox({}, {0.12f, 0.12f, 0.12f}, cMetal);
        for (int i = 0; i < 2; ++i) {
            m.SetPlacement(eng::Quaternion::Euler(0.0f, 0.0f, 90.0f * static_cast<float>(i)),
                           Vector3::Zero());
            // The blades are thin along z and cross in the x-y plane. As the helicopter faces +X,
            // that makes an upright disc on its side, and the mesh needs no quarter turn to spin
            // about z.
            m.AddBox({}, {0.14f, 1.4f, 0.03f}, cDark);
        }
        return m.Build("Helicopter Tail Rotor");
    });
}

// The mesh origin is the hinge line, with the leaf running backwards from it, so turning the
// door's transform about y swings it open. Heights are still measured from the helicopter's origin
// because the door object sits at height 0.
std::shared_ptr<eng::Mesh> DoorMesh() {
    return ModelCache::MeshFor("Helicopter Door", [] {
        PartMeshBuilder m;
        m.SetPlacement(cNoseOnX, Vector3::Zero());
        const float len = cDoorFront - cDoorBack;
        m.AddBox({-0.015f, 1.2f, -len * 0.5f}, {0.03f, 0.36f, len - 0.04f}, cWhite);
        // The pane lies 5 mm outside the panel's outer face (0.035 against 0.03).
        m.AddPolygon({{-0.035f, 1.4f, -0.04f},
                      {-0.035f, 1.4f, -len + 0.06f},
                      {-0.035f, 1.84f, -len + 0.06f},
                      {-0.035f, 1.84f, -0.1f}},
                     Vector3::Left(), cGlass);
        m.AddBox({-0.045f, 1.45f, -len + 0.14f}, {0.02f, 0.04f, 0.14f}, cMetal);
        return m.Build("Helicopter Door");
    });
}

eng::GameObject* Child(eng::Scene& scene, eng::GameObject& parent, const char* name, const Vector3& local) {
    eng::GameObject* go = scene.CreateGameObject(name, &parent.GetTransform());
    // Only the position is turned; no rotation is set, so a child's axes stay parallel to the
    // helicopter's. That is why the same conversion also works for the handle, which is nested
    // under the door.
    go->GetTransform().SetLocalPosition(Turned(local));
    go->SetLayer(GameLayers::Helicopter);
    return go;
}

void AddMesh(eng::GameObject& go, const std::shared_ptr<eng::Mesh>& mesh, const Color& color) {
    go.AddComponent<eng::MeshFilter>(mesh);
    go.AddComponent<eng::MeshRenderer>(ModelCache::MaterialFor(color));
}

eng::BoxCollider* AddBox(eng::GameObject& go, const Vector3& centre, const Vector3& size) {
    auto* box = go.AddComponent<eng::BoxCollider>();
    // Centre and size are given in the drawn layout relative to the object itself. They must not
    // be converted beforehand, or the box would be turned twice.
    box->SetCenter(Turned(centre));
    box->SetSize(TurnedSize(size));
    return box;
}

} // namespace

HelicopterParts HelicopterModel::Build(eng::Scene& scene, eng::Transform* parent, const Color& paint) {
    eng::Scene::BuildScope scope(scene);
    HelicopterParts parts;
    eng::GameObject* root = scene.CreateGameObject("Helicopter", parent);
    root->SetLayer(GameLayers::Helicopter);
    parts.root = root;
    parts.body = root->AddComponent<eng::Rigidbody>();
    parts.body->SetMass(cMass);
    parts.body->SetDrag(cDrag);
    parts.body->SetAngularDrag(cAngularDrag);
    // The point lies on the vertical axis through the main rotor, 1.78 m below its hub, and the
    // quarter turn leaves it where it is.
    parts.body->SetCenterOfMass(Turned({0.0f, 1.2f, 0.0f}));
    parts.rotorSound = root->AddComponent<eng::AudioSource>();
    parts.rotorSound->SetClip(eng::SoundBank::Get("Helicopter"));
    parts.rotorSound->SetLoop(true);
    parts.rotorSound->SetPlayOnAwake(false);
    parts.rotorSound->SetSpatialBlend(1.0f);
    parts.rotorSound->SetMinDistance(8.0f);
    parts.rotorSound->SetMaxDistance(120.0f);
    parts.rotorSound->SetEnabled(false);
    parts.crashClip = eng::SoundBank::Get("Crash");
    parts.landingClip = eng::SoundBank::Get("Landing");

    // The box follows the hull's widest extents: 0.85 m to each side and from z -1.5 to 2.1. Its
    // object stays at the root's origin and the offset sits in the collider's centre.
    parts.cabin = AddBox(*Child(scene, *root, "Cube", {}), {0.0f, 1.55f, 0.3f}, {1.7f, 1.6f, 3.6f});
    // The box spans heights 0 to 0.16, so the root's origin is level with the underside of the
    // skids.
    parts.skids =
        AddBox(*Child(scene, *root, "LandingCollider", {}), {0.0f, 0.08f, 0.2f}, {1.7f, 0.16f, 3.3f});
    AddBox(*Child(scene, *root, "Tail", {}), {0.0f, 1.7f, -3.3f}, {0.5f, 0.6f, 3.4f});

    parts.mainRotor = Child(scene, *root, "MainRotor", {0.0f, 2.98f, 0.0f});
    AddMesh(*parts.mainRotor, MainRotorMesh(), Color::White());
    parts.tailRotor = Child(scene, *root, "TailRotor", {0.0f, 2.0f, -5.3f});
    AddMesh(*parts.tailRotor, TailRotorMesh(), Color::White());

    // The boarding box stands 0.6 m out from the left side, beside the door.
    eng::GameObject* enterPos = Child(scene, *root, "EnterPos", {-(cHalfWidth + 0.6f), 0.1f, 0.1f});
    parts.enterPos = AddBox(*enterPos, {}, {0.12f, 0.08f, 0.12f});
    parts.enterPos1 = &Child(scene, *root, "EnterPos1", {cHalfWidth + 0.8f, 0.0f, 0.1f})->GetTransform();
    parts.exitPos = &Child(scene, *root, "ExitPos", {-(cHalfWidth + 0.6f), 0.0f, 0.0f})->GetTransform();
    parts.enterTarget = &Child(scene, *root, "EnterTarget", {-0.4f, 0.75f, 0.2f})->GetTransform();
    // The hinge sits 1 cm outside the hull's side, so the closed leaf lies over the hull instead
    // of inside it.
    eng::GameObject* door = Child(scene, *root, "CarDoor", {-cHalfWidth - 0.01f, 0.0f, cDoorFront});
    AddMesh(*door, DoorMesh(), paint);
    parts.door = &door->GetTransform();
    // This is relative to the hinge: -1.15 + 0.14 gives z -1.01, which is -0.46 from the root,
    // matching the handle drawn in the door mesh. Being a child of the door, it follows the swing.
    parts.doorHandle =
        &Child(scene, *door, "CarDoorHandle", {-0.05f, 1.45f, -(cDoorFront - cDoorBack) + 0.14f})
             ->GetTransform();

    // Both points lie on the pods' axes, 0.2 m ahead of their front ends at z 0.9.
    parts.missileRight = &Child(scene, *root, "MissileRLocation", {1.1f, 0.86f, 1.1f})->GetTransform();
    parts.missileLeft = &Child(scene, *root, "MissileLLocation", {-1.1f, 0.86f, 1.1f})->GetTransform();
    // The missiles meet 40 m ahead, a little below the launchers: from the pad they fly some 25 m before
    // they reach the ground, in flight they dip towards what is ahead.
    parts.aimTarget = &Child(scene, *root, "HelicopterAimTarget", {0.0f, -0.5f, 40.0f})->GetTransform();

    AddMesh(*Child(scene, *root, "Body", {}), BodyMesh(), paint);
    AddMesh(*Child(scene, *root, "Trim", {}), TrimMesh(), Color::White());
    return parts;
}

} // namespace world
