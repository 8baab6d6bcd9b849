// The city as a player of the shops meets it: a store set up beforehand, the scene loaded and played,
// zones walked into and dialog buttons tapped.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

/// One run of "FreeRoam 2" on its own store file. The store is written before the scene loads, so that
/// the run starts with that progress; after Play the game is running at time scale 1.
class EconomyCity {
public:
    /// Integer keys stored before the run starts ({"GunLevel", 5}, {"StartInHouse2", 1}).
    using Keys = std::map<std::string, int>;

    /// Float keys stored beside them ({"CurrentMissionInt", 9}).
    using FloatKeys = std::map<std::string, float>;

    /// `beforeLoad` runs once the keys are stored, before the city loads (to take the disk away, say).
    explicit EconomyCity(const Keys& stored = {}, const FloatKeys& storedFloats = {},
                         const std::function<void()>& beforeLoad = {});
    ~EconomyCity();
    EconomyCity(const EconomyCity&) = delete;
    EconomyCity& operator=(const EconomyCity&) = delete;

    /// The player walks into the zone of that name (a trigger enter, as the physics delivers it).
    void Enter(const std::string& zone);
    /// The player walks into `zone`, an object of the scene (for zones whose name is shared).
    void Enter(eng::GameObject& zone);
    /// A finger taps the centre of the active UI element of that name; false when there is none.
    bool Tap(const std::string& element);
    void Step(int frames = 1) { mWorld.Step(frames); }
    /// The player walks up to `car`'s door, gets in with the enter button and waits for the boarding to
    /// end; true when the player then drives that car.
    bool Board(eng::GameObject& car);

    /// The first object of that name, active or not; fails the test when there is none.
    eng::GameObject& Object(const std::string& name) const;
    /// True when that object exists and is active in the hierarchy.
    bool Active(const std::string& name) const;
    /// The label of a text element or a button's label.
    std::string Label(const std::string& name) const;
    eng::GameObject& Player() const { return Object("Player"); }
    /// The first component of that type in the city; fails the test when there is none.
    template <class T> T& Component() const {
        const std::vector<T*> found = mWorld.GetScene().FindObjectsOfType<T>();
        if (found.empty()) {
            ADD_FAILURE() << "no such component in the city";
            throw std::runtime_error("missing component");
        }
        return *found.front();
    }
    TestWorld& World() { return mWorld; }

private:
    TestWorld mWorld;
    std::string mFolder;
    int mFinger = 8;
};

} // namespace test
