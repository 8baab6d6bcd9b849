/*
 * Generates the meshes of a car shape from a handful of measurements. CarBody::Of is the way in:
 * on the first request for a shape it takes the numbers from Proportions, lets five functions
 * build paint, trim, door, interior and wheel from them, and keeps the result for later requests.
 * Body coordinates have x to the right, y up from the ground and z forward from the car's middle.
 * The door, interior and wheel use origins of their own, so they can be placed as separate parts.
 */
#include "world/models/CarBody.h"

#include "world/models/PartMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

// Meshes are shared by cars of one shape, so the painted panels carry white and no paint colour of
// their own.
constexpr Color cWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color cGlass{0.10f, 0.12f, 0.16f, 1.0f};
constexpr Color cUnder{0.12f, 0.12f, 0.12f, 1.0f};
constexpr Color cRubber{0.07f, 0.07f, 0.08f, 1.0f};
constexpr Color cBumper{0.16f, 0.16f, 0.17f, 1.0f};
constexpr Color cHeadlight{1.0f, 0.97f, 0.84f, 1.0f};
constexpr Color cTaillight{0.82f, 0.05f, 0.04f, 1.0f};
constexpr Color cPlate{0.93f, 0.93f, 0.86f, 1.0f};
constexpr Color cChrome{0.78f, 0.79f, 0.82f, 1.0f};
constexpr Color cSeat{0.28f, 0.24f, 0.21f, 1.0f};
constexpr Color cDash{0.13f, 0.13f, 0.14f, 1.0f};
constexpr Color cIndicator{1.0f, 0.55f, 0.05f, 1.0f};

// Starts from the defaults of CarBody and overrides what differs. The values set here keep sill
// below belt below roof, and hoodFront ahead of screenTop, roofBack and bootBack in that order;
// the lofts would fold over themselves otherwise.
CarBody Proportions(CarShape shape) {
    CarBody b;
    b.shape = shape;
    switch (shape) {
    case CarShape::Hatchback:
        b.width = 1.74f, b.length = 3.95f, b.wheelRadius = 0.31f, b.wheelbase = 2.45f;
        b.sill = 0.3f, b.belt = 0.9f, b.roof = 1.47f;
        b.hoodFront = 0.72f, b.screenTop = -0.05f, b.roofBack = -1.55f, b.bootBack = -1.82f;
        b.doorFront = 0.6f, b.doorBack = -0.55f;
        break;
    // Both keep the default measurements. The taxi is told apart by its roof sign and side checks
    // in TrimMesh.
    case CarShape::Sedan:
    case CarShape::Taxi:
        break;
    case CarShape::Suv:
        b.width = 1.92f, b.length = 4.65f, b.wheelRadius = 0.38f, b.wheelWidth = 0.28f, b.wheelbase = 2.75f;
        b.sill = 0.42f, b.belt = 1.12f, b.roof = 1.8f;
        b.hoodFront = 0.95f, b.screenTop = 0.2f, b.roofBack = -2.05f, b.bootBack = -2.2f;
        b.doorFront = 0.8f, b.doorBack = -0.35f;
        break;
    case CarShape::Van:
        b.width = 1.95f, b.length = 4.9f, b.wheelRadius = 0.35f, b.wheelWidth = 0.26f, b.wheelbase = 2.95f;
        b.axleShift = 0.05f, b.sill = 0.36f, b.belt = 1.05f, b.roof = 2.05f;
        b.hoodFront = 1.6f, b.screenTop = 0.95f, b.roofBack = -2.38f, b.bootBack = -2.42f;
        b.doorFront = 1.3f, b.doorBack = 0.35f;
        // Gives the cabin painted walls with window panes laid on them, and leaves the window out
        // of the door mesh.
        b.panelCabin = true;
        break;
    case CarShape::Sports:
        b.width = 1.9f, b.length = 4.3f, b.wheelRadius = 0.34f, b.wheelWidth = 0.28f, b.wheelbase = 2.55f;
        b.sill = 0.24f, b.belt = 0.78f, b.roof = 1.2f;
        b.hoodFront = 0.5f, b.screenTop = -0.4f, b.roofBack = -1.05f, b.bootBack = -1.55f;
        b.doorFront = 0.45f, b.doorBack = -0.75f;
        break;
    case CarShape::Police:
        b.width = 1.9f, b.length = 4.8f, b.wheelRadius = 0.34f, b.wheelbase = 2.8f;
        b.sill = 0.3f, b.belt = 0.95f, b.roof = 1.5f;
        b.hoodFront = 0.85f, b.screenTop = 0.0f, b.roofBack = -1.0f, b.bootBack = -1.6f;
        b.doorFront = 0.7f, b.doorBack = -0.45f;
        // Darkens the lower part of both the body and the door.
        b.lowerTone = {0.08f, 0.10f, 0.18f, 1.0f};
        break;
    case CarShape::Buggy:
        b.width = 1.85f, b.length = 3.5f, b.wheelRadius = 0.42f, b.wheelWidth = 0.34f, b.wheelbase = 2.3f;
        b.sill = 0.45f, b.belt = 0.88f, b.roof = 1.6f;
        b.hoodFront = 0.55f, b.screenTop = 0.35f, b.roofBack = -0.75f, b.bootBack = -1.0f;
        b.doorFront = 0.35f, b.doorBack = -0.5f;
        // Selects the tub, seats and cage in place of the closed shell, and a door made of bars.
        b.open = true;
        break;
    }
    return b;
}

