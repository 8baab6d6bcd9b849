// The world itself: Bullet's setup, pair filtering by layer, the fixed step and interpolation.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// A kinematic body moved further than this in one step was teleported, not driven.
constexpr float cKinematicTeleport = 5.0f;

} // namespace

/// Bullet's world with one extra pass between finding contacts and solving them: a body whose
/// colliders sit on several layers is paired as a whole, so the points of child pairs whose layers
/// may not touch are dropped there.
class PhysicsWorld::Impl::LayeredWorld : public btDiscreteDynamicsWorld {
public:
    LayeredWorld(Impl& impl, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), mImpl(impl) {}
    // Bullet calls this within its step, ahead of the solver. The base call has to come first, as
    // it produces the manifolds that are thinned out here; points dropped now push nothing and do
    // not reach Gather.
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        mImpl.DropLayerMismatches();
    }

private:
    Impl& mImpl;
};

PhysicsWorld::Impl::Impl() {
    filter.impl = this;
    // At the start every layer collides with every layer; SetLayersCollide then clears single
    // bits.
    for (uint32_t& mask : collideMasks) {
        mask = 0xffffffffu;
    }
    CreateWorld();
    // CreateWorld has already noted the gravity it used in `appliedGravity`, so if the shared
    // value differs afterwards, the comparison in Step picks it up.
    Registry::Instance().Shared("Physics.gravity", gravity);
}

void PhysicsWorld::Impl::CreateWorld() {
    // Taken down in this order because the world holds plain pointers to the solver, broadphase
    // and dispatcher. They are built the other way round, with the world last.
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<LayeredWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(), &config);
    // Bullet now refreshes the boxes of active objects only. Code that moves a fixed or sleeping
    // object must therefore call updateSingleAabb itself, as the sync steps and StopTunnelling do.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(ToBt(gravity));
    appliedGravity = gravity;
}

// Reduces a collision object to what the pair filter needs. A body's object stands for all its
// solids and carries their combined layer bits; a collider's own object has one layer and may be a
// trigger.
PhysicsWorld::Impl::Side PhysicsWorld::Impl::Describe(const btCollisionObject* o) const {
    Side side;
    if (o->getUserIndex() == cBodyOwner) {
        auto* body = static_cast<Rigidbody*>(o->getUserPointer());
        side.body = body;
        side.dynamic = !body->mKinematic;
        side.layers = body->mLayerBits;
    } else {
        auto* c = static_cast<Collider*>(o->getUserPointer());
        // A trigger on a body has its own collision object but still names the body, which lets
        // PairAllowed recognise two objects of the same body.
        side.body = c->mBody;
        side.trigger = c->mIsTrigger;
        side.layers = 1u << c->GetGameObject().Layer();
    }
    return side;
}

// Joins the masks of all given layers: bits 1010 give the masks of layers 1 and 3 together. A body
// on several layers is thus paired if any of them may touch, and DropLayerMismatches later sorts
// out the single points.
uint32_t PhysicsWorld::Impl::MaskOf(uint32_t layers) const {
    uint32_t mask = 0;
    for (int i = 0; i < 32; ++i) {
        if (layers & (1u << i)) {
            mask |= collideMasks[i];
        }
    }
    return mask;
}

bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
    const Side a = Describe(o0);
    const Side b = Describe(o1);
    if (a.body == nullptr && b.body == nullptr) {
        return false;
    }
    // A body does not meet its own triggers. Two missing bodies would also compare equal here, but
    // they were turned away above.
    if (a.body == b.body) {
        return false;
    }
    if ((a.body != nullptr && !a.body->mDetectCollisions) ||
        (b.body != nullptr && !b.body->mDetectCollisions)) {
        return false;
    }
    // Two solids that are both fixed or kinematic cannot push each other, so the pair is useless
    // unless a trigger is involved.
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) {
        return false;
    }
    // Testing one direction is enough, because SetLayersCollide changes both directions together.
    return (MaskOf(a.layers) & b.layers) != 0;
}

/// The collider's own frame (its centre, the object's rotation) from the transforms.
void PhysicsWorld::Impl::FrameFromTransform(const Collider& collider, const Vector3& center,
                                            Vector3& position, Quaternion& rotation) {
    const Transform& t = collider.GetTransform();
    rotation = t.Rotation();
    // The centre is scaled along the object's own axes before it is turned. Unrotated at (0, 5, 0)
    // with scale 2, a centre of (0, 1, 0) lands at (0, 7, 0).
    position = t.Position() + rotation * Vector3::Scale(center, t.LossyScale());
}

