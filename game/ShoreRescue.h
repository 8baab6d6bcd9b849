// Keeps the player on the land: on foot he is put back on the shore when found in the sea or off the
// map; a vehicle he rides in is held inside the sea wall's line.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class GameObject;
} // namespace eng

namespace game {

/// Watches the player. On foot, whenever he stands outside the land (the rectangle inside the sea wall)
/// or has sunk below the sea's surface, he is put back on the ground just inside the wall, at the point
/// of the land nearest to where he was. The vehicle he rides in (his parent's body) is held a vehicle's
/// length inside the wall's line, moving outwards no more, should the wall itself not hold it.
class ShoreRescue : public eng::Component {
public:
    /// The player character; the object named "Player" when not set.
    eng::Ref<eng::GameObject> Player;
    /// The land inside the sea wall, in world x and z.
    float MinX = 0.0f;
    float MaxX = 0.0f;
    float MinZ = 0.0f;
    float MaxZ = 0.0f;
    /// The sea's surface: below it the player is in the water.
    float SeaLevel = 0.0f;

    /// How far inside the land's edge a rescued player is put down.
    static constexpr float cInland = 3.0f;
    /// How far inside the land's edge a vehicle's centre is held: half the helicopter's length, tail
    /// included, with room to spare.
    static constexpr float cVehicleReach = 5.0f;

    void Start() override;
    void Update() override;

    static void Register();

private:
    /// `at` moved, in x and z only, to at least `margin` inside the land's edge.
    eng::Vector3 Inside(const eng::Vector3& at, float margin) const;
    void HoldVehicle(eng::GameObject& vehicle);
};

} // namespace game
