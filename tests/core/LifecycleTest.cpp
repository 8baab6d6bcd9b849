/*
 * Pins down the order in which a scene calls its components' hooks, and when objects appear, wake
 * and vanish. Recorder components write their hook calls into one shared log, and the tests step a
 * world by whole frames and compare that log, in full or filtered by id. The log is global, so the
 * fixture empties it before each test, and some tests empty it again midway to look at a single
 * frame. Components added in a build scope wake when the scope ends, while those added later wake
 * at once, and the expected logs depend on this.
 */
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Component;
using eng::GameObject;
using eng::Scene;

namespace {

// Kept outside the components so that the entries of a destroyed one, its OnDestroy included, can
// still be read.
std::vector<std::string> gLog;

/// Writes every hook call to the log as "<name>.<hook>".
class Recorder : public Component {
public:
    std::string id = "r";
    int fieldSetByBuilder = 0;
    // Starts at -1 to tell two failures apart: -1 means Awake never ran, 0 means it ran before the
    // builder had set the field.
    int fieldSeenInAwake = -1;
    void Awake() override {
        fieldSeenInAwake = fieldSetByBuilder;
        gLog.push_back(id + ".Awake");
    }
    void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
    void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
    void Start() override { gLog.push_back(id + ".Start"); }
    void FixedUpdate() override { gLog.push_back(id + ".FixedUpdate"); }
    void Update() override { gLog.push_back(id + ".Update"); }
    void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
    void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

/// Only overrides Update: the scene must not walk it for the other hooks.
class UpdateOnly : public Component {
public:
    void Update() override {}
};

/// Spawns one Recorder object on its first Update.
class Spawner : public Component {
public:
    void Update() override {
        if (!spawned) {
            spawned = true;
            auto* r = GetGameObject().GetScene().CreateGameObject("Spawned")->AddComponent<Recorder>();
            r->id = "spawned";
            // Logged after the spawn, so entries in front of it prove that Awake and OnEnable ran
            // inside AddComponent.
            gLog.push_back("spawner.Update");
        }
    }
    bool spawned = false;
};

// Keeps the entries that start with the prefix, in their logged order. The search may match at
// position 0 only, which makes rfind a plain prefix test. Callers include the dot, so "c." cannot
// pick up a longer id that begins with c.
std::vector<std::string> Filter(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : gLog) {
        if (entry.rfind(prefix, 0) == 0) {
            out.push_back(entry);
        }
    }
    return out;
}

class Lifecycle : public testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    test::TestWorld world;
};

} // namespace

TEST_F(Lifecycle, BuilderFieldsAreSetBeforeAwakeAndStartPrecedesFirstUpdate) {
    Recorder* recorder = nullptr;
    world.Build([&](Scene& scene) {
        recorder = scene.CreateGameObject("A")->AddComponent<Recorder>();
        // The field is set after AddComponent has returned, so seeing 42 in Awake shows that Awake
        // waits for the builder to finish.
        recorder->fieldSetByBuilder = 42;
    });
    EXPECT_EQ(recorder->fieldSeenInAwake, 42);
    // The frame is exactly one fixed step of 0.02 s long, so FixedUpdate appears once. A shorter
    // first frame might log none.
    world.Step(1, 0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                              "r.LateUpdate"}));
}

TEST_F(Lifecycle, HookMaskFollowsOverrides) {
    EXPECT_EQ(Component::HooksOf<UpdateOnly>(), eng::HookUpdate);
    // Recorder also overrides Awake, Start and the enable hooks, but the mask holds only the three
    // hooks that are called repeatedly.
    EXPECT_EQ(Component::HooksOf<Recorder>(), eng::HookUpdate | eng::HookFixedUpdate | eng::HookLateUpdate);
    EXPECT_EQ(Component::HooksOf<Component>(), 0u);
}

