// Small scene-building helpers and a contact recorder for the physics tests.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace test {

/// One physics step per frame.
constexpr float cStep = 0.02f;

/// A box object; with mass > 0 it gets a dynamic rigid body.
inline eng::GameObject* MakeBox(eng::Scene& scene, const std::string& name, const eng::Vector3& position,
                                const eng::Vector3& size, float mass = 0.0f) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->GetTransform().SetPosition(position);
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    if (mass > 0.0f) {
        go->AddComponent<eng::Rigidbody>()->SetMass(mass);
    }
    return go;
}

/// A 200 m wide ground slab whose top is at y = 0.
inline eng::GameObject* MakeGround(eng::Scene& scene) {
    return MakeBox(scene, "Ground", {0, -0.5f, 0}, {200, 1, 200});
}

/// Writes every contact message it hears as "<object>:<kind>:<other object>".
class ContactLog : public eng::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<eng::Collision> collisions;

    void OnTriggerEnter(eng::Collider& other) override {
        Write("TriggerEnter", other.GetGameObject().Name());
    }
    void OnTriggerStay(eng::Collider& other) override { Write("TriggerStay", other.GetGameObject().Name()); }
    void OnTriggerExit(eng::Collider& other) override { Write("TriggerExit", other.GetGameObject().Name()); }
    void OnCollisionEnter(const eng::Collision& c) override {
        collisions.push_back(c);
        Write("CollisionEnter", c.gameObject->Name());
    }
    void OnCollisionExit(const eng::Collision& c) override { Write("CollisionExit", c.gameObject->Name()); }

private:
    void Write(const std::string& kind, const std::string& other) {
        log->push_back(GetGameObject().Name() + ":" + kind + ":" + other);
    }
};

/// How many entries of the log equal `entry`.
inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (const auto& e : log) {
        n += e == entry ? 1 : 0;
    }
    return n;
}

} // namespace test
