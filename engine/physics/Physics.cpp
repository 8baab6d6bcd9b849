/*
 * Forwards the static calls of game code to the single PhysicsWorld. The variants funnel into a
 * few base forms: the Ray and segment casts go through the Raycast that takes origin and
 * direction, and the queries that return a vector go through their NonAlloc twins. On the way
 * HitsTriggers settles the three-way trigger option into the plain bool the world expects.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Ignore yields false whatever the global setting is, since neither side of the test matches it.
bool Physics::HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && sQueriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers),
                                            &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit asks for a yes or no alone.
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers),
                                            nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    // The span can serve as direction because the world normalises it, while its length becomes
    // the range: (0,0,0) to (3,0,4) searches 5 units. Equal ends give a range of 0, which the
    // world answers with false.
    const Vector3 span = end - start;
    return Raycast(start, span, hit, span.Magnitude(), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastNonAlloc(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld::Instance().RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers),
                                        hits);
    // The world clears the vector first, so its size counts the hits of this call alone.
    return static_cast<int>(hits.size());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapSphereNonAlloc(center, radius, found, layerMask, triggers);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& found,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld::Instance().OverlapSphere(center, radius, layerMask, HitsTriggers(triggers), found);
    return static_cast<int>(found.size());
}

bool Physics::CheckSphere(const Vector3& center, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // Keeps its storage between calls, one per thread. The pointers left in it are not read later,
    // as the next query clears them first.
    thread_local std::vector<Collider*> scratch;
    return OverlapSphereNonAlloc(center, radius, scratch, layerMask, triggers) > 0;
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Instance().Gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Instance().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The world stores which layers may touch, the opposite of what callers pass, hence the
    // negation here and in the getter.
    PhysicsWorld::Instance().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer outside 0 to 31 reads as ignored, because LayersCollide answers false for it.
    return !PhysicsWorld::Instance().LayersCollide(layer1, layer2);
}

} // namespace eng
