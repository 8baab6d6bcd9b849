/*
 * Pushes a body along its own forward axis with a force the keys build up; Update applies the
 * force first, so a key change is felt in the next frame.
 */
#include "vehicles/MoveObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using eng::Vector3;

void MoveObject::Start() {
    Velocity = 0.0f;
}

void MoveObject::Update() {
    if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>()) {
        body->AddRelativeForce(Vector3::Forward() * Velocity * eng::Time::DeltaTime());
    }
    ControlPlayer(2.0f, 800.0f);
}

void MoveObject::ControlPlayer(float rotationStep, float velocityRate) {
    const float dt = eng::Time::DeltaTime();
    if (eng::Input::GetDevKey(eng::KeyCode::A)) {
        GetTransform().Rotate(Vector3(0.0f, -rotationStep, 0.0f), eng::Space::Self);
    }
    if (eng::Input::GetDevKey(eng::KeyCode::D)) {
        GetTransform().Rotate(Vector3(0.0f, rotationStep, 0.0f), eng::Space::Self);
    }
    // Tested before the step, so Velocity can pass 7000 by up to one step: 16 at a 0.02 s frame.
    if (eng::Input::GetDevKey(eng::KeyCode::W) && Velocity < cMaxVelocity) {
        Velocity += velocityRate * dt;
    }
    // From rest this does nothing until W has taken Velocity above 2000.
    if (eng::Input::GetDevKey(eng::KeyCode::S) && Velocity > cMinVelocity) {
        Velocity -= velocityRate * dt;
    }
}

} // namespace game
