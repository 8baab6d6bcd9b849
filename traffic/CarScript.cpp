/*
 * Takes a car from its start through damage, explosion and removal, with Update running whichever
 * stages the flags and timers call for. Other code lowers CarTotals or sets DroveCar and
 * StartDriveTimer; Update answers with an explosion, a removal countdown or a delayed restart.
 * Collisions between traffic cars stop or remove them, depending on how near the player is. The
 * removal paths meet in RemoveCar, which hands the car to its SeekSteer if it has one and
 * otherwise destroys it and lowers the shared car count.
 */
#include "traffic/CarScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "flags/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "vehicles/RotateWheels.h"

#include <limits>

namespace game {

using eng::Mathf;
using eng::Vector3;

namespace {

// Compares whole names, so a name with any other suffix does not count as a car.
bool IsCarName(const std::string& name) {
    return name == "Car" || name == "Car(Clone)" || name == "CarCollider" || name == "Cars";
}

bool IsPlayerTag(const eng::GameObject& object) {
    return object.CompareTag("PlayerCar") || object.CompareTag("Player");
}

} // namespace

void CarScript::Start() {
    CarTotals = cFullHealth;
    DestroyTimer = cRemovalDelay;
    DroveTimer = cRemovalDelay;

    eng::Scene& scene = GetGameObject().GetScene();
    // The engine sound gets a child object of its own, apart from the AudioSource on the car
    // itself that OnCollisionEnter plays for a wreck's impact.
    eng::GameObject* audio = scene.CreateGameObject("CarEngineAudio", &GetTransform());
    EngineAudio = audio;
    auto* source = audio->AddComponent<eng::AudioSource>();
    source->SetLoop(true);
    source->SetVolume(cEngineVolume);
    source->SetMaxDistance(static_cast<float>(eng::Random::Range(15, 24)));
    source->SetSpatialBlend(1.0f);
    source->SetPriority(eng::Random::Range(120, 240));
    source->SetRolloffMode(eng::AudioRolloffMode::Linear);
    if (auto* controller = GetComponent<eng::VehicleController>()) {
        EngineAudioClip = controller->EngineClip;
    }
    source->SetClip(EngineAudioClip);
    source->Play();

    static constexpr float cPitches[] = {0.5f, 0.75f, 0.9f};
    // The index fits the three pitches because the integer Range leaves out its upper bound.
    Pitch = cPitches[eng::Random::Range(0, 3)];
    DistanceTimer = cFirstDistanceCheck;
    Accelerating = true;
    // Start uses 40 and the later checks in Update use 50, the first after 5 seconds and then
    // every 3.
    CalculatePitch = PlayerDistance() <= cStartSoundDistance;
}

float CarScript::PlayerDistance() const {
    if (!Player) {
        // Without a player the car counts as infinitely far: its engine pitch is not updated, and
        // a collision with another traffic car removes it.
        return std::numeric_limits<float>::infinity();
    }
    return Vector3::Distance(GetTransform().Position(), Player->GetTransform().Position());
}

float CarScript::Speed() const {
    const auto* body = GetComponent<eng::Rigidbody>();
    return body != nullptr ? body->Velocity().Magnitude() : 0.0f;
}

void CarScript::Update() {
    const float dt = eng::Time::DeltaTime();
    if (CalculatePitch && !DroveCar && CarTotals > 0.0f) {
        UpdateEngineSound(dt);
    }
    DistanceTimer -= dt;
    if (DistanceTimer <= 0.0f) {
        CalculatePitch = PlayerDistance() <= cSoundDistance;
        DistanceTimer = cDistanceCheckPeriod;
    }
    // Runs before the wreck countdown below, so a car that explodes is tagged and starts counting
    // in the same frame. DidExplode keeps the explosion from repeating while CarTotals stays at 0
    // or less.
    if (CarTotals <= 0.0f && !DidExplode) {
        Explode();
    }
    // A wreck counts down only while there is a player to measure from.
    if ((CarTotals <= 0.0f || DidExplode) && Player) {
        UpdateWreckRemoval(dt);
    }
    if (StartDriveTimer) {
        UpdateRestart(dt);
    }
    if (DroveCar) {
        UpdateLeftCarRemoval(dt);
    }
}

void CarScript::UpdateEngineSound(float dt) {
    if (AccelerationTimer < 0.0f) {
        const float speed = Speed();
        // True when the car has slowed since the last sample, despite the name: 12 before and 9
        // now sets it, and the pitch offset starts to climb.
        Accelerating = Acceleration > speed;
        Acceleration = speed;
        AccelerationTimer = cSpeedSamplePeriod;
    } else {
        AccelerationTimer -= dt;
    }
    if (Accelerating) {
        // Moves a share dt of the way each frame: from 0 with dt 0.02 the offset becomes 0.012. A
        // base pitch of 0.75 thus heads for 1.35.
        Magnitude = Mathf::LerpUnclamped(Magnitude, cSlowingPitch, dt);
        // Below a speed of 0.01 the car counts as standing, and the offset sinks back to 0.
        if (Speed() * 10.0f < 0.1f) {
            Accelerating = false;
        }
    } else {
        Magnitude = Mathf::LerpUnclamped(Magnitude, 0.0f, dt);
    }
    if (EngineAudio) {
        if (auto* source = EngineAudio->GetComponent<eng::AudioSource>()) {
            source->SetPitch(Pitch + Magnitude);
        }
    }
}

void CarScript::Explode() {
    auto* body = GetComponent<eng::Rigidbody>();
    if (body != nullptr && body->IsKinematic()) {
        // A kinematic body does not respond to forces or impacts, so the wreck is handed back to
        // the physics.
        body->SetIsKinematic(false);
    }
    if (eng::Transform* bomb = GetTransform().Find("Bomb")) {
        bomb->GetGameObject().SetActive(true);
    }
    if (ExplosionMaterial) {
        for (eng::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<eng::MeshRenderer>(true)) {
            renderer->SetSharedMaterial(ExplosionMaterial);
        }
    }
    // An object named "Cars" keeps its wheel and steering components running.
    if (GetGameObject().Name() != "Cars") {
        if (auto* wheels = GetGameObject().GetComponentInChildren<RotateWheels>(true)) {
            wheels->SetEnabled(false);
        }
        if (auto* steer = GetComponent<SeekSteer>()) {
            steer->Drive = false;
            steer->SetEnabled(false);
        }
    }
    if (body != nullptr) {
        // The drag brings the wreck to rest now that nothing drives it.
        body->SetDrag(1.0f);
        body->SetAngularDrag(1.0f);
    }
    if (auto* controller = GetComponent<eng::VehicleController>()) {
        controller->SetEnabled(false);
    }
    DidExplode = true;
}

void CarScript::UpdateWreckRemoval(float dt) {
    DestroyTimer -= dt;
    if (!GetGameObject().CompareTag("AICars")) {
        // OnCollisionEnter looks for this tag on the other car before it compares waypoints.
        GetGameObject().SetTag("AICars");
        if (eng::Transform* collider = GetTransform().Find("CarCollider")) {
            collider->GetGameObject().SetTag("AICars");
        }
    }
    // The player's distance is looked at only in this last tenth of a second. If the player is
    // within 40 then, the full 10 seconds start again.
    if (DestroyTimer > 0.1f) {
        return;
    }
    if (PlayerDistance() > cRemovalDistance) {
        // Moving the body box away first ends its contacts before the car goes.
        if (auto* box = GetGameObject().GetComponentInChildren<eng::BoxCollider>(true)) {
            const Vector3 centre = box->Center();
            // A y of -1 marks a box already moved, so the shift by 50 happens once and not on each
            // remaining frame.
            if (centre.y != -1.0f) {
                box->SetCenter(Vector3(centre.x + 50.0f, -1.0f, -1.0f));
            }
        }
        // The box moves at 0.1 and the car goes at 0, which at 50 frames per second leaves about
        // five frames for the contacts to end.
        if (DestroyTimer <= 0.0f) {
            RemoveCar();
        }
    } else {
        DestroyTimer = cRemovalDelay;
    }
}

void CarScript::UpdateRestart(float dt) {
    DriveTimer -= dt;
    if (DriveTimer > 0.0f) {
        return;
    }
    auto* steer = GetComponent<SeekSteer>();
    // While any of the four flags is set the restart is put off by another second; StartDriveTimer
    // stays on, so the test repeats.
    if (steer != nullptr && (steer->InArea[0] || steer->InArea[1] || steer->InArea[2] || steer->InArea[3])) {
        DriveTimer = 1.0f;
        return;
    }
    if (auto* wheels = GetGameObject().GetComponentInChildren<RotateWheels>(true)) {
        wheels->SetEnabled(true);
    }
    if (auto* body = GetComponent<eng::Rigidbody>()) {
        body->SetIsKinematic(false);
    }
    if (steer != nullptr) {
        // Gives back the permission that OnCollisionEnter takes away after a crash near the
        // player.
        steer->CanDrive = true;
    }
    StartDriveTimer = false;
}

void CarScript::UpdateLeftCarRemoval(float dt) {
    DroveTimer -= dt;
    if (DroveTimer > 0.1f) {
        return;
    }
    if (PlayerDistance() <= cRemovalDistance) {
        DroveTimer = cRemovalDelay;
        return;
    }
    if (auto* box = GetGameObject().GetComponentInChildren<eng::BoxCollider>(true)) {
        const Vector3 centre = box->Center();
        // Here z is the mark of a moved box. The wreck path sets z to -1 as well, so a car that is
        // both left and wrecked is not shifted again after that path has moved it.
        if (centre.z != -1.0f) {
            box->SetCenter(Vector3(centre.x + 50.0f, centre.y + 50.0f, -1.0f));
        }
    }
    if (DroveTimer <= 0.0f) {
        RemoveCar();
    }
}

void CarScript::RemoveCar() {
    // With a SeekSteer the whole removal is left to it, and the count is not touched here.
    if (auto* steer = GetComponent<SeekSteer>()) {
        steer->RemoveCar();
        return;
    }
    // A car can be asked to go more than once before it is gone; without this test TotalCars would
    // drop twice for one car.
    if (GetGameObject().DestroyRequested()) {
        return;
    }
    eng::Object::Destroy(&GetGameObject());
    --flags::CarSpawnScript::TotalCars;
}

void CarScript::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.gameObject == nullptr) {
        return;
    }
    eng::GameObject& other = *collision.gameObject;
    auto* otherCar = other.GetComponent<CarScript>();
    if (otherCar == nullptr) {
        return;
    }
    // Only two unexploded cars, neither of them the player's, go through the stop-or-remove rules.
    if (IsCarName(other.Name()) && !DidExplode && !otherCar->DidExplode && !IsPlayerTag(GetGameObject()) &&
        !IsPlayerTag(other)) {
        auto* steer = GetComponent<SeekSteer>();
        bool sameNodeCheck = true;
        // Near the player the car only stops, so that it does not vanish in view; farther away it
        // is removed at once.
        if (PlayerDistance() <= cCollisionDistance) {
            if (steer != nullptr) {
                steer->CanDrive = false;
            }
        } else if (!DidDestroy) {
            // Set before the removal, so that a further contact does not order it again.
            DidDestroy = true;
            RemoveCar();
            sameNodeCheck = false;
        }
        if (sameNodeCheck && other.CompareTag("AICars") && steer != nullptr && !DidDestroy) {
            auto* otherSteer = other.GetComponentInParent<SeekSteer>();
            // Two cars bound for the same waypoint would block each other, so this one goes,
            // unless the other is already being removed. The test for a set waypoint keeps two
            // cars without one from counting as a match.
            if (otherSteer != nullptr && !otherCar->DidDestroy && steer->CurrentWaypointNew &&
                steer->CurrentWaypointNew.Get() == otherSteer->CurrentWaypointNew.Get()) {
                DidDestroy = true;
                RemoveCar();
                // The surviving car's flags are cleared, as they would otherwise keep putting off
                // its restart in UpdateRestart.
                otherSteer->InArea.fill(false);
            }
        }
    }
    // Reached only when the other object has a CarScript too, so a wreck hitting the ground makes
    // no sound here. DidHit is set even without an AudioSource.
    if (DidExplode && !DidHit) {
        if (auto* impact = GetComponent<eng::AudioSource>()) {
            impact->Play();
        }
        DidHit = true;
    }
}

void CarScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CarScript", "CarTotals", &CarScript::CarTotals);
    registry.Field("CarScript", "DidExplode", &CarScript::DidExplode);
    registry.Field("CarScript", "StartDriveTimer", &CarScript::StartDriveTimer);
    registry.Field("CarScript", "DriveTimer", &CarScript::DriveTimer);
    registry.Field("CarScript", "CalculatePitch", &CarScript::CalculatePitch);
    registry.Field("CarScript", "DestroyTimer", &CarScript::DestroyTimer);
    registry.Field("CarScript", "DroveCar", &CarScript::DroveCar);
    registry.Field("CarScript", "DroveTimer", &CarScript::DroveTimer);
    registry.Field("CarScript", "DidDestroy", &CarScript::DidDestroy);
    registry.Field("CarScript", "Magnitude", &CarScript::Magnitude);
    registry.Field("CarScript", "Pitch", &CarScript::Pitch);
    registry.Field("CarScript", "Accelerating", &CarScript::Accelerating);
}

} // namespace game
