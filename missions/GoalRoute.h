// The minimap's route: a line along the traffic lanes from the player to the current goal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <vector>

namespace eng {
class Mesh;
class Transform;
} // namespace eng

namespace game {

class GoalGuide;

/// On a flat object that only the map camera draws. Twice a second it finds the shortest way over the lane
/// graph (both directions of a lane count, since the player also walks) from the lane node nearest to
/// `From` to the one nearest to the guide's goal, and rewrites `Line` as a band through those nodes from
/// the player to the goal. With no goal, or a goal within `cNearby`, the band is empty.
class GoalRoute : public eng::Component {
public:
    /// The lane nodes' positions and each node's successors (indices into `Nodes`).
    std::vector<eng::Vector3> Nodes;
    std::vector<std::vector<int>> Links;
    /// Where the route starts: what the minimap centres on.
    eng::Ref<eng::Transform> From;
    /// Whose goal the route leads to.
    eng::Ref<GoalGuide> Guide;
    /// The band's mesh, drawn by this object's renderer.
    std::shared_ptr<eng::Mesh> Line;
    /// The route's length in metres and its number of corners (lane nodes), 0 while there is none.
    float Length = 0.0f;
    int Corners = 0;
    /// Time to the next search, in seconds.
    float Timer = 0.0f;

    /// Band width and height in metres (the band lies just under the map icons).
    static constexpr float cWidth = 2.6f;
    static constexpr float cHeight = 119.0f;
    static constexpr float cNearby = 12.0f;
    static constexpr float cInterval = 0.5f;

    /// The node indices from `from` to `to` along the lanes, either direction, shortest first; empty when
    /// the two are not connected.
    static std::vector<int> ShortestWay(const std::vector<eng::Vector3>& nodes,
                                        const std::vector<std::vector<int>>& links, int from, int to);

    void LateUpdate() override;

    static void Register();

private:
    int NearestNode(const eng::Vector3& at) const;
    void Rebuild();
    void WriteBand(const std::vector<eng::Vector3>& points);
};

} // namespace game
