/*
 * Turns a number or a mission's car into a complete description for the car builder. Each preset
 * starts from Make, which fills in name, tag, shape and paint and leaves the class defaults for
 * the rest, then overrides mass, enter reach or collider size where that car differs. Numbered
 * presets look up shape and paint in fixed tables or a switch, so the same number gives the same
 * car.
 */
#include "world/models/CarStyle.h"

#include <array>

namespace world {

namespace {

CarStyle Make(std::string name, std::string tag, CarShape shape, const eng::Color& paint) {
    CarStyle style;
    style.name = std::move(name);
    style.tag = std::move(tag);
    style.shape = shape;
    style.paint = paint;
    return style;
}

} // namespace

CarStyle CarStyle::Traffic(int number) {
    struct Entry {
        CarShape shape;
        eng::Color paint;
    };
    static const std::array<Entry, cTrafficCount> entries{{
        {CarShape::Hatchback, {0.78f, 0.13f, 0.10f, 1.0f}},
        {CarShape::Sedan, {0.16f, 0.32f, 0.68f, 1.0f}},
        {CarShape::Suv, {0.22f, 0.38f, 0.26f, 1.0f}},
        {CarShape::Van, {0.92f, 0.92f, 0.90f, 1.0f}},
        {CarShape::Police, {0.96f, 0.96f, 0.97f, 1.0f}},
        {CarShape::Taxi, {0.96f, 0.76f, 0.10f, 1.0f}},
        {CarShape::Sedan, {0.55f, 0.56f, 0.60f, 1.0f}},
    }};
    // Wraps the 1-based number into the table: 1 gives entry 0, 8 gives entry 0 again, and 0 gives
    // the last entry. The added 448 is a multiple of 7 that keeps the remainder from going
    // negative for numbers down to -447.
    const Entry& e = entries[static_cast<size_t>((number - 1 + cTrafficCount * 64) % cTrafficCount)];
    CarStyle style = Make("Car", "AICars", e.shape, e.paint);
    // A car driving past the pavement does not flash the enter button at every walker it passes.
    style.enterReach = 1.2f;
    if (e.shape == CarShape::Police) {
        // This does not change the space the box fills, since the builder scales it back to the
        // body; 6.3 on a body 4.5 m long gets a scale of about 0.71.
        style.colliderSize = eng::Vector3{2.4f, 1.6f, 6.3f};
    }
    return style;
}

// Any number other than 1 or 2 gives the dark SUV.
CarStyle CarStyle::Garage(int number) {
    switch (number) {
    case 1: {
        CarStyle style = Make("Cars", "Untagged", CarShape::Sports, {0.85f, 0.05f, 0.08f, 1.0f});
        style.colliderSize = eng::Vector3{0.022f, 0.045f, 0.01f};
        // The quarter turn swaps height and length, so the second size component runs along the
        // car and the third runs upwards.
        style.colliderEuler = {90.0f, 0.0f, 0.0f};
        return style;
    }
    case 2:
        return Make("Cars", "Untagged", CarShape::Sports, {0.98f, 0.80f, 0.05f, 1.0f});
    default:
        return Make("Cars", "Untagged", CarShape::Suv, {0.08f, 0.08f, 0.09f, 1.0f});
    }
}

CarStyle CarStyle::Parked(int variant) {
    static const std::array<CarShape, 5> shapes{CarShape::Sedan, CarShape::Hatchback, CarShape::Suv,
                                                CarShape::Sports, CarShape::Van};
    static const std::array<eng::Color, 6> paints{{{0.10f, 0.45f, 0.55f, 1.0f},
                                                   {0.60f, 0.08f, 0.12f, 1.0f},
                                                   {0.85f, 0.85f, 0.82f, 1.0f},
                                                   {0.20f, 0.20f, 0.24f, 1.0f},
                                                   {0.30f, 0.55f, 0.20f, 1.0f},
                                                   {0.75f, 0.40f, 0.10f, 1.0f}}};
    // Shape and paint wrap separately. Variant 7, or -7, takes shape 2 (SUV) and paint 1 (dark
    // red); as 5 and 6 share no factor, 30 variants pass before a pair repeats.
    const auto v = static_cast<size_t>(variant < 0 ? -variant : variant);
    return Make("Cars", "Untagged", shapes[v % shapes.size()], paints[v % paints.size()]);
}

CarStyle CarStyle::Mission1Car() {
    return Make("Mission1Car", "MissionCar", CarShape::Sedan, {0.35f, 0.12f, 0.45f, 1.0f});
}

CarStyle CarStyle::Buggy() {
    CarStyle style = Make("Buggy", "MissionCar", CarShape::Buggy, {0.95f, 0.50f, 0.08f, 1.0f});
    style.mass = 900.0f;
    style.colliderSize = eng::Vector3{2.2f, 1.4f, 4.2f};
    return style;
}

} // namespace world
