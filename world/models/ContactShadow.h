// The soft dark patch on the ground under a person or a car, drawn at every quality level.
#pragma once

namespace eng {
class GameObject;
} // namespace eng

namespace world {

/// Gives people and cars a contact shadow that does not depend on the shadow maps (which the lowest
/// quality level has none of and the others blur away under small objects): a flat, unlit, see-through
/// patch that darkens the ground under them most at the centre and fades out towards its edge.
class ContactShadow {
public:
    /// Adds the patch as a child "ContactShadow" of `owner`, whose origin is on the ground, `width` by
    /// `length` metres on the ground (x by z of the owner).
    static eng::GameObject* Add(eng::GameObject& owner, float width, float length);

    /// How dark the patch is at its centre (0 clear, 1 black).
    static constexpr float cCentreDarkness = 0.55f;
    /// Height of the patch over its owner's origin, just clear of the ground.
    static constexpr float cLift = 0.04f;
};

} // namespace world
