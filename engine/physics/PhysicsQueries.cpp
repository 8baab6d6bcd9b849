// Queries: rays and sphere overlaps answered from the trees of fixed and moving colliders.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

/// Rays longer than this are cut here so that Bullet's traversal stays finite.
constexpr float cLongestRay = 100000.0f;
/// Refitting keeps a tree correct but loosens it as things move; it is rebuilt after this many steps.
constexpr int cRefitsPerBuild = 50;

/// Exactly the same vector (Vector3's == allows a small difference).
bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

/// True when a query with these filters looks at the item.
bool PhysicsWorld::Impl::Admits(const ColliderTree::Item& item, uint32_t mask, bool hitTriggers,
                                const Rigidbody* ignore) {
    return (item.layerBit & mask) != 0 && (hitTriggers || !item.trigger) &&
           (ignore == nullptr || item.body != ignore);
}

/// The tree entry of a collider as it is now.
ColliderTree::Item PhysicsWorld::Impl::ItemOf(Collider& c) {
    const Bounds b = c.GetBounds();
    if (b.IsEmpty()) {
        // A box no ray enters and no other box widens towards.
        const Vector3 far(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        return {far, far * -1.0f, &c, c.mBody, 1u << c.GetGameObject().Layer(), c.mIsTrigger};
    }
    return {b.Min(), b.Max(), &c, c.mBody, 1u << c.GetGameObject().Layer(), c.mIsTrigger};
}

/// Asks each candidate collider for an exact hit along the ray.
struct PhysicsWorld::Impl::RayWalker {
    const Impl* impl = nullptr;
    Vector3 origin;
    Vector3 direction;
    float maxDistance = 0.0f;
    uint32_t mask = 0;
    bool hitTriggers = true;
    bool all = false;
    const Rigidbody* ignore = nullptr;
    RaycastHit best;
    bool found = false;
    std::vector<RaycastHit>* hits = nullptr;

    /// How far the search still has to look.
    float Reach() const { return all || !found ? maxDistance : best.distance; }

    void ProcessItem(const ColliderTree::Item& item) {
        if (!Admits(item, mask, hitTriggers, ignore)) {
            return;
        }
        Collider& c = *item.collider;
        Vector3 position;
        Quaternion rotation;
        if (!c.WorldFrame(position, rotation)) {
            return;
        }
        const Quaternion toLocal = Quaternion::Inverse(rotation);
        float distance = 0.0f;
        Vector3 normal;
        if (!c.RaycastLocal(toLocal * (origin - position), toLocal * direction, Reach(), distance, normal)) {
            return;
        }
        RaycastHit hit;
        hit.distance = distance;
        hit.point = origin + direction * distance;
        hit.normal = rotation * normal;
        hit.collider = &c;
        hit.rigidbody = c.mBody;
        hit.gameObject = &c.GetGameObject();
        hit.transform = c.mBody != nullptr ? &c.mBody->GetTransform() : &c.GetTransform();
        if (all) {
            hits->push_back(hit);
        } else if (!found || distance < best.distance) {
            best = hit;
            found = true;
        }
    }
};

/// True when a collider sits in the query tree of fixed colliders.
bool PhysicsWorld::Impl::InFixedTree(const Collider& c) {
    return c.mObject != nullptr && c.mBody == nullptr && !c.mRestless;
}

/// An attached collider's tree entry (its box or layer) changed in place: its query tree is rebuilt or
/// refitted before the next query.
void PhysicsWorld::Impl::BoundsChanged(const Collider& c) {
    if (InFixedTree(c)) {
        fixedDirty = true;
    } else {
        boxesStale = true;
    }
}

void PhysicsWorld::Impl::AddMoving(Collider& c) {
    if (c.mMovingSlot < 0) {
        c.mMovingSlot = static_cast<int>(movingColliders.size());
        movingColliders.push_back(&c);
        movingTopologyDirty = true;
    }
}

void PhysicsWorld::Impl::RemoveMoving(Collider& c) {
    if (c.mMovingSlot < 0) {
        return;
    }
    Collider* last = movingColliders.back();
    movingColliders[static_cast<size_t>(c.mMovingSlot)] = last;
    last->mMovingSlot = c.mMovingSlot;
    movingColliders.pop_back();
    c.mMovingSlot = -1;
    movingTopologyDirty = true;
}

/// Rebuilds the fixed colliders' tree when one of them came, went or changed; the moving colliders'
/// tree is rebuilt when one of them came or went (or after many refits), else refitted after each step.
void PhysicsWorld::Impl::PrepareQueries() {
    Flush();
    if (fixedDirty) {
        fixedDirty = false;
        std::vector<ColliderTree::Item> items;
        items.reserve(colliders.size());
        for (Collider* c : colliders) {
            if (c->mShape != nullptr && InFixedTree(*c)) {
                items.push_back(ItemOf(*c));
            }
        }
        fixedTree.Build(items);
        ++stats.fixedTreeBuilds;
    }
    if (movingTopologyDirty || (boxesStale && refitsSinceBuild >= cRefitsPerBuild)) {
        movingTopologyDirty = false;
        boxesStale = false;
        refitsSinceBuild = 0;
        movingItems.clear();
        for (Collider* c : movingColliders) {
            movingItems.push_back(ItemOf(*c));
        }
        movingTree.Build(movingItems);
        ++stats.movingTreeBuilds;
    } else if (boxesStale) {
        boxesStale = false;
        ++refitsSinceBuild;
        movingTree.Refit([](ColliderTree::Item& item) { item = ItemOf(*item.collider); });
    }
}

/// The fixed colliders' tree, nearest boxes first, then the moving colliders' tree. A memo of the same
/// single-hit ray against the same fixed tree stands in for the first walk: the walker is left just as
/// that walk would leave it.
void PhysicsWorld::Impl::Walk(RayWalker& walker, const Vector3& origin, const Vector3& direction,
                              float maxDistance, FixedRayMemo* memo) {
    walker.impl = this;
    walker.origin = origin;
    walker.direction = direction;
    walker.maxDistance = maxDistance;
    ColliderTree::SlabRay ray;
    for (int i = 0; i < 3; ++i) {
        ray.origin[i] = origin[i];
        ray.inverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
    }
    const auto reach = [&walker] { return walker.Reach(); };
    const auto visit = [&walker](const ColliderTree::Item& item) { walker.ProcessItem(item); };
    if (memo != nullptr && !walker.all && memo->fixedTreeBuild == stats.fixedTreeBuilds &&
        SameBits(memo->origin, origin) && SameBits(memo->direction, direction) &&
        memo->maxDistance == maxDistance && memo->layerMask == walker.mask &&
        memo->hitTriggers == walker.hitTriggers) {
        walker.found = memo->found;
        walker.best = memo->hit;
    } else {
        fixedTree.Raycast(ray, reach, visit);
        if (memo != nullptr && !walker.all) {
            *memo = {origin,       direction,          maxDistance,
                     walker.mask,  walker.hitTriggers, stats.fixedTreeBuilds,
                     walker.found, walker.best};
        }
    }
    movingTree.Raycast(ray, reach, visit);
}

/// Adds a collider to `found` when it passes the filters and touches the sphere.
void PhysicsWorld::Impl::TouchSphere(const ColliderTree::Item& item, const Vector3& center, float radius,
                                     uint32_t mask, bool hitTriggers, std::vector<Collider*>& found) {
    if (!Admits(item, mask, hitTriggers, nullptr)) {
        return;
    }
    Collider& c = *item.collider;
    Vector3 position;
    Quaternion rotation;
    if (c.WorldFrame(position, rotation) &&
        c.OverlapsSphereLocal(Quaternion::Inverse(rotation) * (center - position), radius)) {
        found.push_back(&c);
    }
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, RaycastHit* hit, const Rigidbody* ignore,
                           FixedRayMemo* memo) {
    Impl& w = *mImpl;
    w.PrepareQueries();
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0.0f)) {
        return false;
    }
    Impl::RayWalker walker;
    walker.mask = layerMask;
    walker.hitTriggers = hitTriggers;
    walker.ignore = ignore;
    w.Walk(walker, origin, dir, Mathf::Min(maxDistance, cLongestRay), memo);
    if (walker.found && hit != nullptr) {
        *hit = walker.best;
    }
    return walker.found;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& hits) {
    Impl& w = *mImpl;
    hits.clear();
    w.PrepareQueries();
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0.0f)) {
        return;
    }
    Impl::RayWalker walker;
    walker.mask = layerMask;
    walker.hitTriggers = hitTriggers;
    walker.all = true;
    walker.hits = &hits;
    w.Walk(walker, origin, dir, Mathf::Min(maxDistance, cLongestRay));
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& l, const RaycastHit& r) {
        return l.distance != r.distance ? l.distance < r.distance : l.collider->mSerial < r.collider->mSerial;
    });
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                 std::vector<Collider*>& found) {
    Impl& w = *mImpl;
    found.clear();
    w.PrepareQueries();
    const Vector3 r{radius, radius, radius};
    const Vector3 lo = center - r;
    const Vector3 hi = center + r;
    const auto touch = [&](const ColliderTree::Item& item) {
        Impl::TouchSphere(item, center, radius, layerMask, hitTriggers, found);
    };
    w.fixedTree.Overlap(lo, hi, touch);
    w.movingTree.Overlap(lo, hi, touch);
    std::sort(found.begin(), found.end(),
              [](const Collider* l, const Collider* r) { return l->mSerial < r->mSerial; });
}

} // namespace eng
