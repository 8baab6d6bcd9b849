// Name resolution of controllers and the player character's controller, built in code.
#include "engine/anim/AnimatorController.h"

#include "engine/anim/HumanoidClips.h"

#include <initializer_list>
#include <stdexcept>

namespace eng {

int AnimatorController::ParameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::StateIndex(int layer, const std::string& name) const {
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

void AnimatorController::Resolve() {
    const auto lookUp = [this](const std::string& name) {
        if (name.empty()) {
            return -1;
        }
        const int index = ParameterIndex(name);
        if (index < 0) {
            throw std::invalid_argument("animator parameter not declared: " + name);
        }
        return index;
    };
    for (Layer& layer : layers) {
        const int stateCount = static_cast<int>(layer.states.size());
        for (State& state : layer.states) {
            if (state.motions.size() > static_cast<size_t>(cMaxMotions)) {
                throw std::invalid_argument("too many motions in state " + state.name);
            }
            state.blendXIndex = lookUp(state.blendX);
            state.blendYIndex = lookUp(state.blendY);
            state.speedIndex = lookUp(state.speedParameter);
        }
        for (Transition& transition : layer.transitions) {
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

enum BaseState { Idle, Walk, Run, Crouch, Jump, Fall, Aim, EnterCar, SitInCar, ExitCar };

// Speed bands of the locomotion states; the gap at exactly 0.75 keeps a walk from flickering into a run.
constexpr float cWalkFrom = 0.1f;
constexpr float cRunFrom = 0.75f;
constexpr float cLocomotionFade = 0.25f;

AnimatorController::State Single(std::string name, const AnimationClip& clip, float speed = 1.0f,
                                 std::string speedParameter = {}) {
    AnimatorController::State state;
    state.name = std::move(name);
    state.motions.push_back({&clip, {}});
    state.speed = speed;
    state.speedParameter = std::move(speedParameter);
    return state;
}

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
    base.states.push_back(Single("Idle", HumanoidClips::Idle()));
    // Walk plays at its authored pace at Speed 0.5, the run at Speed 1.
    base.states.push_back(Single("Walk", HumanoidClips::Walk(), 2.0f, "Speed"));
    base.states.push_back(Single("Run", HumanoidClips::Run(), 1.0f, "Speed"));
    AnimatorController::State crouch;
    crouch.name = "Crouch";
    crouch.motions = {{&HumanoidClips::CrouchIdle(), {0.0f, 0.0f}},
                      {&HumanoidClips::CrouchWalk(), {0.5f, 0.0f}}};
    crouch.blendX = "Speed";
    base.states.push_back(crouch);
    base.states.push_back(Single("Jump", HumanoidClips::Jump()));
    base.states.push_back(Single("Fall", HumanoidClips::Fall()));
    AnimatorController::State aim;
    aim.name = "Aim";
    aim.motions = {{&HumanoidClips::AimIdle(), {0.0f, 0.0f}},
                   {&HumanoidClips::AimWalkForward(), {0.0f, 1.0f}},
                   {&HumanoidClips::AimWalkBack(), {0.0f, -1.0f}},
                   {&HumanoidClips::AimStrafeLeft(), {-1.0f, 0.0f}},
                   {&HumanoidClips::AimStrafeRight(), {1.0f, 0.0f}}};
    aim.blendX = "Turnx";
    aim.blendY = "GoForward";
    base.states.push_back(aim);
    base.states.push_back(Single("EnterCar", HumanoidClips::EnterCar(), 1.0f, "CarEnterMultiplier"));
    base.states.push_back(Single("SitInCar", HumanoidClips::SitInCar()));
    base.states.push_back(Single("ExitCar", HumanoidClips::ExitCar(), 1.0f, "CarExitMultiplier"));

    // Earlier transitions win: boarding, then leaving the ground, then stances, then speed bands.
    From(base, {Idle, Walk, Run, Crouch, Aim, Fall}, EnterCar, {{"EnterCar", Mode::If}}, 0.25f);
    From(base, {Idle, Walk, Run, Crouch, Aim}, Fall, {{"OnGround", Mode::IfNot}}, 0.2f);
    From(base, {Idle, Walk, Run}, Jump, {{"Jump", Mode::If}}, 0.1f);
    From(base, {Idle, Walk, Run, Crouch}, Aim, {{"Aiming", Mode::If}}, 0.2f);
    From(base, {Idle, Walk, Run}, Crouch, {{"Crouch", Mode::If}}, 0.2f);
    From(base, {Idle, Walk}, Run, {{"Speed", Mode::Greater, cRunFrom}}, cLocomotionFade);
    From(base, {Idle}, Walk, {{"Speed", Mode::Greater, cWalkFrom}}, cLocomotionFade);
    From(base, {Walk, Run}, Idle, {{"Speed", Mode::Less, cWalkFrom}}, cLocomotionFade);
    From(base, {Run}, Walk, {{"Speed", Mode::Less, cRunFrom}}, cLocomotionFade);
    From(base, {Crouch}, Idle, {{"Crouch", Mode::IfNot}}, 0.2f);
    From(base, {Aim}, Idle, {{"Aiming", Mode::IfNot}}, 0.2f);
    From(base, {Jump}, Idle, {{"OnGround", Mode::If}}, 0.15f, 0.9f);
    From(base, {Jump}, Fall, {}, 0.2f, 1.0f);
    From(base, {Fall}, Idle, {{"OnGround", Mode::If}}, 0.15f);
    From(base, {EnterCar, SitInCar}, Idle, {{"EnterCar", Mode::IfNot}}, 0.2f);
    From(base, {EnterCar}, SitInCar, {}, 0.2f, 1.0f);
    From(base, {ExitCar}, Idle, {}, 0.2f, 1.0f);
    return base;
}

AnimatorController::Layer ReloadLayer() {
    AnimatorController::Layer reload;
    reload.name = "Reload";
    reload.defaultWeight = 0.0f;
    reload.mask = HumanoidClips::ArmBones();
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
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto controller = std::make_shared<AnimatorController>();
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
        controller->Resolve();
        return std::shared_ptr<const AnimatorController>(std::move(controller));
    }();
    return shared;
}

} // namespace eng
