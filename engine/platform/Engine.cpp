/*
 * Publishes live engine values under registry names and drives one frame of the active scene. The
 * constructor binds a getter to each name it registers itself, plus a setter for the time scale
 * and the fixed step, then lets the kits register their own. Frame turns real time into a tick,
 * hands the tick to Time, and runs the scene's stages on it in a fixed order. Later stages read
 * Time rather than the tick, so Time must be filled before the scene runs.
 */
#include "engine/platform/Engine.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/kits/AdService.h"
#include "engine/kits/Browser.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Store.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Engine::Engine() {
    UiSystem::Instance();
    Registry& registry = Registry::Instance();
    PhysicsWorld::Instance();
    // A value that is not a number is refused by returning false, and the time scale stays as it
    // was.
    registry.Computed(
        "Time.timeScale", [] { return Value::Float(Time::TimeScale()); },
        [](const Value& v) {
            const auto scale = v.AsNumber();
            if (!scale) {
                return false;
            }
            Time::SetTimeScale(static_cast<float>(*scale));
            return true;
        });
    // The setter also refuses a step of zero or less, so the old step stays in force.
    registry.Computed(
        "Time.fixedDeltaTime", [] { return Value::Float(Time::FixedDeltaTime()); },
        [](const Value& v) {
            const auto step = v.AsNumber();
            if (!step || *step <= 0.0) {
                return false;
            }
            Time::SetFixedDeltaTime(static_cast<float>(*step));
            return true;
        });
    // The names from here on are given a getter and no setter, so they report state and offer no
    // way to change it.
    registry.Computed("Time.deltaTime", [] { return Value::Float(Time::DeltaTime()); });
    registry.Computed("Time.unscaledDeltaTime", [] { return Value::Float(Time::UnscaledDeltaTime()); });
    registry.Computed("Time.time", [] { return Value::Float(Time::TimeSinceStart()); });
    registry.Computed("Time.frameCount", [] { return Value::Int(Time::FrameCount()); });
    registry.Computed("Input.lastDevice", [] {
        const Input::Device device = Input::LastDevice();
        return Value::String(device == Input::Device::Touch      ? "touch"
                             : device == Input::Device::Keyboard ? "keyboard"
                                                                 : "gamepad");
    });
    registry.Computed("Input.pads", [] { return Value::Int(Input::PadCount()); });
    registry.Computed("Input.padLeftStick", [] {
        return Value::Vec2({Input::GetPadAxis(PadAxis::LeftX), Input::GetPadAxis(PadAxis::LeftY)});
    });
    registry.Computed("Input.developerKeys", [] { return Value::Bool(Input::DeveloperKeys()); });
    registry.Computed("Input.pointerLocked", [] { return Value::Bool(Input::PointerLocked()); });
    registry.Computed("Scene.name", [] {
        const Scene* scene = SceneManager::ActiveScene();
        return Value::String(scene != nullptr ? scene->Name() : std::string());
    });
    AdService::RegisterValues();
    Browser::RegisterValues();
    VehicleController::RegisterValues();
    VehicleCamera::RegisterValues();
    ThirdPersonUserControl::RegisterValues();
}

void Engine::Frame(float realSeconds) {
    Input::BeginFrame();
    // The number of fixed steps is settled here from the scale and step at the start of the frame.
    // A script that changes either one during the frame changes the step count from the next frame
    // on.
    const FrameClock::Tick tick = mClock.Advance(realSeconds, Time::TimeScale(), Time::FixedDeltaTime());
    Time::BeginFrame(tick.unscaledDelta, tick.scaledDelta);
    Time::SetInterpolation(tick.interpolation);

    Scene* scene = SceneManager::ActiveScene();
    // Without an active scene the frame still advances input and time and still reaches
    // EndOfFrame, which is how a requested first scene can take effect.
    if (scene != nullptr) {
        // 1. Start for components that have not started yet. A scene's start-up writes its first-run
        // defaults and fresh-start values: one commit, so that a kill leaves all of them or none.
        if (scene->HasPendingStarts()) {
            Store::Instance().BeginBatch();
            scene->RunStarts();
            Store::Instance().CommitBatch();
        }
        // 2. Fixed steps: FixedUpdate hooks, then one physics step, then contact messages.
        for (int step = 0; step < tick.fixedSteps; ++step) {
            // The flag also covers the contact messages, so their handlers run as part of the
            // fixed step. A tick with zero steps skips physics for this frame.
            Time::SetInFixedStep(true);
            scene->RunFixedUpdate();
            PhysicsWorld::Instance().Step(Time::FixedDeltaTime());
            PhysicsWorld::Instance().DispatchContacts();
            Time::SetInFixedStep(false);
        }
        // 3. Input events and UI listeners, results of the ad service, 4. Update.
        UiSystem::Instance().ProcessInput();
        // Unscaled time keeps the ad service moving while a time scale of 0 holds the game still.
        AdService::Instance().Update(Time::UnscaledDeltaTime());
        scene->RunUpdate();
        // 5. Animation with the IK pass, 6. LateUpdate.
        AnimatorSystem::Instance().Update(*scene, Time::DeltaTime());
        scene->RunLateUpdate();
        PhysicsWorld::Instance().ApplyInterpolation(Time::FixedInterpolation());
        // 7. Deferred destroys.
        scene->FlushDestroys(Time::DeltaTime());
    }
    // Scene loads asked for during the frame take effect now; the next frame starts the new scene.
    SceneManager::EndOfFrame();
}

// Time and the frame clock are reset together because Frame feeds one from the other. The active
// scene and the store are not touched here.
void Engine::ResetForNewRun() {
    Time::Reset();
    mClock.Reset();
    AdService::Instance().Reset();
    Input::Reset();
    UiSystem::Instance().Reset();
    Registry::Instance().ResetSharedFlags();
}

} // namespace eng