// A half-round dark arch over each wheel, a little wider than the body so that it reads on both sides.
void AddArches(PartMeshBuilder& m, const CarBody& b) {
    for (float axle : {b.FrontAxle(), b.RearAxle()}) {
        std::vector<Vector3> outline;
        // Leaves 0.08 between tyre and arch edge. On the hatchback the radius is 0.39 and the arch
        // peaks at 0.31 + 0.39 = 0.70 above the ground.
        const float r = b.wheelRadius + 0.08f;
        outline.push_back({0.0f, b.sill + 0.02f, axle + r});
        // Seven points in steps of 30 degrees, from the front of the wheel over its top to the
        // rear; the points before and after the loop bring the outline down to the sill.
        for (int i = 0; i <= 6; ++i) {
            const float a = static_cast<float>(i) / 6.0f * eng::Mathf::PI;
            outline.push_back({0.0f, b.wheelRadius + r * std::sin(a), axle + r * std::cos(a)});
        }
        outline.push_back({0.0f, b.sill + 0.02f, axle - r});
        m.AddPrismX(outline, -b.width * 0.5f - 0.012f, b.width * 0.5f + 0.012f, cRubber, cRubber);
    }
}

// Stacks lofts from bottom to top: lower shell, glasshouse, roof cap. A ring holds its height,
// half width, front end, rear end and corner rounding, and neighbouring lofts must agree on these
// for the body to look closed.
void AddClosedBody(PartMeshBuilder& m, const CarBody& b) {
    const float hw = b.width * 0.5f;
    const float hl = b.length * 0.5f;
    const std::vector<Ring> lower{
        {b.sill, hw - 0.07f, hl - 0.1f, -hl + 0.1f, 0.25f},
        {b.sill + 0.15f, hw, hl, -hl, 0.32f},
        {b.belt - 0.12f, hw, hl - 0.04f, -hl + 0.02f, 0.32f},
        {b.belt, hw - 0.06f, hl - 0.22f, -hl + 0.1f, 0.28f},
    };
    // Four rings make three bands, hence three colours. On the police car the dark tone ends at
    // the third ring, 0.95 - 0.12 = 0.83 above the ground, and the band up to the belt is white.
    m.AddLoft(lower, {b.lowerTone, b.lowerTone, cWhite}, cUnder, cWhite);
    const Ring base{b.belt, hw - 0.1f, b.hoodFront, b.bootBack, 0.18f};
    const Ring top{b.roof - 0.05f, hw - 0.2f, b.screenTop, b.roofBack, 0.14f};
    // The rounded corners of the glasshouse are the pillars; the flat faces between them are glass.
    m.AddLoft({base, top}, {b.panelCabin ? cWhite : cGlass}, cGlass, cGlass, 2, &cWhite);
    // Starts from the same ring that ends the glasshouse, so no gap opens between glass and roof.
    m.AddLoft({top, {b.roof, hw - 0.23f, b.screenTop - 0.04f, b.roofBack + 0.04f, 0.12f}}, {cWhite}, cWhite,
              cWhite);
    if (b.panelCabin) {
        // Windscreen and the two front side windows on the painted cabin.
        const float inset = 0.06f;
        const float yb = b.belt + inset;
        const float yt = b.roof - 0.05f - inset;
        // Half width of the cabin wall at height y, running straight from the base ring to the top
        // ring, plus 8 mm so that the pane lies outside the paint and does not flicker against it.
        // For the van it goes from 0.883 at the belt to 0.783 at the top. The 0.1 and 0.05 repeat
        // numbers from those two rings and must change with them.
        auto sideX = [&](float y) {
            return hw - 0.1f - 0.1f * (y - b.belt) / (b.roof - 0.05f - b.belt) + 0.008f;
        };
        // The same line for the windscreen, sloping from hoodFront to screenTop, also 8 mm in
        // front of the wall.
        auto frontZ = [&](float y) {
            return b.hoodFront + (b.screenTop - b.hoodFront) * (y - b.belt) / (b.roof - 0.05f - b.belt) +
                   0.008f;
        };
        // Stays 0.2 inside the cabin's edge at both ends, which leaves the rounded corners painted
        // as pillars.
        m.AddPolygon({{-sideX(yb) + 0.2f, yb, frontZ(yb)},
                      {sideX(yb) - 0.2f, yb, frontZ(yb)},
                      {sideX(yt) - 0.2f, yt, frontZ(yt)},
                      {-sideX(yt) + 0.2f, yt, frontZ(yt)}},
                     {0.0f, 0.5f, 1.0f}, cGlass);
        for (float side : {-1.0f, 1.0f}) {
            // Multiplying by `side` mirrors the pane but also reverses the order of its corners,
            // so the outward normal is passed with the matching sign.
            m.AddPolygon({{side * sideX(yb), yb, frontZ(yb) - 0.25f},
                          {side * sideX(yb), yb, b.doorBack + 0.1f},
                          {side * sideX(yt), yt, b.doorBack + 0.1f},
                          {side * sideX(yt), yt, frontZ(yt) - 0.25f}},
                         {side, 0.0f, 0.0f}, cGlass);
        }
    } else {
        // B pillars following the slope of the glass.
        m.AddLoft({{b.belt, hw - 0.095f, b.doorBack + 0.05f, b.doorBack - 0.05f, 0.0f},
                   {b.roof - 0.05f, hw - 0.195f, b.doorBack + 0.05f, b.doorBack - 0.05f, 0.0f}},
                  {cWhite}, cWhite, cWhite);
    }
}

