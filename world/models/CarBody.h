// Proportions and shared meshes of each car body shape.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "world/models/CarShape.h"

#include <memory>

namespace world {

/// One body shape: its measurements in metres (car space: +Z forward, +X right, origin on the ground
/// between the axles) and its meshes. The paint mesh and the door are white where painted, so that the
/// paint material tints them; the trim, interior and wheel meshes carry their own colours.
class CarBody {
public:
    /// The shape's body, built on first use and shared from then on.
    static const CarBody& Of(CarShape shape);

    CarShape shape = CarShape::Sedan;
    float width = 1.8f;
    float length = 4.5f;
    float wheelRadius = 0.33f;
    float wheelWidth = 0.24f;
    /// Distance between the axles; the axles sit at z = axleShift +- wheelbase / 2.
    float wheelbase = 2.65f;
    float axleShift = 0.0f;
    /// Bottom of the body, top of the hood line, top of the roof.
    float sill = 0.3f;
    float belt = 0.92f;
    float roof = 1.45f;
    /// The driver's door: its hinge edge (front) and rear edge.
    float doorFront = 0.62f;
    float doorBack = -0.5f;
    /// Windscreen base and top, rear of the roof and base of the rear window.
    float hoodFront = 0.78f;
    float screenTop = -0.05f;
    float roofBack = -0.95f;
    float bootBack = -1.45f;
    /// Colour of the lower body band (white unless the shape is two-tone).
    eng::Color lowerTone = eng::Color::White();
    /// True for bodies whose cabin is painted metal with windows only at the front.
    bool panelCabin = false;
    /// True for the open buggy: no glass, a roll cage instead.
    bool open = false;

    /// Half the distance between the left and right wheel centres.
    float TrackHalf() const { return width * 0.5f - wheelWidth * 0.5f - 0.02f; }
    float FrontAxle() const { return axleShift + wheelbase * 0.5f; }
    float RearAxle() const { return axleShift - wheelbase * 0.5f; }

    std::shared_ptr<eng::Mesh> paint;
    std::shared_ptr<eng::Mesh> trim;
    /// The driver's door in the hinge's space (hinge on the left side at the door's front edge).
    std::shared_ptr<eng::Mesh> door;
    /// Seats, dashboard and wheel, relative to the interior object (see InteriorOrigin).
    std::shared_ptr<eng::Mesh> interior;
    std::shared_ptr<eng::Mesh> wheel;

    /// Where the interior object stands in car space; low and ahead of the door so that the door
    /// probes cast from it reach the ground beside the car.
    float InteriorHeight() const { return 0.32f; }
    float InteriorZ() const { return doorFront + 0.35f; }
    /// Where the door handle sits in the hinge's space.
    float HandleHeight() const { return belt - 0.12f; }
    float HandleBack() const { return -(doorFront - doorBack) + 0.14f; }
};

} // namespace world
