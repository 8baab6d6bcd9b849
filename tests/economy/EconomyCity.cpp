// Loads the real city on a prepared store and plays it with the player's own means: zones and taps.
#include "tests/economy/EconomyCity.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPhase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Store.h"
#include "engine/ui/UiSystem.h"
#include "game/GUIControls.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace test {

// The order matters: the store is opened and filled before the scene loads, because the city reads
// its progress from there. Failures before the city stands are thrown, since a constructor has no
// other way to stop the test.
EconomyCity::EconomyCity(const Keys& stored, const FloatKeys& storedFloats,
                         const std::function<void()>& beforeLoad) {
    // mkdtemp writes the generated name over the X characters, so the pattern has to be a writable
    // array. Each run gets its own folder and thus an empty store.
    char pattern[] = "/tmp/economy-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    mFolder = pattern;
    eng::Store& store = eng::Store::Instance();
    store.Open(mFolder + "/store.db");
    // As after the first-run probe on a device: Play starts the game at once.
    store.SetInt("SetPerformance", 1);
    // The caller's keys come after the default above, so a test can override "SetPerformance" by
    // passing its own value.
    for (const auto& [key, value] : stored) {
        store.SetInt(key, value);
    }
    for (const auto& [key, value] : storedFloats) {
        store.SetFloat(key, value);
    }
    if (beforeLoad) {
        beforeLoad();
    }
    world::SceneCatalog::RegisterAll();
    if (!eng::SceneManager::LoadImmediately("FreeRoam 2")) {
        throw std::runtime_error("no city scene");
    }
    mWorld.Step(5);
    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
    // hence EXPECT here.
    EXPECT_TRUE(Tap("Play"));
    mWorld.Step(40);
}

// The scene is unloaded while the store is still open, and the store is closed before its folder
// is deleted. The error_code overload keeps a failed deletion from throwing out of the destructor.
EconomyCity::~EconomyCity() {
    eng::SceneManager::UnloadActive();
    eng::Store::Instance().Close();
    std::error_code ec;
    std::filesystem::remove_all(mFolder, ec);
}

void EconomyCity::Enter(const std::string& zone) {
    // Find is used here rather than FindIncludingInactive, so a hidden zone fails the test. The
    // ASSERT leaves only this method; the calling test carries on.
    eng::GameObject* found = mWorld.GetScene().Find(zone);
    ASSERT_NE(found, nullptr) << "no active zone named " << zone;
    Enter(*found);
}

void EconomyCity::Enter(eng::GameObject& zone) {
    ASSERT_TRUE(eng::PhysicsWorld::Instance().SimulateTriggerEnter(Player(), zone)) << zone.Name();
    mWorld.Step(2);
}

bool EconomyCity::Board(eng::GameObject& car) {
    eng::Transform* door = car.GetTransform().Find("EnterPos");
    eng::Transform* area = car.GetTransform().Find("EnterArea");
    if (door == nullptr || area == nullptr) {
        ADD_FAILURE() << car.Name() << " has no door point or door zone";
        return false;
    }
    // The player is put at the door and gets 30 steps to be noticed by the zone. Only if
    // CurrentPlayer is still not this car is the trigger sent by hand. CurrentPlayer already names
    // the car while it is merely offered, so the final check also needs VehicleControlling.
    Player().GetTransform().SetPosition(door->Position());
    mWorld.Step(30);
    if (game::GUIControls::CurrentPlayer.Get() != &car) {
        Enter(area->GetGameObject());
    }
    if (game::GUIControls::CurrentPlayer.Get() != &car || !Tap("SwitchCarNewX")) {
        ADD_FAILURE() << car.Name() << " is not offered for boarding at its door";
        return false;
    }
    mWorld.Step(420);
    return game::GUIControls::VehicleControlling && game::GUIControls::CurrentPlayer.Get() == &car;
}

bool EconomyCity::Tap(const std::string& element) {
    eng::Vector2 pixel;
    if (!eng::UiSystem::Instance().ElementCentre(element, pixel)) {
        return false;
    }
    // Press and release fall in separate frames so that the UI sees both. The result true means
    // that the element was found and touched, not that the tap had an effect.
    eng::Input::InjectTouch(mFinger, eng::TouchPhase::Began, pixel);
    mWorld.Step(1);
    eng::Input::InjectTouch(mFinger, eng::TouchPhase::Ended, pixel);
    mWorld.Step(1);
    return true;
}

eng::GameObject& EconomyCity::Object(const std::string& name) const {
    eng::GameObject* found = mWorld.GetScene().FindIncludingInactive(name);
    if (found == nullptr) {
        ADD_FAILURE() << "no object named " << name;
        throw std::runtime_error("no object named " + name);
    }
    return *found;
}

bool EconomyCity::Active(const std::string& name) const {
    // A missing object also gives false, so an expected false does not prove that the name exists.
    eng::GameObject* found = mWorld.GetScene().FindIncludingInactive(name);
    return found != nullptr && found->ActiveInHierarchy();
}

std::string EconomyCity::Label(const std::string& name) const {
    eng::Value value;
    // An unreadable label yields a marker text, which then shows up in the failed comparison with
    // the name that was asked for.
    if (eng::Registry::Instance().Get(name + ".text", value) != eng::Registry::Status::Ok) {
        return "<no label " + name + ">";
    }
    return value.s;
}

} // namespace test