void AddOpenBody(PartMeshBuilder& m, const CarBody& b) {
    const float hw = b.width * 0.5f;
    const float hl = b.length * 0.5f;
    // A low tub with a sloping nose, seats and a roll cage of tubes.
    m.AddLoft({{b.sill, hw - 0.25f, hl - 0.2f, -hl + 0.25f, 0.2f},
               {b.sill + 0.12f, hw - 0.15f, hl, -hl + 0.1f, 0.25f},
               {b.belt, hw - 0.2f, hl - 0.5f, -hl + 0.2f, 0.25f}},
              {b.lowerTone, cWhite}, cUnder, cWhite);
    // The raised piece on the nose. Its rear end is fixed at 0.7 and 0.8 while its front follows
    // the length, so an open body must be longer than 2.8 or the upper ring turns inside out.
    m.AddLoft({{b.belt, 0.45f, hl - 0.5f, 0.7f, 0.1f}, {b.belt + 0.12f, 0.4f, hl - 0.6f, 0.8f, 0.1f}},
              {cWhite}, cWhite, cWhite);
}

void AddSeatsAndCage(PartMeshBuilder& m, const CarBody& b) {
    const float hw = b.width * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.42f;
        m.AddBox({x, b.belt - 0.15f, -0.3f}, {0.5f, 0.14f, 0.55f}, cSeat);
        m.AddBox({x, b.belt + 0.2f, -0.58f}, {0.5f, 0.65f, 0.12f}, cSeat);
        // Cage hoops and rails.
        m.AddBox({side * (hw - 0.25f), (b.belt + b.roof) * 0.5f, -0.75f}, {0.07f, b.roof - b.belt, 0.07f},
                 cBumper);
        m.AddBox({side * (hw - 0.25f), (b.belt + b.roof) * 0.5f, 0.35f}, {0.07f, b.roof - b.belt, 0.07f},
                 cBumper);
        // The hoops stand 1.10 apart and are 0.07 thick, so a rail of 1.17 ends flush with their
        // outer faces.
        m.AddBox({side * (hw - 0.25f), b.roof, -0.2f}, {0.07f, 0.07f, 1.17f}, cBumper);
        m.AddBox({side * (hw - 0.2f), b.belt + 0.05f, -0.2f}, {0.06f, 0.06f, 1.2f}, cBumper);
    }
    m.AddBox({0.0f, b.roof, -0.75f}, {b.width - 0.5f, 0.07f, 0.07f}, cBumper);
    m.AddBox({0.0f, b.roof, 0.35f}, {b.width - 0.5f, 0.07f, 0.07f}, cBumper);
    m.AddBox({0.0f, b.belt + 0.45f, -1.3f}, {0.5f, 0.4f, 0.35f}, cBumper);
    m.AddBox({-0.42f, b.belt + 0.22f, 0.3f}, {0.36f, 0.04f, 0.36f}, cRubber);
    m.AddBox({-0.42f, b.belt + 0.1f, 0.42f}, {0.05f, 0.25f, 0.05f}, cBumper);
}

