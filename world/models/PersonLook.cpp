/*
 * Turns a variant number into a fixed set of colours and clothing flags, and gives the player one
 * set of its own. The variant is folded into 0 to 11, and that one number then indexes several
 * small palettes, each through its own formula, so that the garments change out of step. Nothing
 * is random or kept between calls, so the same variant gives the same look.
 */
#include "world/models/PersonLook.h"

#include <array>

namespace world {

PersonLook PersonLook::Pedestrian(int variant) {
    static const std::array<eng::Color, 5> skins{{{0.95f, 0.80f, 0.68f, 1.0f},
                                                  {0.86f, 0.66f, 0.52f, 1.0f},
                                                  {0.70f, 0.50f, 0.36f, 1.0f},
                                                  {0.52f, 0.36f, 0.25f, 1.0f},
                                                  {0.36f, 0.24f, 0.17f, 1.0f}}};
    static const std::array<eng::Color, 8> shirts{{{0.85f, 0.2f, 0.2f, 1.0f},
                                                   {0.2f, 0.45f, 0.8f, 1.0f},
                                                   {0.95f, 0.95f, 0.92f, 1.0f},
                                                   {0.25f, 0.6f, 0.3f, 1.0f},
                                                   {0.95f, 0.75f, 0.2f, 1.0f},
                                                   {0.55f, 0.3f, 0.65f, 1.0f},
                                                   {0.9f, 0.5f, 0.6f, 1.0f},
                                                   {0.35f, 0.35f, 0.38f, 1.0f}}};
    static const std::array<eng::Color, 6> trousers{{{0.18f, 0.24f, 0.42f, 1.0f},
                                                     {0.12f, 0.12f, 0.13f, 1.0f},
                                                     {0.55f, 0.48f, 0.36f, 1.0f},
                                                     {0.3f, 0.32f, 0.35f, 1.0f},
                                                     {0.38f, 0.26f, 0.18f, 1.0f},
                                                     {0.25f, 0.35f, 0.25f, 1.0f}}};
    static const std::array<eng::Color, 4> shoes{{{0.1f, 0.08f, 0.07f, 1.0f},
                                                  {0.92f, 0.92f, 0.92f, 1.0f},
                                                  {0.4f, 0.25f, 0.15f, 1.0f},
                                                  {0.2f, 0.2f, 0.25f, 1.0f}}};
    static const std::array<eng::Color, 5> hair{{{0.08f, 0.06f, 0.05f, 1.0f},
                                                 {0.35f, 0.2f, 0.1f, 1.0f},
                                                 {0.8f, 0.65f, 0.35f, 1.0f},
                                                 {0.6f, 0.6f, 0.6f, 1.0f},
                                                 {0.5f, 0.15f, 0.08f, 1.0f}}};
    // The remainder of a negative number is negative in C++, so 12 is added before the second
    // modulo: -1 stays -1, becomes 11 and ends as 11. Without that, the cast to size_t would make
    // a huge index.
    const auto v = static_cast<size_t>((variant % cPedestrianLooks + cPedestrianLooks) % cPedestrianLooks);
    PersonLook look;
    // 3 shares no factor with the five skins, so v = 0 to 4 picks 0, 3, 1, 4, 2 and leaves none
    // out. The multipliers for trousers and hair keep the same rule; keep it when a palette
    // changes size.
    look.skin = skins[(v * 3) % skins.size()];
    look.shirt = shirts[v % shirts.size()];
    look.trousers = trousers[(v * 5 + 1) % trousers.size()];
    // v / 4 shifts the shoes by one after every four looks: v = 3 picks 3, v = 4 picks 1 instead
    // of 0.
    look.shoes = shoes[(v + v / 4) % shoes.size()];
    look.hair = hair[(v * 7 + 2) % hair.size()];
    static const std::array<Hair, 4> styles{{Hair::Short, Hair::Cap, Hair::Long, Hair::Buzz}};
    // Caps fall on v = 0, 4 and 8, where v % 3 below is 0, 1 and 2, so the three capped walkers
    // get three different caps.
    look.hairStyle = styles[(v * 3 + 1) % styles.size()];
    static const std::array<eng::Color, 3> caps{
        {{0.8f, 0.15f, 0.12f, 1.0f}, {0.12f, 0.2f, 0.45f, 1.0f}, {0.9f, 0.9f, 0.88f, 1.0f}}};
    look.cap = caps[v % caps.size()];
    // A third of the walkers wear T-shirts and a third jackets, on a different cycle from the colours.
    look.shortSleeves = v % 3 == 0;
    look.jacket = v % 3 == 2;
    static const std::array<eng::Color, 3> jackets{
        {{0.16f, 0.17f, 0.2f, 1.0f}, {0.42f, 0.3f, 0.2f, 1.0f}, {0.22f, 0.3f, 0.22f, 1.0f}}};
    // Jackets are worn at v = 2, 5, 8 and 11, and v / 3 numbers those 0 to 3, the last wrapping to
    // 0. Plain v % 3 would give them all one colour.
    look.jacketColour = jackets[(v / 3) % jackets.size()];
    return look;
}

// The jacket flag stays false, so the dark top is the shirt colour itself, on torso and arms
// alike.
PersonLook PersonLook::Player() {
    PersonLook look;
    look.skin = {0.84f, 0.64f, 0.5f, 1.0f};
    look.shirt = {0.14f, 0.14f, 0.16f, 1.0f};
    look.trousers = {0.2f, 0.32f, 0.6f, 1.0f};
    look.shoes = {0.95f, 0.95f, 0.95f, 1.0f};
    look.hair = {0.06f, 0.05f, 0.04f, 1.0f};
    look.hairStyle = Hair::Short;
    return look;
}

} // namespace world