/// A trigger's frame relative to its body's object, from the transforms.
void PhysicsWorld::Impl::StoreOffset(Collider& c, Rigidbody& body, const Vector3& position,
                                     const Quaternion& rotation) {
    const Transform& bt = body.GetTransform();
    const Quaternion toLocal = Quaternion::Inverse(bt.Rotation());
    // Undoes the body's rotation after subtracting its position; PlaceAttachedTriggers applies the
    // same steps in reverse to get back to a world pose.
    c.mOffsetPosition = toLocal * (position - bt.Position());
    c.mOffsetRotation = (toLocal * rotation).Normalized();
}

// Triggers have collision objects of their own, which Bullet does not carry along with the body.
// They are put back in place from their stored offsets whenever the body's pose has been set.
void PhysicsWorld::Impl::PlaceAttachedTriggers(Rigidbody& body) {
    if (body.mTriggers.empty()) {
        return;
    }
    Vector3 position;
    Quaternion rotation;
    body.ObjectPose(position, rotation);
    for (Collider* c : body.mTriggers) {
        c->PlaceObject(position + rotation * c->mOffsetPosition,
                       (rotation * c->mOffsetRotation).Normalized());
    }
}

// Takes over poses written by code, then saves the state before the step that later stages need:
// velocity for Gather, centre for StopTunnelling, pose for ApplyInterpolation, and the awake flag
// for WriteBack.
void PhysicsWorld::Impl::SyncBodies(float dt) {
    for (Rigidbody* body : bodies) {
        if (!body->mAdded) {
            continue;
        }
        const Transform& t = body->GetTransform();
        // WriteBack stores the version after its own write, so a difference here means the
        // transform has changed since then.
        if (t.Version() != body->mSeenVersion) {
            body->mSeenVersion = t.Version();
            const Vector3 position = t.Position();
            const Quaternion rotation = t.Rotation();
            Vector3 was;
            Quaternion wasRotation;
            body->ObjectPose(was, wasRotation);
            // The old pose must be read before PlaceBody overwrites it. A kinematic body moved by
            // 4.9 is driven, one moved by 5 or more is teleported, and a dynamic body is not
            // treated as driven at all.
            const bool driven = body->mKinematic && (position - was).Magnitude() < cKinematicTeleport;
            body->PlaceBody(position, rotation, driven);
            body->mBody->activate(true);
            world->updateSingleAabb(body->mBody);
            PlaceAttachedTriggers(*body);
        }
        if (!body->mKinematic) {
            // Worked out again only when the drags or the step change: two powers per body per step
            // add up over a city's bodies.
            if (body->mDrag != body->mDampedDrag || body->mAngularDrag != body->mDampedAngularDrag ||
                dt != body->mDampedStep) {
                const auto damping = [dt](float drag) {
                    // Bullet scales velocity by (1 - damping)^dt each step, so this value makes
                    // one step divide it by 1 + drag * dt. With drag 1 and dt 0.02 the damping is
                    // about 0.63 and a step leaves v / 1.02. Zero or negative drag means no
                    // damping.
                    return drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
                };
                body->mDampedDrag = body->mDrag;
                body->mDampedAngularDrag = body->mAngularDrag;
                body->mDampedStep = dt;
                body->mLinearDamping = damping(body->mDrag);
                body->mAngularDamping = damping(body->mAngularDrag);
            }
            body->mBody->setDamping(body->mLinearDamping, body->mAngularDamping);
        }
        body->mVelocityBeforeStep = body->Velocity();
        body->mCenterBeforeStep = body->WorldCenterOfMass();
        body->ObjectPose(body->mPrevPosition, body->mPrevRotation);
        body->mAwakeLastStep = body->mBody->isActive();
        // Step counts the wheels anew after this, so the old count must be gone first.
        body->mGroundedWheels = 0;
    }
}

