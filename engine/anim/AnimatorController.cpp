// Name resolution of controllers and the player character's controller, built in code.
#include "engine/anim/AnimatorController.h"

#include "engine/anim/HumanoidClips.h"

#include <initializer_list>
#include <stdexcept>

namespace eng {

// Scans in declaration order, so the first of two parameters with the same name is the one found.
// An unknown name gives -1, which Resolve turns into an exception.
int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A layer out of range gives the same -1 as an unknown state name. The range test comes before the
// cast because a negative layer would become a huge size_t index.
int AnimatorController::StateIndex(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        return -1;
    }
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Turns parameter names into indexes into `parameters`, so it has to run after parameters and
// layers are filled in, and again if parameters are reordered. It throws std::invalid_argument at
// the first bad entry, leaving the entries before it already resolved.
void AnimatorController::Resolve() {
    const auto lookUp = [this](std::string_view name) {
        // An empty name means the slot is unused and is no error: Locomotion names no blendY, so
        // its blendYIndex becomes -1.
        if (name.empty()) {
            return -1;
        }
        const int index = ParameterIndex(name);
        if (index < 0) {
            throw std::invalid_argument("animator parameter not declared: " + std::string(name));
        }
        return index;
    };
    for (Layer& layer : layers) {
        const int stateCount = static_cast<int>(layer.states.size());
        for (State& state : layer.states) {
            // Animator keeps motion weights in a fixed array of cMaxMotions floats, so a larger
            // state would not fit.
            if (state.motions.size() > static_cast<size_t>(cMaxMotions)) {
                throw std::invalid_argument("too many motions in state " + state.name);
            }
            state.blendXIndex = lookUp(state.blendX);
            state.blendYIndex = lookUp(state.blendY);
            state.speedIndex = lookUp(state.speedParameter);
        }
        for (Transition& transition : layer.transitions) {
            // A source may be cAnyState, but the target has to be a real state of this same layer.
            if (transition.to < 0 || transition.to >= stateCount || transition.from < cAnyState ||
                transition.from >= stateCount) {
                throw std::invalid_argument("transition out of range in layer " + layer.name);
            }
            for (Condition& condition : transition.conditions) {
                condition.parameterIndex = lookUp(condition.parameter);
            }
        }
    }
}

namespace {

using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

// These values serve as state indexes in the base layer's transitions, so their order must match
// the push_back order in BaseLayer: Aim is 4 and is pushed fifth. Resolve checks the range alone
// and would accept swapped states.
enum BaseState { Locomotion, Crouch, Jump, Fall, Aim, EnterCar, SitInCar, ExitCar };

constexpr float cStanceFade = 0.2f;

// Stores the clip's address, so the clip must outlive the controller.
AnimatorController::State Single(std::string name, const AnimationClip& clip,
                                 std::string speedParameter = {}) {
    AnimatorController::State state;
    state.name = std::move(name);
    state.motions.push_back({&clip, {}});
    state.speedParameter = std::move(speedParameter);
    return state;
}

AnimatorController::State Blend(std::string name, std::vector<AnimatorController::Motion> motions,
                                std::string blendX, std::string blendY = {}) {
    AnimatorController::State state;
    state.name = std::move(name);
    state.motions = std::move(motions);
    state.blendX = std::move(blendX);
    state.blendY = std::move(blendY);
    return state;
}

// Expands one rule into a transition per source, each with its own copy of the conditions. Call
// order matters, since it sets the priority among transitions leaving the same state.
void From(AnimatorController::Layer& layer, std::initializer_list<int> sources, int to,
          std::vector<AnimatorController::Condition> conditions, float duration, float exitTime = -1.0f) {
    for (int from : sources) {
        layer.transitions.push_back({from, to, conditions, duration, exitTime});
    }
}

AnimatorController::Layer BaseLayer() {
    AnimatorController::Layer base;
    base.name = "Base";
    base.ikPass = true;
    // Speed 0 stands, 0.5 walks and 1 runs; the cycles share one phase, so in-between speeds blend smoothly.
    base.states.push_back(Blend("Locomotion",
                                {{&HumanoidClips::Idle(), {0.0f, 0.0f}},
                                 {&HumanoidClips::Walk(), {0.5f, 0.0f}},
                                 {&HumanoidClips::Run(), {1.0f, 0.0f}}},
                                "Speed"));
    base.states.push_back(
        Blend("Crouch",
              {{&HumanoidClips::CrouchIdle(), {0.0f, 0.0f}}, {&HumanoidClips::CrouchWalk(), {0.5f, 0.0f}}},
              "Speed"));
    base.states.push_back(Single("Jump", HumanoidClips::Jump()));
    base.states.push_back(Single("Fall", HumanoidClips::Fall()));
    // A two-dimensional blend: Turnx picks the sideways clip, GoForward the forward or backward
    // one, and the idle sits at the origin.
    base.states.push_back(Blend("Aim",
                                {{&HumanoidClips::AimIdle(), {0.0f, 0.0f}},
                                 {&HumanoidClips::AimWalkForward(), {0.0f, 1.0f}},
                                 {&HumanoidClips::AimWalkBack(), {0.0f, -1.0f}},
                                 {&HumanoidClips::AimStrafeLeft(), {-1.0f, 0.0f}},
                                 {&HumanoidClips::AimStrafeRight(), {1.0f, 0.0f}}},
                                "Turnx", "GoForward"));
    base.states.push_back(Single("EnterCar", HumanoidClips::EnterCar(), "CarEnterMultiplier"));
    base.states.push_back(Single("SitInCar", HumanoidClips::SitInCar()));
    base.states.push_back(Single("ExitCar", HumanoidClips::ExitCar(), "CarExitMultiplier"));

    // Earlier transitions win: boarding, then leaving the ground, then stances.
    From(base, {Locomotion, Crouch, Aim, Jump, Fall}, EnterCar, {{"EnterCar", Mode::If}}, 0.25f);
    // Jump is left out so that leaving the ground does not cut the jump short.
    From(base, {Locomotion, Crouch, Aim}, Fall, {{"OnGround", Mode::IfNot}}, cStanceFade);
    From(base, {Locomotion}, Jump, {{"Jump", Mode::If}}, 0.1f);
    // Listed before the Crouch rule, so with both flags set Locomotion goes to Aim.
    From(base, {Locomotion, Crouch}, Aim, {{"Aiming", Mode::If}}, cStanceFade);
    From(base, {Locomotion}, Crouch, {{"Crouch", Mode::If}}, cStanceFade);
    From(base, {Crouch}, Locomotion, {{"Crouch", Mode::IfNot}}, cStanceFade);
    From(base, {Aim}, Locomotion, {{"Aiming", Mode::IfNot}}, cStanceFade);
    // OnGround may still be true at take-off, so landing counts from 0.9 of the clip. A character
    // still airborne at 1.0 goes on to Fall by the next rule.
    From(base, {Jump}, Locomotion, {{"OnGround", Mode::If}}, 0.15f, 0.9f);
    From(base, {Jump}, Fall, {}, cStanceFade, 1.0f);
    From(base, {Fall}, Locomotion, {{"OnGround", Mode::If}}, 0.15f);
    From(base, {EnterCar}, SitInCar, {}, cStanceFade, 1.0f);
    From(base, {EnterCar, SitInCar}, Locomotion, {{"EnterCar", Mode::IfNot}}, cStanceFade);
    // The leaving sequence raises "ExitCar" once the player is free; by then the step out is mostly done.
    From(base, {ExitCar}, Locomotion, {{"ExitCar", Mode::If}}, 0.3f, 0.75f);
    // Fallback for a flag that is not raised. With ExitCar set at 0.5 the state leaves at 0.75;
    // without it, at 1.0.
    From(base, {ExitCar}, Locomotion, {}, 0.3f, 1.0f);
    return base;
}

AnimatorController::Layer ReloadLayer() {
    AnimatorController::Layer reload;
    reload.name = "Reload";
    // At weight 0 the layer adds nothing to the pose. Setting Reloading switches its state but not
    // its weight, which is raised separately with SetLayerWeight.
    reload.defaultWeight = 0.0f;
    reload.mask = HumanoidClips::ArmBones();
    // A state without motions, where the layer rests between reloads. It is index 0 and Reload
    // index 1, as the literal numbers in the transitions below expect.
    AnimatorController::State empty;
    empty.name = "Empty";
    reload.states.push_back(empty);
    reload.states.push_back(Single("Reload", HumanoidClips::Reload()));
    From(reload, {0}, 1, {{"Reloading", Mode::If}}, 0.15f);
    From(reload, {1}, 0, {{"Reloading", Mode::IfNot}}, 0.2f);
    return reload;
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Humanoid() {
    // Built on the first call and then shared by every caller, hence const. Values that change per
    // character, such as parameters and layer times, live in each Animator.
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto controller = std::make_shared<AnimatorController>();
        // Defaults are floats for every type, so a Bool that starts true is written 1.0.
        controller->parameters = {
            {"Speed", Type::Float, 0.0f},
            {"GoForward", Type::Float, 0.0f},
            {"Turnx", Type::Float, 0.0f},
            {"CarEnterMultiplier", Type::Float, 1.0f},
            {"CarExitMultiplier", Type::Float, 1.0f},
            // Standing on the ground until the character controller says otherwise.
            {"OnGround", Type::Bool, 1.0f},
            {"Crouch", Type::Bool, 0.0f},
            {"Aiming", Type::Bool, 0.0f},
            {"Reloading", Type::Bool, 0.0f},
            {"EnterCar", Type::Bool, 0.0f},
            {"ExitCar", Type::Bool, 0.0f},
            {"Jump", Type::Trigger, 0.0f},
        };
        controller->layers = {BaseLayer(), ReloadLayer()};
        // Runs while the controller is still mutable, before it is handed out as const.
        controller->Resolve();
        return std::shared_ptr<const AnimatorController>(std::move(controller));
    }();
    return shared;
}

} // namespace eng
