// The description an Animator plays: parameters, layers of states with their motions, and transitions.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Immutable once built; many animators share one controller.
class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    /// A parameter with its value at load.
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0.0f;
    };

    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    /// One test of a parameter; If / IfNot read bools and triggers, the others compare numbers.
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
        /// Filled by Resolve.
        int parameterIndex = -1;
    };

    /// A clip placed in a blend space: at `position.x` on a 1D axis, or at `position` on a 2D plane.
    struct Motion {
        const AnimationClip* clip = nullptr;
        Vector2 position;
    };

    /// A state plays one clip, or blends several by one or two float parameters. A state without motions
    /// leaves the pose of the layers below unchanged.
    struct State {
        std::string name;
        std::vector<Motion> motions;
        std::string blendX;
        std::string blendY;
        float speed = 1.0f;
        /// A float parameter multiplying the speed, or empty.
        std::string speedParameter;
        /// Parameter indices of blendX, blendY and speedParameter, filled by Resolve (-1 for none).
        int blendXIndex = -1;
        int blendYIndex = -1;
        int speedIndex = -1;
    };

    /// From one state (or any state, `from` == cAnyState) to another once every condition holds.
    struct Transition {
        int from = 0;
        int to = 0;
        std::vector<Condition> conditions;
        /// Cross-fade length in seconds.
        float duration = 0.2f;
        /// When set (>= 0), the transition also waits for the source's normalised time to reach it.
        float exitTime = -1.0f;
    };

    /// Blending of a layer over the ones below it.
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultState = 0;
        float defaultWeight = 1.0f;
        /// The bones this layer overrides.
        BoneMask mask = cAllBones;
        /// Whether the animator's object gets OnAnimatorIK for this layer.
        bool ikPass = false;
    };

    /// `from` value of a transition that may leave any state.
    static constexpr int cAnyState = -1;

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    /// Index of a parameter by name, or -1.
    int ParameterIndex(std::string_view name) const;
    /// Index of a state in a layer by name, or -1.
    int StateIndex(int layer, std::string_view name) const;
    /// Looks up every parameter name used by states and conditions; call once after building.
    /// Throws std::invalid_argument naming the first unknown parameter or out-of-range state.
    void Resolve();

    /// The most motions one state may blend.
    static constexpr int cMaxMotions = 8;

    /// The player character's controller. Parameters: floats "Speed" (0 stand, 0.5 walk, 1 run),
    /// "GoForward" and "Turnx" (the aiming walk, each in [-1, 1]), "CarEnterMultiplier" and
    /// "CarExitMultiplier" (playback rates of boarding and leaving, default 1); bools "OnGround" (default
    /// true), "Crouch", "Aiming", "Reloading", "EnterCar", "ExitCar"; trigger "Jump". Layer 0 "Base" holds
    /// Locomotion, Crouch, Jump, Fall, Aim, EnterCar, SitInCar and ExitCar; layer 1 "Reload" moves the arms
    /// while "Reloading" is set, with weight 0 until code raises it.
    static std::shared_ptr<const AnimatorController> Humanoid();
};

} // namespace eng
