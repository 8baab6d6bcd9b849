// Contacts: points gathered after each step, enter/stay/exit pairs, and the messages sent for them.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// The smaller serial goes into the high 32 bits, so the order of the arguments does not matter:
// (7, 3) and (3, 7) both give 3 << 32 | 7. Sorting by key therefore sorts by lower serial, then by
// higher.
uint64_t PairKey(uint32_t sa, uint32_t sb) {
    return sa < sb ? (uint64_t(sa) << 32 | sb) : (uint64_t(sb) << 32 | sa);
}

} // namespace

/// Drops a collider's contacts and pending messages without telling anyone.
void PhysicsWorld::Impl::Forget(const Collider& c) {
    // With its entry gone from `touching`, the pair gets no exit at the next Gather, and if it
    // still touches then it counts as a new enter. Events are only marked dead, not erased,
    // because SendSide may be working with an index into that list.
    std::erase_if(touching, [&](const Touch& t) { return t.a == &c || t.b == &c; });
    for (Event& e : events) {
        if (e.a == &c || e.b == &c) {
            e.alive = false;
        }
    }
}

// Finds the collider behind one side of a contact. An object owned by a collider answers directly;
// a body's object is shared by its solids, so the contact's child index picks one. The result is
// null when the body has no solids.
Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int index) const {
    if (o->getUserIndex() == cColliderOwner) {
        return static_cast<Collider*>(o->getUserPointer());
    }
    auto* body = static_cast<Rigidbody*>(o->getUserPointer());
    if (body->mSolids.empty()) {
        return nullptr;
    }
    for (Collider* c : body->mSolids) {
        if (c->mChildIndex == index) {
            return c;
        }
    }
    // No solid claims this child index, so the contact is credited to the body's first solid
    // instead of being lost.
    return body->mSolids.front();
}

bool PhysicsWorld::Impl::MixedLayers(const btCollisionObject* o) {
    if (o->getUserIndex() != cBodyOwner) {
        return false;
    }
    const uint32_t bits = static_cast<const Rigidbody*>(o->getUserPointer())->mLayerBits;
    // Clearing the lowest set bit leaves something only when two or more layers are present: 0110
    // & 0101 = 0100 is mixed, 0100 & 0011 = 0 is not.
    return (bits & (bits - 1)) != 0;
}

void PhysicsWorld::Impl::DropLayerMismatches() {
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        // With a single layer on each side, the pair filter's test of the whole objects already
        // covers every child pair, so the points need no second look.
        if (!MixedLayers(manifold->getBody0()) && !MixedLayers(manifold->getBody1())) {
            continue;
        }
        // Runs from the last point down, because Bullet fills a removed slot with the last point;
        // counting upwards would skip the one moved in.
        for (int p = manifold->getNumContacts() - 1; p >= 0; --p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            const Collider* c0 = ColliderOf(manifold->getBody0(), pt.m_index0);
            const Collider* c1 = ColliderOf(manifold->getBody1(), pt.m_index1);
            if (c0 != nullptr && c1 != nullptr &&
                (collideMasks[c0->GetGameObject().Layer()] & (1u << c1->GetGameObject().Layer())) == 0) {
                manifold->removeContactPoint(p);
            }
        }
    }
}

