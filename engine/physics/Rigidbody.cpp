/*
 * Couples a scene object to a Bullet rigid body whose origin sits at the centre of mass rather
 * than at the object's own position. RebuildShape gathers the attached solid colliders into one
 * compound and finds that centre, then ApplyBodySettings derives inertia, flags, gravity and sweep
 * radius from the result, so the two run in that order. PlaceBody and ObjectPose convert between
 * the object's pose and Bullet's, and both depend on the current mCenterOfMass. Reads of the pose
 * go through CurrentPose, which picks the transform or the simulated body, whichever is up to
 * date. Property setters store a value and reapply the settings, while changes that need the body
 * re-added are passed on to PhysicsWorld.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace eng {

namespace {
/// Below these speeds (m/s, rad/s) for two seconds a body falls asleep.
constexpr float cSleepLinear = 0.1f;
constexpr float cSleepAngular = 0.1f;
} // namespace

/// Bullet multiplies the two sides' friction, so sqrt(0.6) on each gives the usual 0.6 for a pair.
const float Rigidbody::cSurfaceFriction = 0.7746f;

Rigidbody::Rigidbody() {
    mCompound = new btCompoundShape(true, 0);
    // The null motion state means Bullet does not sync any transform itself; poses are copied
    // explicitly. The unit inertia is a placeholder until ApplyBodySettings runs.
    btRigidBody::btRigidBodyConstructionInfo info(mMass, nullptr, mCompound, btVector3(1, 1, 1));
    info.m_friction = cSurfaceFriction;
    info.m_restitution = 0.0f;
    mBody = new btRigidBody(info);
    mBody->setUserIndex(1);
    mBody->setUserPointer(this);
    // Without this flag Bullet would overwrite the body's gravity with the world's when the body
    // is added, undoing the per-body value set in ApplyBodySettings.
    mBody->setFlags(mBody->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    mBody->setSleepingThresholds(cSleepLinear, cSleepAngular);
}

// The body leaves the world before it is freed, and goes before the compound it points to, since a
// Bullet body does not own its shape.
Rigidbody::~Rigidbody() {
    if (mInWorld) {
        PhysicsWorld::Instance().RemoveBody(*this);
    }
    delete mBody;
    delete mCompound;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().AddBody(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Instance().RemoveBody(*this);
}

// Works in two passes, because a child's offset depends on the centre of mass, which is known once
// every collider has been measured. For volumes 1 at x=0 and 3 at x=4 the centre is 12/4 = 3, so
// the children sit at x=-3 and x=1.
void Rigidbody::RebuildShape() {
    while (mCompound->getNumChildShapes() > 0) {
        mCompound->removeChildShapeByIndex(mCompound->getNumChildShapes() - 1);
    }
    const Transform& self = GetTransform();
    // Only rotation and position are undone, not scale, so body-local offsets stay in world units.
    // Each collider's centre is scaled by its own transform instead.
    const Quaternion toLocal = Quaternion::Inverse(self.Rotation());
    const Vector3 origin = self.Position();
    Vector3 weighted;
    float volume = 0.0f;
    mLayerBits = 0;
    std::vector<std::pair<Vector3, Quaternion>> frames;
    frames.reserve(mSolids.size());
    for (Collider* c : mSolids) {
        const Transform& t = c->GetTransform();
        const Vector3 centre = t.Position() + t.Rotation() * Vector3::Scale(c->mCenter, t.LossyScale());
        frames.emplace_back(toLocal * (centre - origin), (toLocal * t.Rotation()).Normalized());
        // The floor gives a collider of zero volume some weight and keeps the division below away
        // from zero.
        const float v = Mathf::Max(c->Volume(), 1e-6f);
        weighted += frames.back().first * v;
        volume += v;
        mLayerBits |= 1u << c->GetGameObject().Layer();
    }
    // A centre set by code survives collider changes until ResetCenterOfMass clears the flag.
    if (!mCenterOfMassSet) {
        mCenterOfMass = volume > 0.0f ? weighted / volume : Vector3::Zero();
    }
    for (size_t i = 0; i < mSolids.size(); ++i) {
        mCompound->addChildShape(ToBt(frames[i].first - mCenterOfMass, frames[i].second), mSolids[i]->mShape);
        // The compound was emptied above, so a child's index equals its position in mSolids.
        mSolids[i]->mChildIndex = static_cast<int>(i);
    }
    if (mSolids.empty()) {
        mLayerBits = 1u << GetGameObject().Layer();
    }
}

// Reads the compound's children, so it has to follow RebuildShape when the shape changes. It also
// wakes a dynamic body each time it runs.
void Rigidbody::ApplyBodySettings() {
    btVector3 inertia(1, 1, 1);
    if (mCompound->getNumChildShapes() > 0) {
        mCompound->calculateLocalInertia(mMass, inertia);
    } else {
        // With no shape, this is the inertia of a solid cube with 1 m sides: a mass of 6 gives 1
        // on each axis.
        inertia = btVector3(1, 1, 1) * (mMass / 6.0f);
    }
    // Bullet reads a zero inertia component as infinite and would lock that axis, so each is
    // raised to a small share of the mass: at least 0.0002 for a mass of 2.
    const float floor = mMass * 1e-4f;
    inertia.setMax(btVector3(floor, floor, floor));
    int flags = mBody->getCollisionFlags();
    if (mKinematic) {
        mBody->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass makes the body immovable to the solver, and disabling deactivation below keeps
        // it from falling asleep between moves.
        mBody->setMassProps(0.0f, btVector3(0, 0, 0));
        mBody->setLinearVelocity(btVector3(0, 0, 0));
        mBody->setAngularVelocity(btVector3(0, 0, 0));
        mBody->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        mBody->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        mBody->setMassProps(mMass, inertia);
        // Leaving the kinematic state needs the forced call, because Bullet's plain
        // setActivationState ignores changes while deactivation is disabled.
        if (mBody->getActivationState() == DISABLE_DEACTIVATION) {
            mBody->forceActivationState(ACTIVE_TAG);
        }
        mBody->activate(true);
    }
    mBody->setLinearFactor(btVector3(mConstraints & FreezePositionX ? 0.0f : 1.0f,
                                     mConstraints & FreezePositionY ? 0.0f : 1.0f,
                                     mConstraints & FreezePositionZ ? 0.0f : 1.0f));
    mBody->setAngularFactor(btVector3(mConstraints & FreezeRotationX ? 0.0f : 1.0f,
                                      mConstraints & FreezeRotationY ? 0.0f : 1.0f,
                                      mConstraints & FreezeRotationZ ? 0.0f : 1.0f));
    mBody->updateInertiaTensor();
    mGravityApplied = mUseGravity && !mKinematic ? PhysicsWorld::Instance().Gravity() : Vector3::Zero();
    // Bullet multiplies this acceleration by the current mass to get a force, so it must come
    // after setMassProps.
    mBody->setGravity(ToBt(mGravityApplied));
    // Continuous detection sweeps the body's thinnest half-width along its path after each step.
    mSweepRadius = 0.0f;
    if (mCompound->getNumChildShapes() > 0) {
        btVector3 lo;
        btVector3 hi;
        mCompound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // Uses the bounds of the whole compound in the body's own axes: 2 x 1 x 0.2 gives 0.1.
        mSweepRadius = 0.5f * Mathf::Min(size.x(), Mathf::Min(size.y(), size.z()));
    }
}

// Shifts the object's pose by the centre of mass to get Bullet's: position (5,0,0) with centre
// (0,1,0) and no rotation puts the body at (5,1,0).
void Rigidbody::PlaceBody(const Vector3& position, const Quaternion& rotation, bool keepKinematicVelocity) {
    const btTransform pose =
        ToBt(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBt(mCenterOfMass));
    mBody->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms. Resetting both makes the move a jump without velocity; keeping the old one lets
    // it count as motion.
    if (!keepKinematicVelocity) {
        mBody->setInterpolationWorldTransform(pose);
    }
    // With both samples equal, blending between them cannot smear the jump.
    mPrevPosition = mCurPosition = position;
    mPrevRotation = mCurRotation = rotation;
}

// Inverse of PlaceBody: a body at (5,1,0) with centre (0,1,0) and no rotation gives back (5,0,0).
void Rigidbody::ObjectPose(Vector3& position, Quaternion& rotation) const {
    const btTransform pose =
        mBody->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-mCenterOfMass));
    position = FromBt(pose.getOrigin());
    rotation = FromBt(pose.getRotation()).Normalized();
}

bool Rigidbody::MovedByCodeSinceStep() const {
    return GetTransform().Version() != mSeenVersion;
}

// Once the body is added, the transform may show an interpolated pose, so the body is the
// authority unless code has written the transform since.
void Rigidbody::CurrentPose(Vector3& position, Quaternion& rotation) const {
    if (!mAdded || MovedByCodeSinceStep()) {
        const Transform& t = GetTransform();
        position = t.Position();
        rotation = t.Rotation();
        return;
    }
    ObjectPose(position, rotation);
}

// Linear and angular velocity are left as they were, so a moving dynamic body carries on from the
// new place.
void Rigidbody::Teleport(const Vector3& position, const Quaternion& rotation) {
    PlaceBody(position, rotation, false);
    // A plain write: the next step re-places the body's triggers, and interpolation leaves the pose shown.
    GetTransform().SetPositionAndRotation(position, rotation);
    mBody->activate(true);
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats zero mass as static, so a dynamic body needs a positive one.
    mMass = Mathf::Max(mass, 1e-7f);
    ApplyBodySettings();
}

void Rigidbody::SetUseGravity(bool use) {
    mUseGravity = use;
    ApplyBodySettings();
}

// Setting the same value again returns early and so costs no re-add.
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (mKinematic == kinematic) {
        return;
    }
    mKinematic = kinematic;
    ApplyBodySettings();
    if (mInWorld) {
        PhysicsWorld::Instance().BodyChanged(*this, false);
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (mDetectCollisions == detect) {
        return;
    }
    mDetectCollisions = detect;
    if (mInWorld) {
        PhysicsWorld::Instance().ForgetContacts(*this);
        PhysicsWorld::Instance().BodyChanged(*this, true);
    }
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    mDetectionMode = mode;
    ApplyBodySettings();
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    mConstraints = constraints & FreezeAll;
    ApplyBodySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (mConstraints | FreezeRotation) : (mConstraints & ~uint32_t(FreezeRotation)));
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    Vector3 position;
    Quaternion rotation;
    // The pose is read while the old centre still applies. For a body at the origin, changing the
    // centre from zero to (0,1,0) first would make ObjectPose report (0,-1,0), and the object
    // would shift.
    CurrentPose(position, rotation);
    mCenterOfMass = local;
    mCenterOfMassSet = true;
    RebuildShape();
    ApplyBodySettings();
    PlaceBody(position, rotation, false);
}

void Rigidbody::ResetCenterOfMass() {
    Vector3 position;
    Quaternion rotation;
    CurrentPose(position, rotation);
    mCenterOfMassSet = false;
    // With the flag cleared, this recomputes the centre from collider volumes; the pose was saved
    // first so the object stays put.
    RebuildShape();
    ApplyBodySettings();
    PlaceBody(position, rotation, false);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    return FromBt(mBody->getCenterOfMassPosition());
}

Vector3 Rigidbody::Velocity() const {
    return FromBt(mBody->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!mKinematic) {
        mBody->setLinearVelocity(ToBt(velocity));
        mBody->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return FromBt(mBody->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!mKinematic) {
        mBody->setAngularVelocity(ToBt(velocity));
        mBody->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Bullet expects an offset from the centre of mass in world axes, and adds the spin's
    // contribution there to the linear velocity.
    return FromBt(mBody->getVelocityInLocalPoint(ToBt(worldPoint) - mBody->getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    Vector3 position;
    Quaternion rotation;
    // Takes the simulated pose, even if the transform was just written, to match the centre of
    // mass GetPointVelocity measures from.
    ObjectPose(position, rotation);
    return GetPointVelocity(position + rotation * localPoint);
}

Vector3 Rigidbody::Position() const {
    Vector3 position;
    Quaternion rotation;
    CurrentPose(position, rotation);
    return position;
}

Quaternion Rigidbody::Rotation() const {
    Vector3 position;
    Quaternion rotation;
    CurrentPose(position, rotation);
    return rotation;
}

void Rigidbody::SetPosition(const Vector3& position) {
    Teleport(position, Rotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    Teleport(Position(), rotation.Normalized());
}

// For a kinematic body only the world transform changes, so Bullet sees motion and can push what
// it touches: 0.1 m in a 0.02 s step reads as 5 m/s. The rotation comes back from the body, so an
// earlier MoveRotation in the same step is kept unless the transform was written meanwhile.
void Rigidbody::MovePosition(const Vector3& position) {
    if (!mKinematic) {
        SetPosition(position);
        return;
    }
    const Quaternion rotation = Rotation();
    mBody->setWorldTransform(ToBt(position, rotation) *
                             btTransform(btQuaternion::getIdentity(), ToBt(mCenterOfMass)));
    mMovedByCode = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!mKinematic) {
        SetRotation(rotation);
        return;
    }
    const Vector3 position = Position();
    // The turn is about the object's position, not the centre of mass: with centre (1,0,0), a half
    // turn about up carries Bullet's origin from +1 to -1 in x.
    mBody->setWorldTransform(ToBt(position, rotation.Normalized()) *
                             btTransform(btQuaternion::getIdentity(), ToBt(mCenterOfMass)));
    mMovedByCode = true;
}

// Bullet divides by mass, so the two mass-independent modes multiply by it first. With mass 4 and
// input 8, Force gives 2 m/s² and Acceleration 8 m/s² over the next step, while Impulse adds 2 m/s
// and VelocityChange 8 m/s at once.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (mKinematic) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        mBody->applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        mBody->applyCentralForce(ToBt(force * mMass));
        break;
    case ForceMode::Impulse:
        mBody->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        mBody->applyCentralImpulse(ToBt(force * mMass));
        break;
    }
    mBody->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (mKinematic) {
        return;
    }
    // Lever arm from the centre of mass in world axes; a zero arm gives no spin.
    const btVector3 arm = ToBt(position) - mBody->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        mBody->applyForce(ToBt(force), arm);
        break;
    case ForceMode::Acceleration:
        mBody->applyForce(ToBt(force * mMass), arm);
        break;
    case ForceMode::Impulse:
        mBody->applyImpulse(ToBt(force), arm);
        break;
    case ForceMode::VelocityChange:
        mBody->applyImpulse(ToBt(force * mMass), arm);
        break;
    }
    mBody->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (mKinematic) {
        return;
    }
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        mBody->applyTorque(t);
        break;
    case ForceMode::Impulse:
        mBody->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration:
        // Bypasses inertia by changing the velocity directly, so frozen axes must be masked by
        // hand. An input of 10 rad/s² over a 0.02 s step adds 0.2 rad/s.
        mBody->setAngularVelocity(mBody->getAngularVelocity() +
                                  t * mBody->getAngularFactor() * Time::FixedDeltaTime());
        break;
    case ForceMode::VelocityChange:
        mBody->setAngularVelocity(mBody->getAngularVelocity() + t * mBody->getAngularFactor());
        break;
    }
    mBody->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (mKinematic) {
        return;
    }
    btVector3 lo;
    btVector3 hi;
    mBody->getAabb(lo, hi);
    // Clamping the source into the body's bounding box finds the closest point; a source inside it
    // has distance 0 and gets full force.
    btVector3 nearest = ToBt(position);
    nearest.setMax(lo);
    nearest.setMin(hi);
    const float distance = (FromBt(nearest) - position).Magnitude();
    if (radius > 0.0f && distance > radius) {
        return;
    }
    // Linear falloff: radius 10 and distance 4 leave 0.6 of the force. A radius of zero or less
    // means no cutoff and no falloff.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards without affecting the falloff. With the explosion
    // at the origin, the centre of mass at (3,0,0) and a modifier of 4, the direction is
    // (0.6,0.8,0).
    const Vector3 source = position - Vector3::Up() * upwardsModifier;
    Vector3 direction = (WorldCenterOfMass() - source).Normalized();
    if (direction == Vector3::Zero()) {
        direction = Vector3::Up();
    }
    AddForce(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    // A body that merely wants to deactivate still counts as awake.
    return mBody->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!mKinematic) {
        // Velocities are cleared so that the body does not resume its old motion when woken.
        mBody->setLinearVelocity(btVector3(0, 0, 0));
        mBody->setAngularVelocity(btVector3(0, 0, 0));
        mBody->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    mBody->activate(true);
}

} // namespace eng
