// Base of everything in a scene that has a name and can be destroyed: game objects and components.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Object;

/// Shared between an object and every handle to it; `object` is cleared when the object is destroyed.
struct Lifeline {
    Object* object = nullptr;
};

/// A named engine object with a lifeline that handles (`Ref<T>`) watch.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's name; components report their game object's name.
    virtual const std::string& Name() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }
    /// The lifeline that `Ref<T>` handles share.
    const std::shared_ptr<Lifeline>& GetLifeline() const { return mLife; }
    /// True once Destroy has been asked for this object (it still exists until the end of the frame).
    bool DestroyRequested() const { return mDestroyRequested; }

    /// Destroys the object at the end of the frame in which `delay` seconds of game time have passed.
    static void Destroy(Object* object, float delay = 0.0f);

protected:
    friend class Scene;
    std::string mName;
    std::shared_ptr<Lifeline> mLife;
    bool mDestroyRequested = false;
};

} // namespace eng