/// Brings Bullet and the query trees up to date with colliders moved or put on another layer from code.
/// The fixed colliders are looked at only when a watched transform changed; otherwise the moving ones
/// that changed are taken in the order of the full list (by serial), as the full pass would take them.
void PhysicsWorld::Impl::SyncColliders() {
    const uint64_t watched = Transform::WatchedChanges();
    if (watched != seenWatchedChanges) {
        seenWatchedChanges = watched;
        for (Collider* c : colliders) {
            SyncCollider(*c);
        }
    } else {
        // Changed colliders are collected before they are processed because `movingColliders` is
        // not in serial order: RemoveMoving fills a gap with the last entry.
        changedColliders.clear();
        for (Collider* c : movingColliders) {
            if (c->GetTransform().Version() != c->mSeenVersion ||
                c->GetGameObject().Layer() != c->mSeenLayer) {
                changedColliders.push_back(c);
            }
        }
        std::sort(changedColliders.begin(), changedColliders.end(),
                  [](const Collider* l, const Collider* r) { return l->mSerial < r->mSerial; });
        for (Collider* c : changedColliders) {
            SyncCollider(*c);
        }
    }
    Flush();
}

void PhysicsWorld::Impl::SyncCollider(Collider& collider) {
    Collider* c = &collider;
    const Transform& t = c->GetTransform();
    const int layer = c->GetGameObject().Layer();
    // The full pass calls this for every collider, so one with the same version and layer leaves
    // at once.
    if (t.Version() == c->mSeenVersion && layer == c->mSeenLayer) {
        return;
    }
    c->mSeenVersion = t.Version();
    if (layer != c->mSeenLayer) {
        c->mSeenLayer = layer;
        // The tree entry holds the layer bit as well as the box, so it is out of date even if the
        // collider has not moved.
        BoundsChanged(*c);
        btCollisionObject* object =
            c->mObject != nullptr ? c->mObject : (c->mBody ? c->mBody->mBody : nullptr);
        if (c->mBody != nullptr && c->mObject == nullptr) {
            MarkBody(*c->mBody);
        }
        if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                       dispatcher.get());
        }
    }
    // The shape was built for another scale, so it is marked for rebuilding and the placement
    // below is skipped.
    if (!(t.LossyScale() == c->mBuiltScale)) {
        MarkReshape(*c);
        return;
    }
    Vector3 position;
    Quaternion rotation;
    FrameFromTransform(*c, c->mCenter, position, rotation);
    if (c->mBody == nullptr) {
        c->PlaceObject(position, rotation);
        world->updateSingleAabb(c->mObject);
        if (!c->mRestless) {
            // Moved from code: from now on it is looked up among the moving colliders.
            Unwatch(*c);
            c->mRestless = true;
            // Set directly, because with `mRestless` now true BoundsChanged would only mark the
            // moving tree and the fixed one would keep the old entry.
            fixedDirty = true;
            AddMoving(*c);
        }
    } else if (c->mObject != nullptr) {
        // A trigger on a body only gets a new offset here; PlaceAttachedTriggers turns it into a
        // world pose.
        StoreOffset(*c, *c->mBody, position, rotation);
    } else if (c->mChildIndex >= 0 && MovedOnBody(*c, position, rotation)) {
        MarkBody(*c->mBody);
    }
}

/// True when a solid collider's frame relative to its body differs from its place in the compound
/// (a child object moved from code), as opposed to moving along with the body.
bool PhysicsWorld::Impl::MovedOnBody(const Collider& c, const Vector3& position,
                                     const Quaternion& rotation) const {
    const Rigidbody& body = *c.mBody;
    const Transform& bt = body.GetTransform();
    const Quaternion toLocal = Quaternion::Inverse(bt.Rotation());
    // The compound's origin is the body's centre of mass, not the object's position, so the centre
    // is subtracted before comparing with the child transform.
    const Vector3 local = toLocal * (position - bt.Position()) - body.mCenterOfMass;
    const Quaternion localRotation = toLocal * rotation;
    const btTransform& child = body.mCompound->getChildTransform(c.mChildIndex);
    const float cTolerance = 1e-4f;
    // Going through world space leaves small rounding errors. Without a tolerance, a body that
    // merely moves could be marked for rebuilding. Squares are compared to save a root.
    return (FromBt(child.getOrigin()) - local).SqrMagnitude() > cTolerance * cTolerance ||
           Quaternion::Angle(FromBt(child.getRotation()), localRotation) > 0.01f;
}