std::shared_ptr<eng::Mesh> PaintMesh(const CarBody& b, const std::string& key) {
    PartMeshBuilder m;
    if (b.open) {
        AddOpenBody(m, b);
    } else {
        AddClosedBody(m, b);
    }
    return m.Build(key + " Paint");
}

std::shared_ptr<eng::Mesh> TrimMesh(const CarBody& b, const std::string& key) {
    PartMeshBuilder m;
    const float hw = b.width * 0.5f;
    const float hl = b.length * 0.5f;
    // Open bodies return from this branch, so the arches, plates, mirrors, seams and shape extras
    // further down go to closed bodies.
    if (b.open) {
        AddSeatsAndCage(m, b);
        m.AddBox({0.0f, b.sill + 0.12f, hl - 0.05f}, {b.width - 0.5f, 0.14f, 0.12f}, cBumper);
        m.AddBox({0.0f, b.sill + 0.12f, -hl + 0.15f}, {b.width - 0.5f, 0.14f, 0.12f}, cBumper);
        for (float side : {-1.0f, 1.0f}) {
            m.AddBox({side * 0.35f, b.belt + 0.0f, hl - 0.48f}, {0.26f, 0.14f, 0.06f}, cHeadlight);
            m.AddBox({side * 0.5f, b.belt - 0.1f, -hl + 0.2f}, {0.2f, 0.1f, 0.05f}, cTaillight);
        }
        return m.Build(key + " Trim");
    }
    AddArches(m, b);
    // Measured from the belt, so the lamps keep their place below the hood edge whatever the body
    // height: 0.73 on the hatchback.
    const float lightY = b.belt - 0.17f;
    m.AddBox({0.0f, b.sill + 0.1f, hl - 0.02f}, {b.width - 0.12f, 0.2f, 0.14f}, cBumper);
    m.AddBox({0.0f, b.sill + 0.1f, -hl + 0.04f}, {b.width - 0.12f, 0.2f, 0.14f}, cBumper);
    m.AddBox({0.0f, lightY - 0.02f, hl - 0.025f}, {b.width - 1.05f, 0.13f, 0.06f}, cBumper);
    // The front plate stands 15 mm ahead of the bumper's face. The rear one sits just above its
    // bumper, against the body.
    m.AddBox({0.0f, b.sill + 0.1f, hl + 0.055f}, {0.44f, 0.11f, 0.02f}, cPlate);
    m.AddBox({0.0f, b.sill + 0.26f, -hl + 0.005f}, {0.44f, 0.11f, 0.03f}, cPlate);
    for (float side : {-1.0f, 1.0f}) {
        m.AddBox({side * (hw - 0.3f), lightY, hl - 0.045f}, {0.34f, 0.13f, 0.08f}, cHeadlight);
        m.AddBox({side * (hw - 0.12f), lightY - 0.1f, hl - 0.09f}, {0.1f, 0.06f, 0.08f}, cIndicator);
        m.AddBox({side * (hw - 0.24f), lightY + 0.03f, -hl + 0.03f}, {0.34f, 0.12f, 0.06f}, cTaillight);
        // The mirror begins at the body's side and reaches 0.12 outward, near the foot of the
        // windscreen.
        m.AddBox({side * (hw + 0.06f), b.belt + 0.07f, b.hoodFront - 0.12f}, {0.12f, 0.1f, 0.17f}, cRubber);
    }
    // Seams and handle of the passenger door.
    const float seamTop = b.belt - 0.02f;
    // Top and bottom equal those in DoorMesh, so the drawn door on the right matches the real one
    // on the left.
    const float seamBottom = b.sill + 0.12f;
    // Thin strips on the right side alone: the left door is a separate mesh that brings its own
    // edges.
    for (float z : {b.doorFront, b.doorBack}) {
        m.AddBox({hw + 0.004f, (seamTop + seamBottom) * 0.5f, z}, {0.01f, seamTop - seamBottom, 0.012f},
                 cRubber);
    }
    m.AddBox({hw + 0.01f, b.belt - 0.12f, b.doorBack + 0.14f}, {0.02f, 0.035f, 0.14f}, cChrome);
    if (b.shape == CarShape::Police) {
        const float z = (b.screenTop + b.roofBack) * 0.5f;
        m.AddBox({0.0f, b.roof + 0.04f, z}, {1.2f, 0.06f, 0.3f}, cRubber);
        m.AddBox({-0.32f, b.roof + 0.11f, z}, {0.52f, 0.1f, 0.26f}, {0.95f, 0.08f, 0.06f, 1.0f});
        m.AddBox({0.32f, b.roof + 0.11f, z}, {0.52f, 0.1f, 0.26f}, {0.1f, 0.25f, 1.0f, 1.0f});
        m.AddBox({0.0f, b.sill + 0.1f, hl + 0.1f}, {0.9f, 0.3f, 0.06f}, cRubber);
    }
    if (b.shape == CarShape::Taxi) {
        const float z = (b.screenTop + b.roofBack) * 0.5f;
        m.AddBox({0.0f, b.roof + 0.1f, z}, {0.62f, 0.18f, 0.24f}, {1.0f, 0.93f, 0.6f, 1.0f});
        // Narrower than the sign but 0.02 deeper, so it shows as a dark stripe 1 cm proud of the
        // front and back faces.
        m.AddBox({0.0f, b.roof + 0.1f, z}, {0.5f, 0.06f, 0.26f}, cRubber);
        for (float side : {-1.0f, 1.0f}) {
            // Six dark checks, 0.15 long and 0.3 apart from centre to centre, so the gaps are as
            // long as the checks.
            for (int i = 0; i < 6; ++i) {
                const float zc = b.doorFront - 0.15f - 0.3f * static_cast<float>(i);
                m.AddBox({side * (hw + 0.003f), b.sill + 0.32f, zc}, {0.01f, 0.08f, 0.15f}, cRubber);
            }
        }
    }
    if (b.shape == CarShape::Sports) {
        m.AddBox({0.0f, b.belt + 0.16f, -hl + 0.22f}, {b.width - 0.3f, 0.04f, 0.28f}, cRubber);
        for (float side : {-1.0f, 1.0f}) {
            // The struts reach 1 cm into the wing above them, so no slit shows.
            m.AddBox({side * 0.6f, b.belt + 0.08f, -hl + 0.25f}, {0.06f, 0.14f, 0.12f}, cRubber);
        }
    }
    if (b.shape == CarShape::Van) {
        m.AddBox({0.0f, b.roof + 0.05f, -0.6f}, {1.4f, 0.05f, 2.6f}, cBumper);
    }
    return m.Build(key + " Trim");
}