// Rebuilds the event list from Bullet's manifolds. Points become records sorted by pair key, and
// these are merged with `touching`, the pairs of the previous step, to tell enter, stay and exit
// apart. It only records; DispatchContacts sends.
void PhysicsWorld::Impl::Gather() {
    records.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            Collider* c0 = ColliderOf(manifold->getBody0(), pt.m_index0);
            Collider* c1 = ColliderOf(manifold->getBody1(), pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                continue;
            }
            const bool trigger = c0->mIsTrigger || c1->mIsTrigger;
            // Bullet also keeps points that are close but still apart (positive distance). A
            // trigger pair counts only once the shapes meet, while solid pairs keep such points.
            if (trigger && pt.getDistance() > 0.0f) {
                continue;
            }
            // `a` is the collider with the lower serial, whichever way round Bullet holds the two,
            // so a pair looks the same in every step. The normal is flipped along with the swap.
            const bool swap = c1->mSerial < c0->mSerial;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            // Bullet's normal points from body 1 to body 0; ours from b towards a.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            PointRecord record;
            record.key = PairKey(a->mSerial, b->mSerial);
            record.a = a;
            record.b = b;
            record.trigger = trigger;
            record.point.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            record.point.normal = normal;
            record.point.separation = pt.getDistance();
            record.point.thisCollider = a;
            record.point.otherCollider = b;
            record.impulse = normal * pt.getAppliedImpulse();
            records.push_back(record);
        }
    }
    // One pair can have points in several manifolds; sorting brings them together and gives the
    // ascending keys that the merge below depends on. Being stable, it keeps a pair's points in
    // the order they were gathered.
    std::stable_sort(records.begin(), records.end(),
                     [](const PointRecord& l, const PointRecord& r) { return l.key < r.key; });

    fresh.clear();
    events.clear();
    points.clear();
    size_t old = 0;
    auto emitExit = [&](const Touch& t) {
        events.push_back({t.trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
                          t.key,
                          t.a,
                          t.b,
                          true,
                          0,
                          0,
                          {},
                          {}});
    };
    // Each turn handles one pair and walks `touching` alongside. With old keys 3, 5 and records 5,
    // 5, 8: pair 3 exits, pair 5 stays with two points, and pair 8 enters.
    for (size_t i = 0; i < records.size();) {
        size_t j = i;
        Vector3 impulse;
        const int first = static_cast<int>(points.size());
        while (j < records.size() && records[j].key == records[i].key) {
            impulse += records[j].impulse;
            points.push_back(records[j].point);
            ++j;
        }
        const PointRecord& r = records[i];
        while (old < touching.size() && touching[old].key < r.key) {
            emitExit(touching[old++]);
        }
        const bool known = old < touching.size() && touching[old].key == r.key;
        if (known) {
            ++old;
        }
        // The velocities were saved by SyncBodies before the step, since the solver has already
        // changed the current ones on impact. A collider without a body counts as standing still.
        const Vector3 va = r.a->mBody != nullptr ? r.a->mBody->mVelocityBeforeStep : Vector3::Zero();
        const Vector3 vb = r.b->mBody != nullptr ? r.b->mBody->mVelocityBeforeStep : Vector3::Zero();
        EventKind kind;
        if (r.trigger) {
            kind = known ? EventKind::TriggerStay : EventKind::TriggerEnter;
        } else {
            kind = known ? EventKind::CollisionStay : EventKind::CollisionEnter;
        }
        events.push_back({kind, r.key, r.a, r.b, true, first, static_cast<int>(j - i), impulse, vb - va});
        fresh.push_back({r.key, r.a, r.b, r.trigger});
        i = j;
    }
    // Old pairs with keys above the last record have no contact left either, so they exit too.
    while (old < touching.size()) {
        emitExit(touching[old++]);
    }
    // The pairs found now become the old ones for the next call. They were added in key order, as
    // the merge requires.
    touching.swap(fresh);
    std::stable_sort(events.begin(), events.end(), [](const Event& l, const Event& r) {
        return l.kind != r.kind ? l.kind < r.kind : l.key < r.key;
    });
}

template <class Call> void PhysicsWorld::Impl::Deliver(GameObject& object, const Call& call) {
    const auto& components = object.Components();
    // The count is taken up front, so components added by a handler do not get this message. The
    // second test in the loop covers a list that shrinks meanwhile, and the state check comes just
    // before each call, so a component switched off by an earlier handler is passed over.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsActiveAndEnabled() && !c->DestroyRequested()) {
            call(*c);
        }
    }
}

/// Calls `call` on every component that hears about `self`'s contacts.
template <class Call> void PhysicsWorld::Impl::ForReceivers(Collider& self, const Call& call) {
    GameObject& own = self.GetGameObject();
    Deliver(own, call);
    // A collider on a child object is heard by the child and by the body's object. When both are
    // the same object, the test prevents a second delivery.
    if (self.mBody != nullptr && &self.mBody->GetGameObject() != &own) {
        Deliver(self.mBody->GetGameObject(), call);
    }
}

