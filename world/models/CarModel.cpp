#include "world/models/CarModel.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "world/models/CarBody.h"
#include "world/models/ContactShadow.h"
#include "world/models/ModelCache.h"

#include <cmath>

namespace world {

using eng::Vector3;

namespace {

// Suspension shared by every car: the wheel rests 40 % into its travel plus the sag of its load.
constexpr float cTravel = 0.25f;
constexpr float cTarget = 0.4f;
constexpr float cSpringPerKg = 34.0f;
// How far beyond the front and back the enter zone reaches: a player a step and a half from the nose or the
// tail gets the enter button, as he does beside the doors.
constexpr float cEnterEndReach = 1.6f;

// The position is in the parent's space. Rotation and scale stay as created; only the body box and
// the sensor change them afterwards.
eng::GameObject* Child(eng::Scene& scene, eng::GameObject& parent, const char* name, const Vector3& local,
                       int layer) {
    eng::GameObject* go = scene.CreateGameObject(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(local);
    go->SetLayer(layer);
    return go;
}

// Returns the renderer so that a caller can still switch it off, as Build does for the interior.
// Meshes that carry their own colours are given white, which leaves those colours unchanged.
eng::MeshRenderer* AddMesh(eng::GameObject& go, const std::shared_ptr<eng::Mesh>& mesh,
                           const eng::Color& color) {
    go.AddComponent<eng::MeshFilter>(mesh);
    return go.AddComponent<eng::MeshRenderer>(ModelCache::MaterialFor(color));
}

eng::BoxCollider* AddBox(eng::GameObject& go, const Vector3& centre, const Vector3& size, bool trigger) {
    auto* box = go.AddComponent<eng::BoxCollider>();
    box->SetCenter(centre);
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// The source is fully positional and stays silent until something starts it, because play on awake
// is off.
eng::AudioSource* AddSound(eng::GameObject& go, const char* clip, bool loop, float volume) {
    auto* source = go.AddComponent<eng::AudioSource>();
    source->SetClip(eng::SoundBank::Get(clip));
    source->SetLoop(loop);
    source->SetPlayOnAwake(false);
    source->SetVolume(volume);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(3.0f);
    source->SetMaxDistance(40.0f);
    return source;
}

// The body box: its own size, or the size the style insists on, in a frame scaled to wrap the body.
void PlaceBodyBox(eng::GameObject& go, eng::BoxCollider& box, const CarStyle& style, const Vector3& extent) {
    if (!style.colliderSize) {
        box.SetSize(extent);
        return;
    }
    const Vector3 size = *style.colliderSize;
    const eng::Quaternion turn = eng::Quaternion::Euler(style.colliderEuler);
    Vector3 scale;
    // For each axis of the box, find the car axis it mostly points along after the turn. The match
    // is exact for quarter turns, which is what the wrapping relies on; on a tie the lower axis
    // wins.
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 unit;
        unit[axis] = 1.0f;
        const Vector3 along = turn * unit;
        int dominant = 0;
        for (int k = 1; k < 3; ++k) {
            if (std::fabs(along[k]) > std::fabs(along[dominant])) {
                dominant = k;
            }
        }
        // Size times scale gives back the body's extent, so no component of the size may be zero.
        // With a 90 degree turn about x, the box's y axis lies along the car's length: a size of
        // 0.045 on a body 4.5 m long gives a scale of 100.
        scale[axis] = extent[dominant] / size[axis];
    }
    go.GetTransform().SetLocalRotation(turn);
    go.GetTransform().SetLocalScale(scale);
    box.SetSize(size);
}

} // namespace

// The returned pointers refer to objects in the scene, so they are of use only while the car
// exists there. A null parent leaves the root at the top of the scene.
CarParts CarModel::Build(eng::Scene& scene, const CarStyle& style, eng::Transform* parent) {
    eng::Scene::BuildScope scope(scene);
    const CarBody& b = CarBody::Of(style.shape);
    const int layer = style.layer;
    const float hw = b.width * 0.5f;
    const float hl = b.length * 0.5f;
    CarParts parts;

    eng::GameObject* root = scene.CreateGameObject(style.name, parent);
    root->SetTag(style.tag);
    root->SetLayer(layer);
    parts.root = root;
    parts.body = root->AddComponent<eng::Rigidbody>();
    parts.body->SetMass(style.mass);
    parts.body->SetAngularDrag(0.5f);
    // With the default body this is 0.43 m up, well below the middle of the body box at 0.885 m,
    // which makes the car harder to tip over.
    parts.body->SetCenterOfMass({0.0f, b.wheelRadius + 0.1f, b.axleShift});
    parts.rootAudio = AddSound(*root, "Crash", false, 1.0f);

    // Solid body, from the sill up to the roof; the wheels keep it off the ground.
    const float clearance = b.sill + 0.02f;
    // The default body gives a box 1.13 m high, from 0.32 m up to the roof at 1.45 m.
    const Vector3 extent{b.width, b.roof - clearance, b.length};
    eng::GameObject* bodyBox =
        Child(scene, *root, "CarCollider", {0.0f, clearance + extent.y * 0.5f, 0.0f}, layer);
    bodyBox->SetTag(style.tag);
    parts.bodyBox = AddBox(*bodyBox, {}, extent, false);
    PlaceBodyBox(*bodyBox, *parts.bodyBox, style, extent);

    // The sensor ahead: a unit box scaled to the lane ahead, so that the traffic logic can shrink it
    // by writing sizes below 1.
    const float ahead = 2.5f;
    // The centre is half the box's length, so the zone starts at the car's middle and ends 2.5 m
    // beyond its nose: from z = 0 to 4.75 for a car 4.5 m long.
    eng::GameObject* sensor = Child(scene, *root, "PlayerCol", {0.0f, 0.9f, hl * 0.5f + ahead * 0.5f}, layer);
    sensor->GetTransform().SetLocalScale({b.width + 0.2f, 1.6f, hl + ahead});
    parts.sensor = AddBox(*sensor, {}, Vector3::One(), true);

    // Support box under the body and the four suspension wheels under it.
    eng::GameObject* wheelGroup = Child(scene, *root, "Wheel Colliders", {}, layer);
    parts.wheelBox =
        AddBox(*wheelGroup, {0.0f, 0.28f, b.axleShift}, {b.width - 0.5f, 0.5f, b.wheelbase}, false);
    // Weight carried by one wheel, taking the car's mass as spread evenly over the four.
    const float load = style.mass * 9.81f * 0.25f;
    eng::JointSpring spring;
    // Stiffness and damping both grow with the mass, so light and heavy cars settle to the same
    // height and bounce alike.
    spring.spring = cSpringPerKg * style.mass;
    spring.damper = 4.0f * style.mass;
    spring.targetPosition = cTarget;
    // Compression at rest, measured from full droop. At 1200 kg the load is 2943 N and the spring
    // 40800 N/m, so the sag is 0.1 + 0.072 = 0.172 m; the mass cancels out.
    const float sag = cTarget * cTravel + load / spring.spring;
    // The collider stands above the resting wheel centre by the travel still left below it. With a
    // 0.33 m wheel that is 0.33 + 0.078 = 0.408 m.
    const float hub = b.wheelRadius + (cTravel - sag);
    const char* colliderNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const char* wheelNames[4] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
    // Both wheel loops share these x and z values and put in their own height. The order must
    // match the two name lists and the arrays in CarParts.
    const Vector3 hubs[4] = {{-b.TrackHalf(), 0.0f, b.FrontAxle()},
                             {b.TrackHalf(), 0.0f, b.FrontAxle()},
                             {-b.TrackHalf(), 0.0f, b.RearAxle()},
                             {b.TrackHalf(), 0.0f, b.RearAxle()}};
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* w = Child(scene, *wheelGroup, colliderNames[i], {hubs[i].x, hub, hubs[i].z}, layer);
        auto* wheel = w->AddComponent<eng::WheelCollider>();
        wheel->SetRadius(b.wheelRadius);
        wheel->SetSuspensionDistance(cTravel);
        wheel->SetSuspensionSpring(spring);
        wheel->SetWheelMass(20.0f);
        wheel->SetForceAppPointDistance(0.1f);
        parts.wheelColliders[static_cast<size_t>(i)] = wheel;
    }

