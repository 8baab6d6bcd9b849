// The city played twice with the same seed and the same input gives the same world, body for body.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchPhase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Store.h"
#include "game/GUIControls.h"
#include "missions/CompleteMissions.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/CharacterAnimation.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Plays one scripted session three times and compares the end states. PlayOnce gives each run its
// own TestWorld and a store file deleted beforehand, seeds the random numbers before the scene
// loads, feeds input by frame number and folds the final bodies and game counters into an Outcome.
// Two runs with seed 7 must agree and a run with seed 8 must differ. The hash depends on order, so
// bodies must also be found in the same sequence. The frame count has to stay above 2400, where
// the last scripted input falls.
constexpr int cFrames = 3000;

/// FNV-1a over the bytes of everything fed to it.
class WorldHash {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            // The byte goes in by XOR before the multiplication, which is what makes this FNV-1a.
            // The product wraps modulo 2^64, as unsigned arithmetic is defined to do.
            mValue = (mValue ^ bytes[i]) * 1099511628211ull;
        }
    }
    // The raw bits are hashed, so a difference in the last bit counts, and 0.0f and -0.0f hash
    // differently.
    void Add(float value) { Add(&value, sizeof value); }
    void Add(int value) { Add(&value, sizeof value); }
    void Add(const eng::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    // Neither the length nor a terminator goes in, so "ab" followed by "c" hashes like "abc".
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    uint64_t Value() const { return mValue; }

private:
    uint64_t mValue = 14695981039346656037ull;
};

// The counts stand beside the hash so that a mismatch shows whether bodies or cars are missing or
// merely in another state.
struct Outcome {
    uint64_t hash = 0;
    size_t bodies = 0;
    int cars = 0;
    size_t walkers = 0;
};

/// One run from a fresh store: Play, then walk and turn the view on a fixed script of input.
Outcome PlayOnce(const std::string& storePath, uint32_t seed) {
    test::TestWorld world;
    // Seeding has to come before the load, so that numbers drawn while the scene is set up also
    // follow from the seed.
    eng::Random::InitState(seed);
    std::filesystem::remove(storePath);
    eng::Store::Instance().Open(storePath);
    eng::Store::Instance().SetInt("SetPerformance", 1);
    world::SceneCatalog::RegisterAll();
    EXPECT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
    world.Step(5);
    world.GetScene().Find("GUIControls")->GetComponent<game::GUIControls>()->OnPlayButtonClick();

    for (int frame = 0; frame < cFrames; ++frame) {
        // Walk for ten seconds, stop, walk again while a finger drags the view round.
        if (frame == 60 || frame == 1500) {
            // The key is injected only when it changes and counts as held in between: frames 60 to
            // 660 and 1500 to 2400.
            eng::Input::InjectKey(eng::KeyCode::W, true);
        }
        if (frame == 660 || frame == 2400) {
            eng::Input::InjectKey(eng::KeyCode::W, false);
        }
        if (frame == 1500) {
            eng::Input::InjectTouch(3, eng::TouchPhase::Began, {900.0f, 300.0f});
        } else if (frame > 1500 && frame < 1800) {
            // The finger moves one unit to the right each frame: x is 901 at frame 1501 and 1199
            // at frame 1799, and the touch ends at 1200.
            eng::Input::InjectTouch(3, eng::TouchPhase::Moved,
                                    {900.0f + static_cast<float>(frame - 1500), 300.0f});
        } else if (frame == 1800) {
            eng::Input::InjectTouch(3, eng::TouchPhase::Ended, {1200.0f, 300.0f});
        }
        world.Step(1);
    }

    Outcome outcome;
    WorldHash hash;
    for (eng::Rigidbody* body : world.GetScene().FindObjectsOfType<eng::Rigidbody>()) {
        const eng::Transform& transform = body->GetGameObject().GetTransform();
        hash.Add(body->GetGameObject().Name());
        hash.Add(transform.Position());
        hash.Add(transform.EulerAngles());
        hash.Add(body->Velocity());
        hash.Add(body->AngularVelocity());
        ++outcome.bodies;
    }
    // These static values belong to no body, so a run that differed only in coins, missions or
    // traffic count would otherwise go unnoticed.
    hash.Add(game::GUIControls::TotalCoins);
    hash.Add(game::CompleteMissions::CurrentMission);
    hash.Add(game::CompleteMissions::CurrentMissionInt);
    hash.Add(game::CompleteMissions::MissionsCompleting ? 1 : 0);
    hash.Add(game::CarSpawnScript::TotalCars);
    outcome.hash = hash.Value();
    outcome.cars = game::CarSpawnScript::TotalCars;
    outcome.walkers = world.GetScene().FindObjectsOfType<game::CharacterAnimation>().size();
    eng::Store::Instance().Close();
    return outcome;
}

TEST(Determinism, TheSameSeedAndInputGiveTheSameCityTwice) {
    // The process id keeps two test processes running at the same time from sharing a file.
    const std::string store = "/tmp/determinism-" + std::to_string(getpid()) + ".db";
    const Outcome first = PlayOnce(store, 7);
    const Outcome second = PlayOnce(store, 7);
    // The hash must see what the seed changes, or equal hashes would prove nothing.
    const Outcome other = PlayOnce(store, 8);
    // Removing a file that does not exist only returns false, so a suffix without a file does no
    // harm.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(store + suffix);
    }
    // Two runs of an empty city would agree as well, so traffic and pedestrians are required
    // before the comparison means much.
    ASSERT_GT(first.cars, 0) << "the run must have traffic";
    ASSERT_GT(first.walkers, 0u) << "the run must have pedestrians";
    EXPECT_EQ(first.bodies, second.bodies);
    EXPECT_EQ(first.cars, second.cars);
    EXPECT_EQ(first.hash, second.hash) << first.bodies << " bodies, " << first.cars << " traffic cars";
    EXPECT_NE(first.hash, other.hash);
}

} // namespace
