// Position, rotation and scale of a game object, relative to its parent, with world-space views.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

/// Which axes Rotate and Translate use.
enum class Space { World, Self };

/// The placement of one game object in the hierarchy; owned by its game object.
class Transform {
public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *mOwner; }
    /// The owner's lifeline: a Ref<Transform> reads null once its object is destroyed.
    const std::shared_ptr<Lifeline>& GetLifeline() const;

    /// World-space position in metres.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    /// World-space rotation.
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    /// World-space euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    /// Sets world position and rotation together (one invalidation).
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    const Vector3& LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    const Vector3& LocalScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& scale);
    /// World scale, ignoring any skew from rotated parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    /// Turns the object so that its forward axis points along `forward`.
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

    /// Local point to world point.
    Vector3 TransformPoint(const Vector3& local) const;
    /// World point to local point.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Local direction to world direction (rotation only).
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(Rotation()) * world;
    }
    /// Local vector to world vector (rotation and scale).
    Vector3 TransformVector(const Vector3& local) const;

    /// Rotates by euler angles in degrees about world axes or the object's own.
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angleDeg, Space space = Space::Self);
    /// Rotates about a world axis through a world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDeg);
    /// Moves along world axes or the object's own.
    void Translate(const Vector3& delta, Space space = Space::Self);
    /// Turns forward towards a world point, keeping up as close to worldUp as possible.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }

    Transform* Parent() const { return mParent; }
    /// Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// How many times any transform has changed parent: a search down a hierarchy that found nothing
    /// holds while this (and what it searched for) stays the same.
    static uint64_t ParentChanges() { return sParentChanges; }
    Transform& Root();
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    /// The child at an index, or nullptr when out of range.
    Transform* GetChild(int index) const;
    /// A direct child by name (active or not); "a/b" descends a path. Nullptr when none.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    const std::vector<Transform*>& Children() const { return mChildren; }
    void DetachChildren();

    /// Bumped whenever this transform or an ancestor moves; physics watches it for code-driven moves.
    uint64_t Version() const { return mVersion; }
    /// Moves without bumping the version, for systems writing back their own simulated placement.
    void SetWorldPoseSilently(const Vector3& position, const Quaternion& rotation);

    /// Counts the moves of watched transforms, and layer changes of their objects, since the process
    /// started: while it stands still, none of them changed (physics watches its fixed colliders').
    static uint64_t WatchedChanges() { return sWatchedChanges; }
    void Watch() { ++mWatchers; }
    void Unwatch() { --mWatchers; }
    /// Counts a change of this transform's object that its version does not show (its layer).
    void NoteChange() const {
        if (mWatchers != 0) {
            ++sWatchedChanges;
        }
    }

private:
    static inline uint64_t sParentChanges = 0;
    static inline uint64_t sWatchedChanges = 0;

    friend class Scene;
    void Invalidate();
    void UpdateWorld() const;

    GameObject* mOwner;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::One();

    mutable bool mWorldDirty = true;
    mutable Vector3 mWorldPosition;
    mutable Quaternion mWorldRotation;
    mutable Vector3 mWorldScale = Vector3::One();
    uint64_t mVersion = 1;
    uint32_t mWatchers = 0;
};

} // namespace eng
