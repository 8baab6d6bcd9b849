/*
 * Ties each object to a lifeline block that can outlive it, and passes destroy requests on to the
 * owning scene.
 */
#include "engine/core/Object.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

Object::Object(std::string name) : mName(std::move(name)), mLife(std::make_shared<Lifeline>()) {
    mLife->object = this;
}

Object::~Object() {
    mLife->object = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr) {
        return;
    }
    // An object that no scene owns is left untouched.
    if (Scene* scene = Scene::Owning(object)) {
        scene->Destroy(object, delay);
    }
}

} // namespace eng
