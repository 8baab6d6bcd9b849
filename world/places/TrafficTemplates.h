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
    /// nodes nearest the player's start for the first cars, and places the rest of the start's traffic
    /// ("Car(Clone)", under the spawner) on the lane nodes next out. Needs the waypoint network built.
    static void AddSpawner(eng::Scene& scene);

    /// Traffic cars standing in the scene at start besides the spawner's own two.
    static constexpr int cPlacedCars = 7;
    /// Least distance between the nodes of two cars placed at start (two lanes side by side are 5 apart).
    static constexpr float cPlacedSpacing = 4.9f;
    /// Greatest distance of a car placed at start from the player's first spot: nearer than the view
    /// check's line-of-sight range, so that none is taken away at once.
    static constexpr float cPlacedReach = 75.0f;
    /// How far east of the player's first spot (the way the camera first looks) they stand at least.
    static constexpr float cPlacedAhead = 10.0f;
    /// Added to the distance of a node behind that line, so that every node ahead is taken first.
    static constexpr float cBehindPenalty = 1000.0f;
};

} // namespace world
