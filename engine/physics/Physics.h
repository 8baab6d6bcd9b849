// The physics queries and settings game code calls: ray casts, sphere overlaps, gravity, layer matrix.
#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace eng {

class Collider;

/// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Static entry points onto the physics world. Queries see the world as of the last fixed step (plus
/// colliders enabled since). A ray never reports the collider it starts inside.
class Physics {
public:
    /// Every layer but "Ignore Raycast".
    static constexpr uint32_t cDefaultRaycastLayers = ~(1u << LayerMask::cIgnoreRaycast);
    static constexpr float cInfinity = std::numeric_limits<float>::infinity();

    /// Closest hit within maxDistance along direction (any length but zero); fills `hit` when given.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = cInfinity, uint32_t layerMask = cDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = cInfinity,
                        uint32_t layerMask = cDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = cInfinity,
                        uint32_t layerMask = cDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when something lies on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         uint32_t layerMask = cDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = cInfinity,
               uint32_t layerMask = cDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// RaycastAll into a caller's vector (cleared first), which keeps its capacity between calls.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                               float maxDistance = cInfinity, uint32_t layerMask = cDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside a sphere.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = LayerMask::cEverything,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// OverlapSphere into a caller's vector (cleared first).
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& found,
                                     uint32_t layerMask = LayerMask::cEverything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when any collider touches the sphere.
    static bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = LayerMask::cEverything,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// World gravity in m/s² (default (0, -9.81, 0)); registered as "Physics.gravity".
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    /// Whether queries report triggers when asked to UseGlobal (default true).
    static bool QueriesHitTriggers() { return sQueriesHitTriggers; }
    static void SetQueriesHitTriggers(bool hit) { sQueriesHitTriggers = hit; }
    /// Stops (or restarts) contacts between two layers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

private:
    static bool HitsTriggers(QueryTriggerInteraction triggers);
    static inline bool sQueriesHitTriggers = true;
};

} // namespace eng