// The origin is the door's front edge on the body side, so turning the part about the vertical
// swings it like a hinge. The door runs back to -len, 1.15 on the hatchback; x grows towards the
// cabin, and heights are still measured from the ground.
std::shared_ptr<eng::Mesh> DoorMesh(const CarBody& b, const std::string& key) {
    PartMeshBuilder m;
    const float len = b.doorFront - b.doorBack;
    if (b.open) {
        m.AddBox({0.0f, b.belt - 0.05f, -len * 0.5f}, {0.07f, 0.07f, len}, cWhite);
        m.AddBox({0.0f, b.belt - 0.22f, -len + 0.04f}, {0.07f, 0.34f, 0.07f}, cWhite);
        m.AddBox({0.02f, b.belt - 0.05f, b.HandleBack()}, {0.06f, 0.09f, 0.09f}, cRubber);
        return m.Build(key + " Door");
    }
    const float bottom = b.sill + 0.12f;
    const float mid = b.sill + 0.35f;
    const float top = b.belt - 0.02f;
    // The panels are 0.02 shorter than the opening, leaving a 1 cm gap at the front and rear
    // edges.
    m.AddBox({-0.01f, (bottom + mid) * 0.5f, -len * 0.5f}, {0.03f, mid - bottom, len - 0.02f}, b.lowerTone);
    m.AddBox({-0.01f, (mid + top) * 0.5f, -len * 0.5f}, {0.03f, top - mid, len - 0.02f}, cWhite);
    m.AddBox({-0.03f, b.HandleHeight(), b.HandleBack()}, {0.02f, 0.035f, 0.14f}, cChrome);
    // On a panel cabin the side windows already belong to the body, so the door ends below the
    // belt.
    if (!b.panelCabin) {
        // The door's window, leaning in with the cabin side.
        const float yt = b.roof - 0.08f;
        // How far up the cabin's slope the window's top lies: on the hatchback (1.39 - 0.9) /
        // (1.42 - 0.9), about 0.94. The pane leans in by that share of 0.1 and sits 8 mm outside
        // the cabin glass.
        const float t = (yt - b.belt) / (b.roof - 0.05f - b.belt);
        const float xb = 0.1f - 0.008f;
        const float xt = 0.1f + 0.1f * t - 0.008f;
        // The front edge keeps 0.12 behind the windscreen line but may not pass the hinge. The SUV
        // gives 0.95 - 0.8 - 0.12 = 0.03, which is cut to 0.
        const float frontBottom = std::min(0.0f, b.hoodFront - b.doorFront - 0.12f);
        const float frontTop =
            std::min(0.0f, b.hoodFront + (b.screenTop - b.hoodFront) * t - b.doorFront - 0.12f);
        m.AddPolygon({{xb, b.belt, frontBottom},
                      {xb, b.belt, -len + 0.06f},
                      {xt, yt, -len + 0.06f},
                      {xt, yt, frontTop}},
                     Vector3::Left(), cGlass);
    }
    return m.Build(key + " Door");
}