    // Boarding: the zone around the car, the point by the driver's door (left side), the point on the far
    // side, where the player stands after leaving, and the driver's seat.
    eng::GameObject* area = Child(scene, *root, "EnterArea", {0.0f, 1.0f, 0.0f}, layer);
    // A player standing within a few steps of a door gets the enter button.
    parts.enterArea =
        AddBox(*area, {}, {b.width + 2.0f * style.enterReach, 2.0f, b.length + 2.0f * cEnterEndReach}, true);
    // Boarding and leaving points line up with this spot, 0.45 m behind the door's front edge.
    const float doorMid = b.doorFront - 0.45f;
    eng::GameObject* enterPos = Child(scene, *root, "EnterPos", {-(hw + 0.55f), 0.1f, doorMid}, layer);
    parts.enterPos = AddBox(*enterPos, {}, {0.12f, 0.08f, 0.12f}, false);
    parts.enterPos1 = &Child(scene, *root, "EnterPos1", {hw + 0.7f, 0.0f, doorMid}, layer)->GetTransform();
    parts.exitPos =
        &Child(scene, *root, "ExitPos", {-(hw + 0.55f), 0.0f, doorMid - 0.05f}, layer)->GetTransform();
    parts.enterTarget = &Child(scene, *root, "EnterTarget", {-0.4f, b.sill - 0.25f, b.doorBack + 0.3f}, layer)
                             ->GetTransform();