/// Continuous detection: a body that moved further than its thinnest half-width this step is held
/// at the first solid surface on its path, keeping its velocity so that the next step's contact
/// stops it (and reports the impact).
void PhysicsWorld::Impl::StopTunnelling(PhysicsWorld& owner) {
    for (Rigidbody* body : bodies) {
        if (!body->mAdded || body->mKinematic || body->mDetectionMode == CollisionDetectionMode::Discrete ||
            body->mSweepRadius <= 0.0f || !body->mBody->isActive()) {
            continue;
        }
        const Vector3 from = body->mCenterBeforeStep;
        const Vector3 travel = body->WorldCenterOfMass() - from;
        const float length = travel.Magnitude();
        // A step no longer than the sweep radius needs no ray: with radius 0.5, a move of 0.4 is
        // left as it is.
        if (length <= body->mSweepRadius) {
            continue;
        }
        const Vector3 direction = travel / length;
        RaycastHit hit;
        // The ray reaches one radius past the new centre to catch surfaces the front has met. With
        // radius 0.5 and a travel of 3 it is 3.5 long, and a hit at 2 stops the centre at 1.5.
        // Triggers and the body itself are left out.
        if (!owner.Raycast(from, direction, length + body->mSweepRadius, MaskOf(body->mLayerBits), false,
                           &hit, body)) {
            continue;
        }
        // A surface nearer than the radius would give a negative stop, so the body is then held
        // where it started.
        const float stop = Mathf::Max(0.0f, hit.distance - body->mSweepRadius);
        btTransform pose = body->mBody->getWorldTransform();
        pose.setOrigin(ToBtReachable(from + direction * stop));
        body->mBody->setWorldTransform(pose);
        // Bullet keeps a second pose for interpolation; both are set so that they agree.
        body->mBody->setInterpolationWorldTransform(pose);
        world->updateSingleAabb(body->mBody);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (Rigidbody* body : bodies) {
        if (!body->mAdded) {
            continue;
        }
        // A kinematic body is written only if code moved it. For a dynamic one both flags count,
        // so a body that fell asleep during this step still gets its final pose written.
        const bool moved =
            body->mKinematic ? body->mMovedByCode : (body->mAwakeLastStep || body->mBody->isActive());
        body->mMovedByCode = false;
        if (!moved) {
            continue;
        }
        if (!body->mKinematic) {
            const btVector3 w = body->mBody->getAngularVelocity();
            const float speed = w.length();
            if (speed > body->mMaxAngularVelocity && speed > 0.0f) {
                // Scaling the whole vector keeps the axis of rotation: at a limit of 7, a speed of
                // 14 is halved.
                body->mBody->setAngularVelocity(w * (body->mMaxAngularVelocity / speed));
            }
        }
        Transform& t = body->GetTransform();
        body->ObjectPose(body->mCurPosition, body->mCurRotation);
        t.SetWorldPoseSilently(body->mCurPosition, body->mCurRotation);
        // Noting the versions after the write keeps the next sync from taking it for a move made
        // by code. The colliders need the same, as they may sit on the body's object or its
        // children.
        body->mSeenVersion = t.Version();
        for (Collider* c : body->mSolids) {
            c->mSeenVersion = c->GetTransform().Version();
        }
        for (Collider* c : body->mTriggers) {
            c->mSeenVersion = c->GetTransform().Version();
        }
        PlaceAttachedTriggers(*body);
    }
}

PhysicsWorld& PhysicsWorld::Instance() {
    // Created at first use and not deleted by this function, so static objects torn down at exit
    // can still reach it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : mImpl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Runs one fixed step in a strict order: changes from code go in, wheels add their forces, Bullet
// simulates, fast bodies are held back, poses go out to the transforms, and contacts are gathered
// last. Messages wait for DispatchContacts.
void PhysicsWorld::Step(float dt) {
    Impl& w = *mImpl;
    if (dt <= 0.0f) {
        return;
    }
    w.Flush();
    if (!(w.gravity == w.appliedGravity)) {
        w.appliedGravity = w.gravity;
        w.world->setGravity(ToBt(w.gravity));
        // Bullet's setGravity also writes to bodies in the world, so each body's own settings are
        // applied again after it.
        for (Rigidbody* body : w.bodies) {
            body->ApplyBodySettings();
        }
    }
    w.SyncBodies(dt);
    w.SyncColliders();
    // A car's wheels come one after another; its pose is worked out once for all of them.
    const Rigidbody* posed = nullptr;
    Vector3 bodyPosition;
    Quaternion bodyRotation;
    for (WheelCollider* wheel : w.wheels) {
        if (wheel->mBody != nullptr && wheel->mBody->mAdded && !wheel->mBody->mKinematic) {
            if (wheel->mBody != posed) {
                posed = wheel->mBody;
                posed->ObjectPose(bodyPosition, bodyRotation);
            }
            wheel->CastSuspension(bodyPosition, bodyRotation);
            if (wheel->mGrounded) {
                ++wheel->mBody->mGroundedWheels;
            }
        }
    }
    // A second loop, because every wheel needs its car's final count: if three of four wheels are
    // grounded, all four get 3. In one loop the first wheel would see only itself.
    for (WheelCollider* wheel : w.wheels) {
        if (wheel->mBody != nullptr && wheel->mBody->mAdded && !wheel->mBody->mKinematic) {
            wheel->ApplyForces(dt, wheel->mBody->mGroundedWheels);
        }
    }
    // With zero substeps allowed, Bullet advances exactly once by dt and keeps no leftover time.
    w.world->stepSimulation(dt, 0, dt);
    // Comes before WriteBack so that the transforms receive the held pose and not the one beyond
    // the surface.
    w.StopTunnelling(*this);
    // Zero means nothing is due. A positive count drops by one each step, and the broadphase is
    // optimised once, when it reaches zero.
    if (w.optimizeCountdown > 0 && --w.optimizeCountdown == 0) {
        w.broadphase->optimize();
        ++w.stats.broadphaseRebuilds;
    }
    w.WriteBack();
    w.boxesStale = true;
    w.Gather();
}

// Writes poses for display only; Bullet's bodies stay where the last step left them. Alpha runs
// from 0 at the previous pose to 1 at the current one.
void PhysicsWorld::ApplyInterpolation(float alpha) {
    Impl& w = *mImpl;
    for (Rigidbody* body : w.bodies) {
        // A pose written by code since the last step stays on show until the next step takes it.
        if (!body->mAdded || body->mKinematic || body->mInterpolation == RigidbodyInterpolation::None ||
            body->MovedByCodeSinceStep()) {
            continue;
        }
        Vector3 position;
        Quaternion rotation;
        if (body->mInterpolation == RigidbodyInterpolation::Interpolate) {
            // Shows a point between the last two steps: from x = 2 to x = 4, an alpha of 0.25
            // gives 2.5.
            position = Vector3::LerpUnclamped(body->mPrevPosition, body->mCurPosition, alpha);
            rotation = Quaternion::Slerp(body->mPrevRotation, body->mCurRotation, alpha);
        } else {
            const float ahead = alpha * Time::FixedDeltaTime();
            // Runs ahead of the last step instead: at speed 10, a step of 0.02 and alpha 0.5, the
            // body is shown 0.1 further on. The rotation is not predicted.
            position = body->mCurPosition + body->Velocity() * ahead;
            rotation = body->mCurRotation;
        }
        Transform& t = body->GetTransform();
        t.SetWorldPoseSilently(position, rotation);
        // As in WriteBack, the new versions are noted so that SyncColliders does not mistake a
        // displayed pose for a move from code.
        for (Collider* c : body->mSolids) {
            c->mSeenVersion = c->GetTransform().Version();
        }
        for (Collider* c : body->mTriggers) {
            c->mSeenVersion = c->GetTransform().Version();
        }
    }
}

Vector3 PhysicsWorld::Gravity() const {
    return mImpl->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // Only stored here; the next Step notices the difference and passes it to Bullet and the
    // bodies.
    mImpl->gravity = gravity;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return false;
    }
    return (mImpl->collideMasks[a] & (1u << b)) != 0;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Layers outside 0 to 31 are ignored, and an unchanged setting returns before the walk over
    // all pairs.
    if (a < 0 || a > 31 || b < 0 || b > 31 || LayersCollide(a, b) == collide) {
        return;
    }
    Impl& w = *mImpl;
    if (collide) {
        w.collideMasks[a] |= 1u << b;
        w.collideMasks[b] |= 1u << a;
        return;
    }
    w.collideMasks[a] &= ~(1u << b);
    w.collideMasks[b] &= ~(1u << a);
    // Pairs that may no longer touch leave the pair cache; their contacts then end at the next step.
    struct Refilter : btOverlapCallback {
        Impl* impl;
        bool processOverlap(btBroadphasePair& pair) override {
            // Returning true tells Bullet to remove the pair. The masks must already be changed at
            // this point, since PairAllowed reads them.
            return !impl->PairAllowed(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                      static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } refilter;
    refilter.impl = &w;
    w.broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&refilter, w.dispatcher.get());
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    // An unknown layer gets an empty mask and so collides with nothing.
    return layer >= 0 && layer < 32 ? mImpl->collideMasks[layer] : 0u;
}

const PhysicsWorld::Stats& PhysicsWorld::GetStats() const {
    // This is a reference to the live counters, so the values keep changing as the world steps and
    // answers queries.
    return mImpl->stats;
}

} // namespace eng