std::shared_ptr<eng::Mesh> InteriorMesh(const CarBody& b, const std::string& key) {
    PartMeshBuilder m;
    // The boxes below are written in body coordinates and shifted so that the interior's own
    // anchor becomes the origin. The finished part must be placed at that same height and z to
    // line up, and a box added before this call would miss the shift.
    m.SetPlacement(eng::Quaternion::Identity(), {0.0f, -b.InteriorHeight(), -b.InteriorZ()});
    const float seatY = b.sill + 0.18f;
    for (float side : {-1.0f, 1.0f}) {
        // Seats follow the door's rear edge, so they stay beside the door in each shape.
        m.AddBox({side * 0.4f, seatY, b.doorBack + 0.35f}, {0.5f, 0.12f, 0.5f}, cSeat);
        m.AddBox({side * 0.4f, seatY + 0.35f, b.doorBack + 0.05f}, {0.5f, 0.6f, 0.12f}, cSeat);
    }
    m.AddBox({0.0f, b.belt - 0.08f, b.hoodFront - 0.1f}, {b.width - 0.3f, 0.2f, 0.35f}, cDash);
    m.AddBox({-0.4f, b.belt - 0.02f, b.hoodFront - 0.3f}, {0.36f, 0.36f, 0.04f}, cRubber);
    return m.Build(key + " Interior");
}

