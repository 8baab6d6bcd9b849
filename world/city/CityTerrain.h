// The ground around and under the city: grass, the hill by the western ring road, the eastern
// mountains with their dirt track, and the sea to the horizon.
#pragma once

#include "engine/core/Vector3.h"

#include <vector>

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// The ground's shape as a height function, made once. The track is a closed loop of points on its
/// surface; a spur joins it to the eastern ring road.
class CityTerrain {
public:
    /// The sea's surface.
    static constexpr float cSeaLevel = -1.2f;
    /// Half the width of the dirt track.
    static constexpr float cTrackHalfWidth = 4.5f;

    static const CityTerrain& Get();

    /// Ground height at a point, the track's bed included.
    float Height(float x, float z) const;
    /// The dirt track loop, points about 10 units apart at the track's surface, first not repeated.
    const std::vector<eng::Vector3>& TrackLoop() const { return mLoop; }
    /// The dirt road from the ring road out to the loop.
    const std::vector<eng::Vector3>& TrackSpur() const { return mSpur; }

    /// Makes "Terrain", "DirtTrack" and "Sea" under `parent`; returns the terrain.
    eng::GameObject* Build(eng::Scene& scene, eng::Transform* parent) const;

private:
    CityTerrain();
    /// Height before the track is cut in.
    static float Natural(float x, float z);
    /// Distance from (x, z) to the nearest track centre line, and the track height there.
    float TrackDistance(float x, float z, float& trackY) const;

    std::vector<eng::Vector3> mLoop;
    std::vector<eng::Vector3> mSpur;
};

} // namespace world
