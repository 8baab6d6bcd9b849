// Light street furniture that stands firm against people and slow bumps and gives way to a fast car.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// On a lamp post, bin, bench or hydrant that stands on a static collider. A vehicle (a body of at least
/// cVehicleMass) that meets it at cGiveWaySpeed or more knocks it over: the prop becomes a dynamic body
/// of `Mass` kg thrown along the car's way and tipping over, and the car drives on with `KeepShare` of
/// the speed it had just before the hit instead of stopping dead. Slower hits leave it standing.
class StreetProp : public eng::Component {
public:
    /// Mass of the prop once it falls, kg.
    float Mass = 100.0f;
    /// Share of its speed the car keeps through the prop.
    float KeepShare = 0.7f;
    /// The prop has been knocked over and is loose now.
    bool Fallen = false;

    /// Impact speed in m/s from which a prop gives way (about 22 km/h).
    static constexpr float cGiveWaySpeed = 6.0f;
    /// Lightest body that counts as a vehicle, kg (people and the props themselves are lighter).
    static constexpr float cVehicleMass = 400.0f;
    /// How fast a knocked prop starts to tip over, rad/s.
    static constexpr float cTipRate = 4.0f;

    void OnCollisionEnter(const eng::Collision& collision) override;

    static void Register();
};

} // namespace game
