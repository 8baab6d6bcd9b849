// The traffic spawner's seven car templates, the parent of live traffic and the cars parked for the player.
#pragma once

namespace eng {
class Scene;
} // namespace eng

namespace world {

/// Builds "CarSpawnScript" holding the inactive templates "Car1" ... "Car7" (each a complete traffic
/// car named "Car"; the fifth is the police car), the empty parent "AI" that live traffic is put under,
/// and the player's parked cars named "Cars" along the streets near the start.
class TrafficTemplates {
public:
    static void Build(eng::Scene& scene);
};

} // namespace world