void PhysicsWorld::Impl::FillCollision(Collision& out, const Event& e, bool fromA) {
    Collider* self = fromA ? e.a : e.b;
    Collider* other = fromA ? e.b : e.a;
    out.collider = other;
    out.rigidbody = other->mBody;
    out.gameObject = other->mBody != nullptr ? &other->mBody->GetGameObject() : &other->GetGameObject();
    out.transform = &out.gameObject->GetTransform();
    // Events are stored as `a` sees them, so `b` gets everything negated: a relative velocity of
    // (-5, 0, 0) for `a` reads (5, 0, 0) for `b`. Exit events have a point count of 0 and so an
    // empty contact list.
    const float sign = fromA ? 1.0f : -1.0f;
    out.relativeVelocity = e.relativeVelocity * sign;
    out.impulse = e.impulse * sign;
    out.contacts.clear();
    for (int i = 0; i < e.pointCount; ++i) {
        ContactPoint p = points[static_cast<size_t>(e.firstPoint + i)];
        p.normal = p.normal * sign;
        p.thisCollider = self;
        p.otherCollider = other;
        out.contacts.push_back(p);
    }
}

void PhysicsWorld::Impl::SendSide(size_t index, bool fromA) {
    const Event e = events[index];
    Collider* self = fromA ? e.a : e.b;
    Collider* other = fromA ? e.b : e.a;
    // Checked for each side, because handlers of the first side may have removed either collider.
    // The flag is read from the list, as Forget does not reach the local copy.
    if (!events[index].alive || !self->mInWorld || !other->mInWorld) {
        return;
    }
    switch (e.kind) {
    case EventKind::TriggerEnter:
        ForReceivers(*self, [&](Component& c) { c.OnTriggerEnter(*other); });
        break;
    case EventKind::TriggerStay:
        ForReceivers(*self, [&](Component& c) { c.OnTriggerStay(*other); });
        break;
    case EventKind::TriggerExit:
        ForReceivers(*self, [&](Component& c) { c.OnTriggerExit(*other); });
        break;
    case EventKind::CollisionEnter:
    case EventKind::CollisionStay:
    case EventKind::CollisionExit: {
        // One Collision reused for every message keeps its contact list's storage between steps.
        Collision& collision = scratchCollision;
        FillCollision(collision, e, fromA);
        ForReceivers(*self, [&](Component& c) {
            // Looked at again before each component: an earlier handler may have led to Forget for
            // one of these colliders.
            if (!events[index].alive) {
                return;
            }
            if (e.kind == EventKind::CollisionEnter) {
                c.OnCollisionEnter(collision);
            } else if (e.kind == EventKind::CollisionStay) {
                c.OnCollisionStay(collision);
            } else {
                c.OnCollisionExit(collision);
            }
        });
        break;
    }
    }
}

void PhysicsWorld::DispatchContacts() {
    Impl& w = *mImpl;
    for (size_t i = 0; i < w.events.size(); ++i) {
        w.SendSide(i, true);
        w.SendSide(i, false);
    }
    // Only the messages are used up; `touching` stays, so the next Gather can still tell stay from
    // enter.
    w.events.clear();
}

// Sends the enter messages straight away, without touching `events` or `touching`, so no stay or
// exit follows from this call. It returns false when either tree has no enabled collider.
bool PhysicsWorld::SimulateTriggerEnter(GameObject& a, GameObject& b) {
    const auto enabled = [](GameObject& root) {
        std::vector<Collider*> out;
        for (Collider* c : root.GetComponentsInChildren<Collider>()) {
            if (c->IsActiveAndEnabled()) {
                out.push_back(c);
            }
        }
        return out;
    };
    const std::vector<Collider*> left = enabled(a);
    const std::vector<Collider*> right = enabled(b);
    if (left.empty() || right.empty()) {
        return false;
    }
    Collider* ca = left.front();
    Collider* cb = right.front();
    bool chosen = false;
    for (Collider* l : left) {
        for (Collider* r : right) {
            // The first pair with a trigger in it wins, and `chosen` keeps later ones from
            // replacing it. Without such a pair, the first collider of each side is used.
            if (!chosen && (l->IsTrigger() || r->IsTrigger())) {
                ca = l;
                cb = r;
                chosen = true;
            }
        }
    }
    Impl::ForReceivers(*ca, [&](Component& c) { c.OnTriggerEnter(*cb); });
    Impl::ForReceivers(*cb, [&](Component& c) { c.OnTriggerEnter(*ca); });
    return true;
}

void PhysicsWorld::ForgetContacts(Rigidbody& body) {
    for (Collider* c : body.mSolids) {
        mImpl->Forget(*c);
    }
    for (Collider* c : body.mTriggers) {
        mImpl->Forget(*c);
    }
}

} // namespace eng
