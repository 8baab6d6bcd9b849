/*
 * Keeps a tree of local placements and derives world position, rotation and scale from them on
 * demand. Setters store local values, converting world input through the parent, and then mark the
 * node and its whole subtree stale. World getters and point conversions first refresh the cached
 * pose, climbing through stale ancestors and multiplying back down. Reparenting and sibling order
 * edit the parent's child list, which both the downward invalidation and the path look-up walk.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace eng {

// Visits the whole subtree even if this node is already stale, since each node's version must
// advance on each change. Because staleness always spreads downwards, a node that is not dirty can
// trust its cached pose without checking its ancestors.
void Transform::Invalidate() {
    ++mVersion;
    mWorldDirty = true;
    NoteChange();
    for (Transform* child : mChildren) {
        child->Invalidate();
    }
}

void Transform::UpdateWorld() const {
    if (!mWorldDirty) {
        return;
    }
    if (mParent == nullptr) {
        mWorldPosition = mLocalPosition;
        mWorldRotation = mLocalRotation;
        mWorldScale = mLocalScale;
    } else {
        // The parent must be current before its cached fields are read directly below. With an
        // unrotated parent at x = 10 with scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
        mParent->UpdateWorld();
        mWorldRotation = (mParent->mWorldRotation * mLocalRotation).Normalized();
        mWorldPosition = mParent->mWorldPosition +
                         mParent->mWorldRotation * Vector3::Scale(mParent->mWorldScale, mLocalPosition);
        // Scales multiply axis by axis without regard to the local rotation, so the world scale is
        // only a per-axis figure when rotated nodes sit under unevenly scaled parents.
        mWorldScale = Vector3::Scale(mParent->mWorldScale, mLocalScale);
    }
    mWorldDirty = false;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return mWorldPosition;
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return mWorldRotation;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return mWorldScale;
}

void Transform::SetPosition(const Vector3& position) {
    if (mParent == nullptr) {
        mLocalPosition = position;
    } else {
        mLocalPosition = mParent->InverseTransformPoint(position);
    }
    Invalidate();
}

void Transform::SetRotation(const Quaternion& rotation) {
    if (mParent == nullptr) {
        mLocalRotation = rotation.Normalized();
    } else {
        mLocalRotation = (Quaternion::Inverse(mParent->Rotation()) * rotation).Normalized();
    }
    Invalidate();
}

// Sets both parts with a single invalidation, so the version advances once and the subtree is
// walked once.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (mParent == nullptr) {
        mLocalPosition = position;
        mLocalRotation = rotation.Normalized();
    } else {
        mLocalPosition = mParent->InverseTransformPoint(position);
        mLocalRotation = (Quaternion::Inverse(mParent->Rotation()) * rotation).Normalized();
    }
    Invalidate();
}

void Transform::SetWorldPoseSilently(const Vector3& position, const Quaternion& rotation) {
    const uint64_t version = mVersion;
    SetPositionAndRotation(position, rotation);
    // Only this node's version is put back. The cached pose stays stale so that the new one is
    // picked up, and the children's versions still advance.
    mVersion = version;
}

void Transform::SetLocalPosition(const Vector3& position) {
    mLocalPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    mLocalRotation = rotation.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& scale) {
    mLocalScale = scale;
    Invalidate();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return mWorldPosition + mWorldRotation * Vector3::Scale(mWorldScale, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: translation, then rotation, then scale. For an
    // unrotated node at x = 1 with scale 2, world x = 7 becomes (7 - 1) / 2 = 3.
    const Vector3 unrotated = Quaternion::Inverse(mWorldRotation) * (world - mWorldPosition);
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN, which would
    // otherwise spread into the local positions set from it.
    auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDivide(unrotated.x, mWorldScale.x), safeDivide(unrotated.y, mWorldScale.y),
            safeDivide(unrotated.z, mWorldScale.z)};
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    UpdateWorld();
    return mWorldRotation * Vector3::Scale(mWorldScale, local);
}

void Transform::Rotate(const Vector3& euler, Space space) {
    const Quaternion delta = Quaternion::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes; the world branch multiplies on
        // the left to turn about world axes.
        SetLocalRotation(mLocalRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDeg, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(mLocalRotation * Quaternion::AngleAxis(angleDeg, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angleDeg, axis) * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
    const Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    // Swings the offset from the pivot and turns the node by the same angle. With the pivot at x =
    // 1 and the node at x = 3, 180 degrees about y turns offset 2 into -2 and lands at x = -1.
    SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        SetPosition(Position() + TransformDirection(delta));
    } else {
        SetPosition(Position() + delta);
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (direction.SqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing a descendant as parent keeps the tree free of cycles, on which the recursive and
    // parent-climbing methods would never end.
    if (parent == mParent || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    ++sParentChanges;
    // The world pose has to be read before the links change, while it still resolves through the
    // old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    if (mParent != nullptr) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    mParent = parent;
    if (mParent != nullptr) {
        mParent->mChildren.push_back(this);
    }
    // Otherwise the local values stay untouched and the object moves to wherever they place it
    // under the new parent.
    if (worldPositionStays) {
        if (mParent == nullptr) {
            mLocalPosition = worldPosition;
            mLocalRotation = worldRotation;
            mLocalScale = worldScale;
        } else {
            mLocalPosition = mParent->InverseTransformPoint(worldPosition);
            mLocalRotation = (Quaternion::Inverse(mParent->Rotation()) * worldRotation).Normalized();
            const Vector3 parentScale = mParent->LossyScale();
            auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
            // World scale 6 under a parent of scale 2 becomes local 3; an axis on which the
            // parent's scale is 0 gets 0.
            mLocalScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                           safeDivide(worldScale.z, parentScale.z)};
        }
    }
    // Needed even when the local values are unchanged, as the cached pose came from the old
    // parent. The owner is told last, once links and values are consistent.
    Invalidate();
    mOwner->OnParentChanged();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->mParent != nullptr) {
        t = t->mParent;
    }
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return mChildren[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (Transform* child : mChildren) {
        if (child->mOwner->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // A failed descent moves on to the next sibling, so with two children named "a", "a/b"
            // is found even if only the second holds "b".
            if (Transform* found = child->Find(name.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->mParent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::SiblingIndex() const {
    if (mParent == nullptr) {
        return 0;
    }
    const auto& siblings = mParent->mChildren;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (mParent == nullptr) {
        return;
    }
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index is clamped after removal, so it means the final position: in A, B, C, D, moving A
    // to 2 gives B, C, A, D, and 9 puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::DetachChildren() {
    // SetParent erases the child from this list, so the loop takes the last one until none remain
    // rather than iterating over a changing vector.
    while (!mChildren.empty()) {
        mChildren.back()->SetParent(nullptr, true);
    }
}

const std::shared_ptr<Lifeline>& Transform::GetLifeline() const {
    return mOwner->GetLifeline();
}

} // namespace eng