// Centred on the origin with the axle along x, so the wheel can spin about x. Tyre, rim, spokes
// and hub are each 0.02 wider than the one before, which lets them show on both faces; one mesh
// serves the left and right side.
std::shared_ptr<eng::Mesh> WheelMesh(const CarBody& b, const std::string& key) {
    PartMeshBuilder m;
    const float r = b.wheelRadius;
    const float w = b.wheelWidth;
    m.AddCylinderX({}, r, w, 16, cRubber, cRubber);
    m.AddCylinderX({}, r * 0.62f, w + 0.02f, 12, cChrome, cChrome);
    // Three bars through the centre, turned by 0, 60 and 120 degrees, look like six spokes. They
    // reach 0.55 of the radius and stay within the rim at 0.62.
    for (int i = 0; i < 3; ++i) {
        m.SetPlacement(eng::Quaternion::Euler(60.0f * static_cast<float>(i), 0.0f, 0.0f), Vector3::Zero());
        m.AddBox({}, {w + 0.04f, r * 1.1f, r * 0.14f}, cBumper);
    }
    // A placement applies to later parts too, so the last spoke's turn is cleared before the hub
    // is added.
    m.ResetPlacement();
    m.AddCylinderX({}, r * 0.18f, w + 0.06f, 8, cChrome, cChrome);
    return m.Build(key + " Wheel");
}

} // namespace

// The reference stays valid until the program ends, since a filled slot is not replaced. The table
// has eight slots for the eight shapes handled in Proportions; another shape needs a larger table.
const CarBody& CarBody::Of(CarShape shape) {
    static std::array<std::unique_ptr<CarBody>, 8> bodies;
    auto& slot = bodies[static_cast<size_t>(shape)];
    if (!slot) {
        // The measurements must be in place first, because the five mesh functions read them from
        // this object.
        auto body = std::make_unique<CarBody>(Proportions(shape));
        // The shape's number keeps mesh names apart: value 3 gives "Car3 Door", for example.
        const std::string key = "Car" + std::to_string(static_cast<int>(shape));
        body->paint = PaintMesh(*body, key);
        body->trim = TrimMesh(*body, key);
        body->door = DoorMesh(*body, key);
        body->interior = InteriorMesh(*body, key);
        body->wheel = WheelMesh(*body, key);
        // Stored after the five meshes are done, so if building one throws, the slot stays empty
        // and the next request starts afresh.
        slot = std::move(body);
    }
    return *slot;
}

} // namespace world
