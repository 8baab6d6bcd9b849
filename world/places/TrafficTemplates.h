// The traffic spawner's seven car templates and the parent of live traffic.
#pragma once

namespace eng {
class Scene;
} // namespace eng

namespace world {

/// Builds "AI" and under it "CarSpawnScript", which holds the inactive templates "Car1" ... "Car7" (each
/// a complete traffic car named "Car"; the fifth is the police car) and, once the spawner runs, the live
/// traffic.
class TrafficTemplates {
public:
    static void Build(eng::Scene& scene);
    /// Puts the spawner on "CarSpawnScript" with the seven templates, the lane network and the two lane
    /// nodes nearest the player's start for the first cars. Needs the waypoint network built.
    static void AddSpawner(eng::Scene& scene);
};

} // namespace world
