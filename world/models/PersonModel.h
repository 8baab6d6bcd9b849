// Gives the humanoid rig a body of coloured boxes, and builds pedestrian templates around it.
#pragma once

#include "world/models/PersonLook.h"

namespace eng {
class GameObject;
class HumanoidRig;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Person builder. Every limb is a child "<Bone>Box" of its bone holding one shared unit box mesh,
/// scaled to the limb, so all people draw together; materials are shared per colour.
class PersonModel {
public:
    /// Builds the rig's bones under `root` (its origin between the feet) and dresses them in `look`:
    /// limbs, hair and a strip for the eyes. Everything takes the root's layer.
    static eng::HumanoidRig* Dress(eng::GameObject& root, const PersonLook& look);
    /// A pedestrian template: root "Pedestrian" (tag "Pedestrian", layer of pedestrians) with a rigid body
    /// whose rotation is frozen and a box collider around the figure; the dressed figure "Model" is its
    /// first child.
    static eng::GameObject* BuildPedestrian(eng::Scene& scene, int variant, eng::Transform* parent = nullptr);
    /// The grip points the weapons are held by: "OriginalGP" at the right shoulder and "ReloadGP" in the
    /// right hand, each scaled by 0.1 so that hold poses are written in tenths of their units, and
    /// "ReloadClip", an inactive spare magazine in the left hand.
    static void AddGripPoints(eng::HumanoidRig& rig);
};

} // namespace world