TEST_F(Lifecycle, DisabledComponentsAndInactiveObjectsGetNothing) {
    Recorder* disabled = nullptr;
    GameObject* parent = nullptr;
    world.Build([&](Scene& scene) {
        disabled = scene.CreateGameObject("D")->AddComponent<Recorder>();
        disabled->id = "d";
        disabled->SetEnabled(false);
        parent = scene.CreateGameObject("Parent");
        parent->SetActive(false);
        auto* child = scene.CreateGameObject("Child", &parent->GetTransform());
        child->AddComponent<Recorder>()->id = "c";
    });
    world.Step(3);
    // Disabling the component does not hold back Awake, because its object is active. It does hold
    // back OnEnable, Start and the frame hooks.
    EXPECT_EQ(Filter("d."), (std::vector<std::string>{"d.Awake"}));
    EXPECT_TRUE(Filter("c.").empty()) << "a child of an inactive parent is not awake";

    // Activation wakes the child inside this call, with no frame stepped in between. Start is
    // absent from the expected log because it waits for the next frame.
    parent->SetActive(true);
    EXPECT_EQ(Filter("c."), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    world.Step(1);
    EXPECT_EQ(Filter("c.").back(), "c.LateUpdate");
    parent->SetActive(false);
    EXPECT_EQ(Filter("c.").back(), "c.OnDisable");
    // OnEnable is likewise called by the setter itself, and Awake is not repeated for a component
    // that is already awake.
    disabled->SetEnabled(true);
    EXPECT_EQ(Filter("d.").back(), "d.OnEnable");
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    world.Build([](Scene& scene) { scene.CreateGameObject("S")->AddComponent<Spawner>(); });
    world.Step(1);
    // Added outside a build scope, so Awake ran before the spawner renamed it.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable", "spawner.Update"}));
    gLog.clear();
    // A frame of zero length adds no time for a fixed step, so the spawned object's first frame
    // logs no FixedUpdate.
    world.Step(1, 0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHonoursDelay) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    world.Build([&](Scene& scene) {
        parent = scene.CreateGameObject("P");
        parent->AddComponent<Recorder>()->id = "p";
        child = scene.CreateGameObject("Q", &parent->GetTransform());
        child->AddComponent<Recorder>()->id = "q";
    });
    world.Step(1);
    // The raw pointers dangle once the objects are destroyed. A Ref turns false instead, so the
    // checks below go through these.
    eng::Ref<GameObject> parentRef(parent);
    eng::Ref<GameObject> childRef(child);
    eng::Ref<Recorder> recorderRef(child->GetComponent<Recorder>());

    eng::Object::Destroy(parent, 0.5f);
    world.Step(29); // 0.483 s
    EXPECT_TRUE(parentRef);
    gLog.clear();
    world.Step(1); // 0.5 s: gone at the end of this frame, after its Update ran
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recorderRef) << "components go with their object";
    EXPECT_EQ(recorderRef.Get(), nullptr);
    // Only the parent was passed to Destroy, yet the child gets its own OnDestroy, and nothing is
    // logged for it afterwards.
    EXPECT_EQ(Filter("q.").back(), "q.OnDestroy");
    EXPECT_EQ(world.GetScene().FindIncludingInactive("Q"), nullptr);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    GameObject* go = nullptr;
    world.Build([&](Scene& scene) {
        go = scene.CreateGameObject("G");
        go->AddComponent<Recorder>();
    });
    world.Step(1);
    // Without a delay the component disappears from GetComponent at once, while its removal from
    // the object's list is checked only after the next frame.
    eng::Object::Destroy(go->GetComponent<Recorder>());
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component being destroyed is no longer found";
    world.Step(1);
    EXPECT_TRUE(go->Components().empty());
    EXPECT_EQ(world.GetScene().Find("G"), go);
}

TEST_F(Lifecycle, PrefabCopiesAreNamedCloneAndFoundByTagWhenActive) {
    eng::Prefab car("Car", [](Scene& scene) {
        GameObject* root = scene.CreateGameObject("Car");
        root->SetTag("AICars");
        scene.CreateGameObject("EnterArea", &root->GetTransform());
        return root;
    });
    // The calls below name no scene, so an active one has to exist first, even if it is empty.
    world.Build([](Scene&) {});
    GameObject* a = car.Instantiate({1, 0, 2}, eng::Quaternion::Euler(0, 90, 0));
    GameObject* b = car.Instantiate({5, 0, 0}, eng::Quaternion::Identity());
    EXPECT_EQ(a->Name(), "Car(Clone)");
    // The child sits at its parent's origin, so the 90 degree turn does not move it and its world
    // position equals the root's.
    EXPECT_EQ(a->GetTransform().Find("EnterArea")->Position(), eng::Vector3(1, 0, 2));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("AICars").size(), 2u);
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("AICars").size(), 1u);
    // Both copies have the same name, but b is inactive and is passed over. The slash in the next
    // lookup steps from an object to its child.
    EXPECT_EQ(GameObject::Find("Car(Clone)"), a);
    EXPECT_EQ(GameObject::Find("Car(Clone)/EnterArea"), &a->GetTransform().GetChild(0)->GetGameObject());
    EXPECT_EQ(b->GetTransform().Find("EnterArea")->GetGameObject().GetComponentInParent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, TimeScaleZeroStopsFixedStepsButNotFrames) {
    world.Build([](Scene& scene) { scene.CreateGameObject("R")->AddComponent<Recorder>(); });
    eng::Time::SetTimeScale(0.0f);
    world.Step(10);
    EXPECT_TRUE(Filter("r.FixedUpdate").empty());
    EXPECT_EQ(Filter("r.Update").size(), 10u);
    EXPECT_EQ(eng::Time::DeltaTime(), 0.0f);
    EXPECT_GT(eng::Time::UnscaledDeltaTime(), 0.0f);
    // The scale is static state, so it is set back before the next step. The paused frames added
    // no fixed time, and 0.333 / 0.02 = 16.65 leaves 16 whole steps.
    eng::Time::SetTimeScale(1.0f);
    world.Step(1, 1.0f); // clamped to 0.333 s: 16 steps of 0.02 s
    EXPECT_EQ(Filter("r.FixedUpdate").size(), 16u);
}

TEST_F(Lifecycle, BackgroundLoadReportsProgressAndAwakesOnActivation) {
    // The scene is registered in two stages, so the load has a halfway point. After one frame
    // there is progress but no activation, and two more frames finish it.
    eng::SceneManager::Register("Big",
                                std::vector<eng::SceneManager::Stage>{
                                    [](Scene& s) { s.CreateGameObject("One")->AddComponent<Recorder>(); },
                                    [](Scene& s) { s.CreateGameObject("Two"); },
                                });
    world.Build([](Scene& scene) { scene.CreateGameObject("Old"); });
    auto operation = eng::SceneManager::LoadSceneAsync("Big");
    world.Step(1);
    EXPECT_GT(operation->progress, 0.0f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_TRUE(gLog.empty()) << "Awake waits for activation";
    world.Step(2);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(eng::SceneManager::ActiveScene()->Name(), "Big");
    EXPECT_NE(GameObject::Find("Two"), nullptr);
    // Activating the loaded scene replaces the old one, so its objects can no longer be found.
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(Filter("r.Awake").size(), 1u);
    // A name that was never registered is reported through the return value.
    EXPECT_FALSE(eng::SceneManager::LoadScene("Nowhere"));
}
