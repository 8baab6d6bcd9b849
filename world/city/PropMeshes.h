// Small props drawn the same way on sidewalks, in the park and on the plaza.
#pragma once

#include "engine/core/Vector3.h"

namespace world {

class MeshBuilder;

/// Adds the looks of street props to a merged mesh; their colliders are the caller's.
class PropMeshes {
public:
    /// A round tree on `base`; `scale` 1 is about 6 metres tall, `wide` gives a broader park tree.
    static void Tree(MeshBuilder& b, const eng::Vector3& base, float scale, bool wide);
    /// A wooden bench whose seat faces away from its back along the turned -z axis.
    static void Bench(MeshBuilder& b, const eng::Vector3& base, float yawDegrees);
};

} // namespace world