    // The driver's door on its hinge at the front edge; opening turns it about +y, swinging it outwards.
    eng::GameObject* door = Child(scene, *root, "CarDoor", {-hw - 0.005f, 0.0f, b.doorFront}, layer);
    AddMesh(*door, b.door, style.paint);
    parts.door = &door->GetTransform();
    // As a child of the hinge, the handle swings with the door.
    parts.doorHandle =
        &Child(scene, *door, "CarDoorHandle", {-0.04f, b.HandleHeight(), b.HandleBack()}, layer)
             ->GetTransform();

    eng::GameObject* interior =
        Child(scene, *root, "CarInterior", {0.0f, b.InteriorHeight(), b.InteriorZ()}, layer);
    // Only the renderer is off; the object stays active, so its transform can still serve the door
    // probes.
    AddMesh(*interior, b.interior, eng::Color::White())->SetEnabled(false);
    parts.interior = interior;

    AddMesh(*Child(scene, *root, "Body", {}, layer), b.paint, style.paint);
    AddMesh(*Child(scene, *root, "Trim", {}, layer), b.trim, eng::Color::White());
    for (int i = 0; i < 4; ++i) {
        // The visible wheels stand at their resting height, one radius above the ground, not at
        // the higher collider position.
        eng::GameObject* w = Child(scene, *root, wheelNames[i], {hubs[i].x, b.wheelRadius, hubs[i].z}, layer);
        AddMesh(*w, b.wheel, eng::Color::White());
        parts.wheels[static_cast<size_t>(i)] = &w->GetTransform();
    }

    parts.engineSound = AddSound(*Child(scene, *root, "engineSound", {0.0f, 0.6f, hl - 0.8f}, layer),
                                 "CarEngine", true, 0.6f);
    // Starts at zero volume, so even when playing it is unheard until the volume is raised.
    parts.skidSound =
        AddSound(*Child(scene, *root, "skidSound", {0.0f, 0.2f, 0.0f}, layer), "TyreSkid", true, 0.0f);
    parts.audioSource =
        AddSound(*Child(scene, *root, "Audio Source", {0.0f, 0.8f, 0.0f}, layer), "Horn", false, 0.8f);

    eng::GameObject* bomb = Child(scene, *root, "Bomb", {0.0f, b.belt, b.axleShift + 0.6f}, layer);
    bomb->AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Fire);
    Child(scene, *bomb, "Smoke", {0.0f, 0.4f, 0.0f}, layer)
        ->AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Smoke);
    // Switched off after the smoke is attached, so activating this one object brings up both fire
    // and smoke.
    bomb->SetActive(false);
    parts.bomb = bomb;

    // Reads the value set on the rigidbody above, so the marker and the physics agree.
    parts.centerOfMass =
        &Child(scene, *root, "CenterOfMass", parts.body->CenterOfMass(), layer)->GetTransform();
    // Added last, so the patch comes after the other children and does not shift their positions
    // in the list. It reaches 0.5 m past the body on each side.
    ContactShadow::Add(*root, b.width + 1.0f, b.length + 1.0f);
    return parts;
}

} // namespace world
