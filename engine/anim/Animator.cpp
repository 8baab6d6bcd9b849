// Animator evaluation: advance each layer's states, fire transitions, blend the clips into one pose, write it
// to the rig, then let the object adjust IK goals and solve them.
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {

using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

// Runs a layered state machine and turns its result into bone transforms. Callers set parameters
// by name; Evaluate moves the root by the base layer's velocity, steps each layer's times, fades
// and transitions, and, when posing is wanted, blends the layers into one pose, writes it to the
// rig, calls the IK hooks and solves the goals they set. Parameter values sit in one float array
// that conditions, blend axes and speed multipliers index directly. That order matters: hooks need
// the animated bones in place, and the solver needs the goals from the hooks.
const std::string cNoState;

// Elbows bend down and back, knees forward; both slightly away from the body's middle.
constexpr Vector3 cLeftElbowHint{-0.3f, -1.0f, -0.6f};
constexpr Vector3 cRightElbowHint{0.3f, -1.0f, -0.6f};
constexpr Vector3 cLeftKneeHint{-0.1f, 0.0f, 1.0f};
constexpr Vector3 cRightKneeHint{0.1f, 0.0f, 1.0f};

// How much of the look-at turn the chest and the neck take before the head finishes it.
constexpr float cChestShare = 0.5f;
constexpr float cNeckShare = 0.4f;

} // namespace

// The other methods use mController without a null check, so a controller has to be in place from
// construction on.
Animator::Animator() {
    SetController(AnimatorController::Humanoid());
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    mController = std::move(controller);
    // Extra parameters are numbered after the declared ones, so their slots lose their meaning
    // with a new parameter list. They go before Restart rebuilds the values.
    mExtraParameters.clear();
    Restart();
}

// Rebuilds the values with the declared parameters first and the extras after them, the layout
// that ParameterSlot and Value count on. Names of extras survive, but their values return to the
// default, as do all states, fades and layer weights.
void Animator::Restart() {
    mValues.clear();
    for (const auto& p : mController->parameters) {
        mValues.push_back(p.defaultValue);
    }
    for (const auto& p : mExtraParameters) {
        mValues.push_back(p.defaultValue);
    }
    mLayers.assign(mController->layers.size(), LayerRuntime{});
    for (size_t i = 0; i < mLayers.size(); ++i) {
        mLayers[i].current = mController->layers[i].defaultState;
        // The base layer has full weight whatever its controller entry says, since there is
        // nothing beneath it to blend with.
        mLayers[i].weight = i == 0 ? 1.0f : mController->layers[i].defaultWeight;
    }
}

// Finds the index of a parameter in mValues and creates the parameter if the name is new. With 5
// declared and 2 extra parameters, the second extra is slot 6 and a new name becomes slot 7. The
// type matters only on creation; an existing parameter keeps its own.
int Animator::ParameterSlot(std::string_view name, Type type) {
    const int declared = mController->ParameterIndex(name);
    if (declared >= 0) {
        return declared;
    }
    const int base = static_cast<int>(mController->parameters.size());
    for (size_t i = 0; i < mExtraParameters.size(); ++i) {
        if (mExtraParameters[i].name == name) {
            return base + static_cast<int>(i);
        }
    }
    // Both vectors must grow together, or the slots of later extras would point at the wrong
    // values.
    mExtraParameters.push_back({std::string(name), type, 0.0f});
    mValues.push_back(0.0f);
    return static_cast<int>(mValues.size()) - 1;
}

// Looks up a name in the same order as ParameterSlot but adds nothing, so reading an unknown name
// gives 0.
float Animator::Value(std::string_view name) const {
    const int declared = mController->ParameterIndex(name);
    if (declared >= 0) {
        return mValues[static_cast<size_t>(declared)];
    }
    const size_t base = mController->parameters.size();
    for (size_t i = 0; i < mExtraParameters.size(); ++i) {
        if (mExtraParameters[i].name == name) {
            return mValues[base + i];
        }
    }
    return 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    mValues[static_cast<size_t>(ParameterSlot(name, Type::Float))] = value;
}

float Animator::GetFloat(std::string_view name) const {
    return Value(name);
}

void Animator::SetBool(std::string_view name, bool value) {
    mValues[static_cast<size_t>(ParameterSlot(name, Type::Bool))] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    return Value(name) != 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    mValues[static_cast<size_t>(ParameterSlot(name, Type::Int))] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    // Integers are stored as floats, and rounding also gives a sensible answer for a parameter
    // that was set as a float.
    return Mathf::RoundToInt(Value(name));
}

// The value stays at 1 until a transition that tests it is taken or ResetTrigger clears it, so a
// trigger can wait several frames for its transition.
void Animator::SetTrigger(std::string_view name) {
    mValues[static_cast<size_t>(ParameterSlot(name, Type::Trigger))] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    mValues[static_cast<size_t>(ParameterSlot(name, Type::Trigger))] = 0.0f;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < mController->layers.size(); ++i) {
        if (mController->layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused along with indices out of range, which keeps the base layer at weight 1.
    if (layer > 0 && layer < LayerCount()) {
        mLayers[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
    }
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    return mLayers[static_cast<size_t>(layer)].weight;
}

// With a negative layer, the first layer that has the state takes it and the others are left
// alone. The time counts play-throughs, so 0.5 starts halfway. An unknown name changes nothing.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    for (int i = 0; i < LayerCount(); ++i) {
        if (layer >= 0 && i != layer) {
            continue;
        }
        const int state = mController->StateIndex(i, stateName);
        if (state >= 0) {
            LayerRuntime& runtime = mLayers[static_cast<size_t>(i)];
            runtime.current = state;
            runtime.time = normalizedTime;
            // Drops a running fade, which would otherwise replace the chosen state when it ended.
            runtime.next = -1;
            return;
        }
    }
}

// Picks the layer as Play does. The duration is in seconds, and at zero or less the switch is
// immediate.
void Animator::CrossFade(std::string_view stateName, float duration, int layer) {
    for (int i = 0; i < LayerCount(); ++i) {
        if (layer >= 0 && i != layer) {
            continue;
        }
        const int state = mController->StateIndex(i, stateName);
        if (state >= 0) {
            LayerRuntime& runtime = mLayers[static_cast<size_t>(i)];
            if (duration <= 0.0f) {
                runtime.current = state;
                runtime.time = 0.0f;
                runtime.next = -1;
            } else {
                // A fade already under way is replaced: its incoming state is dropped and the
                // blend starts again from the current state at progress 0.
                runtime.next = state;
                runtime.nextTime = 0.0f;
                runtime.fadeElapsed = 0.0f;
                runtime.fadeDuration = duration;
            }
            return;
        }
    }
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    return CurrentStateName(layer) == stateName;
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        // The method returns a reference, so the empty name has to be an object that outlives the
        // call.
        return cNoState;
    }
    const auto& runtime = mLayers[static_cast<size_t>(layer)];
    return mController->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(runtime.current)].name;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    // The value is not wrapped: 2.25 means a quarter into the third play-through of a looping
    // state. Clip sampling does the wrapping.
    return mLayers[static_cast<size_t>(layer)].time;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && mLayers[static_cast<size_t>(layer)].next >= 0;
}

// The share of the incoming state, from 0 to 1: 0.1 seconds into a fade of 0.25 gives 0.4. Without
// a fade it is 0, so the current state counts in full.
float Animator::FadeProgress(const LayerRuntime& layer) const {
    if (layer.next < 0) {
        return 0.0f;
    }
    return layer.fadeDuration > 0.0f ? Mathf::Clamp01(layer.fadeElapsed / layer.fadeDuration) : 1.0f;
}

float Animator::StateWeight(std::string_view stateName, int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    const auto& runtime = mLayers[static_cast<size_t>(layer)];
    const auto& states = mController->layers[static_cast<size_t>(layer)].states;
    const float progress = FadeProgress(runtime);
    // The two shares are added rather than chosen between, so a state fading into itself still
    // reports 1.
    float weight = 0.0f;
    if (states[static_cast<size_t>(runtime.current)].name == stateName) {
        weight += 1.0f - progress;
    }
    if (runtime.next >= 0 && states[static_cast<size_t>(runtime.next)].name == stateName) {
        weight += progress;
    }
    return weight;
}

// Goal weights last for one posed evaluation, because Evaluate sets them back to zero at its end.
// A hook that wants to hold a hand or foot in place must set them each time.
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
    mIK[static_cast<size_t>(goal)].positionWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
    mIK[static_cast<size_t>(goal)].rotationWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKPosition(IKGoal goal, const Vector3& position) {
    mIK[static_cast<size_t>(goal)].position = position;
}

void Animator::SetIKRotation(IKGoal goal, const Quaternion& rotation) {
    mIK[static_cast<size_t>(goal)].rotation = rotation;
}

float Animator::GetIKPositionWeight(IKGoal goal) const {
    return mIK[static_cast<size_t>(goal)].positionWeight;
}

float Animator::GetIKRotationWeight(IKGoal goal) const {
    return mIK[static_cast<size_t>(goal)].rotationWeight;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float /*eyesWeight*/,
                               float clampWeight) {
    mLookWeight = Mathf::Clamp01(weight);
    mLookBody = Mathf::Clamp01(bodyWeight);
    mLookHead = Mathf::Clamp01(headWeight);
    mLookClamp = Mathf::Clamp01(clampWeight);
}

void Animator::SetLookAtPosition(const Vector3& position) {
    mLookPosition = position;
}

HumanoidRig* Animator::Rig() const {
    return mRig.Get();
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    HumanoidRig* rig = mRig.Get();
    return rig != nullptr ? rig->Bone(bone) : nullptr;
}

// Looks up the rig again, on this object before its children, for use after the model has changed.
// Parameters and states go back to their defaults as well.
void Animator::Rebind() {
    HumanoidRig* rig = GetComponent<HumanoidRig>();
    mRig = rig != nullptr ? rig : GetComponentInChildren<HumanoidRig>(true);
    Restart();
}

float Animator::StateSpeed(const AnimatorController::State& state) const {
    // A negative index means that no parameter scales the speed.
    const float multiplier = state.speedIndex >= 0 ? mValues[static_cast<size_t>(state.speedIndex)] : 1.0f;
    return state.speed * multiplier;
}

// Shares a weight of 1 among the motions of a state according to its blend parameters. Entries
// past the last motion stay 0, and a state without motions gets only zeros. A single motion, or a
// state without a blend axis, puts everything on the first one.
void Animator::Weights(const AnimatorController::State& state, MotionWeights& out) const {
    out.fill(0.0f);
    const size_t count = state.motions.size();
    if (count == 0) {
        return;
    }
    if (count == 1 || state.blendXIndex < 0) {
        out[0] = 1.0f;
        return;
    }
    const float x = mValues[static_cast<size_t>(state.blendXIndex)];
    if (state.blendYIndex < 0) {
        // One axis: the two neighbouring thresholds share the weight; motions are listed in rising order.
        if (x <= state.motions.front().position.x) {
            out[0] = 1.0f;
            return;
        }
        // With thresholds 0, 2 and 6 and x at 3, the first pair is passed over and the second
        // gives t = 0.25, so the middle motion gets 0.75 and the last 0.25. Past the last
        // threshold, the last motion takes all.
        for (size_t i = 0; i + 1 < count; ++i) {
            const float lo = state.motions[i].position.x;
            const float hi = state.motions[i + 1].position.x;
            if (x <= hi) {
                const float t = Mathf::InverseLerp(lo, hi, x);
                out[i] = 1.0f - t;
                out[i + 1] = t;
                return;
            }
        }
        out[count - 1] = 1.0f;
        return;
    }
    // Two axes: each motion fades out over one unit of distance from its place in the plane.
    const float y = mValues[static_cast<size_t>(state.blendYIndex)];
    float sum = 0.0f;
    size_t nearest = 0;
    float nearestDistance = Mathf::Infinity;
    for (size_t i = 0; i < count; ++i) {
        const float dx = x - state.motions[i].position.x;
        const float dy = y - state.motions[i].position.y;
        const float distance = Mathf::Sqrt(dx * dx + dy * dy);
        out[i] = Mathf::Max(0.0f, 1.0f - distance);
        sum += out[i];
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    // No motion lies within one unit of the point, so the nearest one plays alone. This also
    // avoids dividing by a sum of nearly zero.
    if (sum <= 1e-6f) {
        out[nearest] = 1.0f;
        return;
    }
    // The raw weights seldom add up to 1. Halfway between motions at (1, 0) and (0, 1), with a
    // third at (0, 0), each is about 0.707 away and gets 0.293; the division makes each one third.
    for (size_t i = 0; i < count; ++i) {
        out[i] /= sum;
    }
}

// Averages the clip lengths by weight, so the blended motions share one cycle: 0.75 of a 1 second
// clip and 0.25 of a 0.6 second clip make 0.9 seconds.
float Animator::StateLength(const AnimatorController::State& state, const MotionWeights& weights) const {
    float length = 0.0f;
    for (size_t i = 0; i < state.motions.size(); ++i) {
        length += weights[i] * state.motions[i].clip->Length();
    }
    // StepLayer divides by this, so an empty state or one of zero length counts as one second
    // long.
    return length > 1e-4f ? length : 1.0f;
}

// Requires the exit time and every condition together; with no conditions the exit time alone
// decides. A negative exit time means there is none. Source time is not wrapped, so an exit time
// of 0.9 stays satisfied after the first loop has passed it.
bool Animator::ConditionsHold(const AnimatorController::Transition& transition, float sourceTime) const {
    if (transition.exitTime >= 0.0f && sourceTime < transition.exitTime) {
        return false;
    }
    for (const auto& condition : transition.conditions) {
        const float value = mValues[static_cast<size_t>(condition.parameterIndex)];
        bool holds = false;
        switch (condition.mode) {
        case Mode::If:
            holds = value != 0.0f;
            break;
        case Mode::IfNot:
            holds = value == 0.0f;
            break;
        case Mode::Greater:
            holds = value > condition.threshold;
            break;
        case Mode::Less:
            holds = value < condition.threshold;
            break;
        case Mode::Equals:
            holds = value == condition.threshold;
            break;
        case Mode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Runs only for a transition that is being taken, so a trigger whose other conditions failed stays
// set. The condition indices refer to the controller's declared parameters, which share their
// numbers with the first entries of mValues.
void Animator::ConsumeTriggers(const AnimatorController::Transition& transition) {
    for (const auto& condition : transition.conditions) {
        const auto index = static_cast<size_t>(condition.parameterIndex);
        if (mController->parameters[index].type == Type::Trigger) {
            mValues[index] = 0.0f;
        }
    }
}

// Advances one layer, completes its fade if due, and then starts at most one transition. Times are
// in play-throughs: 0.09 seconds at speed 1 in a 0.9 second state adds 0.1.
void Animator::StepLayer(int index, float deltaTime) {
    LayerRuntime& runtime = mLayers[static_cast<size_t>(index)];
    const auto& layer = mController->layers[static_cast<size_t>(index)];
    MotionWeights weights;
    const auto& current = layer.states[static_cast<size_t>(runtime.current)];
    Weights(current, weights);
    runtime.time += deltaTime * StateSpeed(current) / StateLength(current, weights);
    if (runtime.next >= 0) {
        const auto& next = layer.states[static_cast<size_t>(runtime.next)];
        Weights(next, weights);
        runtime.nextTime += deltaTime * StateSpeed(next) / StateLength(next, weights);
        runtime.fadeElapsed += deltaTime;
        if (runtime.fadeElapsed >= runtime.fadeDuration) {
            runtime.current = runtime.next;
            // The incoming state has been playing during the fade; taking over its time keeps the
            // pose from jumping back to its start.
            runtime.time = runtime.nextTime;
            runtime.next = -1;
        }
    }
    // A running cross-fade finishes before the next transition may start.
    if (runtime.next >= 0) {
        return;
    }
    // The first transition that fits wins, so the order in the controller is the priority.
    for (const auto& transition : layer.transitions) {
        // An any-state transition is skipped while its target is current, or it would restart that
        // state for as long as its conditions held. A transition that names the current state as
        // its source may lead back to it.
        const bool fromHere =
            transition.from == runtime.current ||
            (transition.from == AnimatorController::cAnyState && transition.to != runtime.current);
        if (!fromHere || !ConditionsHold(transition, runtime.time)) {
            continue;
        }
        // Clearing the triggers here keeps one trigger from firing a second transition on a later
        // step.
        ConsumeTriggers(transition);
        if (transition.duration <= 0.0f) {
            runtime.current = transition.to;
            runtime.time = 0.0f;
        } else {
            runtime.next = transition.to;
            runtime.nextTime = 0.0f;
            runtime.fadeElapsed = 0.0f;
            runtime.fadeDuration = transition.duration;
        }
        return;
    }
}

// Gives the velocity in the root's own space, mixed over motions and fade. At progress 0.4 between
// states moving at 1.5 and 4 metres per second along one axis, it is 0.9 + 1.6 = 2.5. States are
// looked up in layer 0, so the argument must be the runtime of the base layer.
Vector3 Animator::LayerRootVelocity(const LayerRuntime& runtime) const {
    const auto& layer = mController->layers[static_cast<size_t>(0)];
    const float progress = FadeProgress(runtime);
    Vector3 velocity;
    MotionWeights weights;
    const auto addState = [&](int stateIndex, float stateWeight) {
        const auto& state = layer.states[static_cast<size_t>(stateIndex)];
        Weights(state, weights);
        const float speed = StateSpeed(state);
        for (size_t i = 0; i < state.motions.size(); ++i) {
            velocity += state.motions[i].clip->RootVelocity() * (weights[i] * speed * stateWeight);
        }
    };
    addState(runtime.current, 1.0f - progress);
    if (runtime.next >= 0) {
        addState(runtime.next, progress);
    }
    return velocity;
}

// Samples every weighted motion at the same normalised time, which keeps clips of different
// lengths in step. With no motions it returns false and leaves the output as the caller filled it.
// The output must not be mScratch, which holds the single clips during the sum.
bool Animator::SampleState(const AnimatorController::State& state, float time, Pose& out) {
    const size_t count = state.motions.size();
    if (count == 0) {
        return false;
    }
    if (count == 1) {
        state.motions[0].clip->Sample(time, out);
        return true;
    }
    MotionWeights weights;
    Weights(state, weights);
    out.ClearForSum();
    for (size_t i = 0; i < count; ++i) {
        if (weights[i] > 0.0f) {
            state.motions[i].clip->Sample(time, mScratch);
            out.Add(mScratch, weights[i]);
        }
    }
    out.Normalize();
    return true;
}

// Builds the final pose from the base layer upwards, each later layer mixing over the result so
// far by its weight and within its mask.
void Animator::BuildPose() {
    for (size_t i = 0; i < mLayers.size(); ++i) {
        const LayerRuntime& runtime = mLayers[i];
        const auto& layer = mController->layers[i];
        if (i > 0 && runtime.weight <= 0.0f) {
            continue;
        }
        // A state without motions passes on the pose below it (the rest pose on the base layer).
        Pose& target = i == 0 ? mPose : mLayerPose;
        if (i == 0) {
            mPose.SetRest();
        } else {
            mLayerPose = mPose;
        }
        // Sampling overwrites the target, so a copy is kept for the incoming state to start from.
        // Without it, an incoming state with no motions would show the outgoing state instead of
        // the pose below.
        const Pose below = target;
        SampleState(layer.states[static_cast<size_t>(runtime.current)], runtime.time, target);
        if (runtime.next >= 0) {
            mScratch2 = below;
            SampleState(layer.states[static_cast<size_t>(runtime.next)], runtime.nextTime, mScratch2);
            // The fade covers all bones because both poses belong to this layer; its mask is
            // applied once, in the blend onto mPose.
            target.BlendTowards(mScratch2, FadeProgress(runtime), cAllBones);
        }
        if (i > 0) {
            mPose.BlendTowards(mLayerPose, runtime.weight, layer.mask);
        }
    }
}

// Uses the rig without a check, so it may be called only when mRig is set. Every bone present is
// written, also those at rest, so nothing of the last frame's IK rotations remains.
void Animator::WritePose() {
    HumanoidRig* rig = mRig.Get();
    for (int i = 0; i < cHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        if (Transform* t = rig->Bone(bone)) {
            t->SetLocalRotation(mPose.Rotation(bone));
        }
    }
    if (Transform* hips = rig->Bone(HumanBone::Hips)) {
        hips->SetLocalPosition(HumanoidRig::RestLocalPosition(HumanBone::Hips) + mPose.HipsOffset());
    }
}

// Calls the IK hook once per component for each layer that asks for it, and passes the layer index
// so that a hook can tell the passes apart.
void Animator::RunIKPass() {
    GameObject& owner = GetGameObject();
    for (size_t layer = 0; layer < mController->layers.size(); ++layer) {
        if (!mController->layers[layer].ikPass) {
            continue;
        }
        // Index-based: a hook may add components to this object.
        const size_t count = owner.Components().size();
        // The count is fixed beforehand, so components added by a hook wait for the next pass, and
        // the live size is tested too in case the list has shrunk.
        for (size_t i = 0; i < count && i < owner.Components().size(); ++i) {
            Component* c = owner.Components()[i].get();
            if ((c->Hooks() & HookAnimatorIK) != 0 && c->Started() && c->IsActiveAndEnabled() &&
                !c->DestroyRequested()) {
                c->OnAnimatorIK(static_cast<int>(layer));
            }
        }
    }
}

// Bends the written pose towards the look-at point and the limb goals. It needs a rig, and it
// works on the bone transforms directly, leaving mPose as it was.
void Animator::SolveIK() {
    HumanoidRig* rig = mRig.Get();
    const Transform& root = GetTransform();
    const Quaternion body = root.Rotation();
    const auto bone = [rig](HumanBone b) { return rig->Bone(b); };

    if (mLookWeight > 0.0f) {
        Transform* head = bone(HumanBone::Head);
        // A clamp of 0 allows the full 180 degrees, 0.5 allows 90, and 1 allows no turn from the
        // body's forward direction.
        const float maxAngle = 180.0f * (1.0f - mLookClamp);
        const Vector3 forward = root.Forward();
        if (head != nullptr) {
            const std::array<std::pair<HumanBone, float>, 3> chain{{
                {HumanBone::Chest, mLookBody * cChestShare},
                {HumanBone::Neck, mLookHead * cNeckShare},
                {HumanBone::Head, mLookHead},
            }};
            // The chain runs from the chest upwards because turning a lower bone carries the head
            // with it; the head comes last and corrects what is left.
            for (const auto& [b, share] : chain) {
                if (Transform* t = bone(b)) {
                    TwoBoneIK::AimAt(*t, *head, mLookPosition, forward, maxAngle, mLookWeight * share);
                }
            }
        }
    }

    struct Limb {
        IKGoal goal;
        HumanBone upper, lower, end;
        Vector3 hint;
    };
    static constexpr std::array<Limb, 4> cLimbs{{
        {IKGoal::LeftFoot, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot,
         cLeftKneeHint},
        {IKGoal::RightFoot, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot,
         cRightKneeHint},
        {IKGoal::LeftHand, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand,
         cLeftElbowHint},
        {IKGoal::RightHand, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
         cRightElbowHint},
    }};
    for (const Limb& limb : cLimbs) {
        const IKTarget& target = mIK[static_cast<size_t>(limb.goal)];
        Transform* upper = bone(limb.upper);
        Transform* lower = bone(limb.lower);
        Transform* end = bone(limb.end);
        if (upper == nullptr || lower == nullptr || end == nullptr) {
            continue;
        }
        if (target.positionWeight > 0.0f) {
            // The hints are written in body space, so the root's rotation turns them to keep knees
            // and elbows bending the right way whichever way the character faces.
            TwoBoneIK::Solve(*upper, *lower, *end, target.position, body * limb.hint, target.positionWeight);
        }
        // The end bone is turned after the limb is solved, since moving the upper and lower bones
        // would carry its rotation along.
        if (target.rotationWeight > 0.0f) {
            end->SetRotation(Quaternion::Slerp(end->Rotation(), target.rotation, target.rotationWeight));
        }
    }
}

// Performs one animation step. Without posing, root motion and the state machine still run, so an
// unposed character keeps moving and changing state, but no hook is called and the IK weights are
// kept.
void Animator::Evaluate(float deltaTime, bool poseBones) {
    if (!mRig) {
        HumanoidRig* rig = GetComponent<HumanoidRig>();
        mRig = rig != nullptr ? rig : GetComponentInChildren<HumanoidRig>(true);
    }
    const float dt = deltaTime * mSpeed;

    Transform& transform = GetTransform();
    // The velocity comes from the states as they stand before this step's transitions. Scaling it
    // in local space makes a character of twice the size cover twice the distance.
    const Vector3 localDelta =
        Vector3::Scale(LayerRootVelocity(mLayers.front()) * dt, transform.LossyScale());
    mDeltaPosition = transform.Rotation() * localDelta;
    // Clips carry only a linear root velocity, so the root does not turn.
    mDeltaRotation = Quaternion::Identity();
    mRootPosition = transform.Position() + mDeltaPosition;
    mRootRotation = transform.Rotation() * mDeltaRotation;
    // The delta and root values above are filled in even when root motion is off; only the move
    // itself depends on the setting.
    if (mApplyRootMotion && mDeltaPosition != Vector3::Zero()) {
        transform.SetPosition(mRootPosition);
    }

    for (int i = 0; i < LayerCount(); ++i) {
        StepLayer(i, dt);
    }
    if (!poseBones) {
        return;
    }
    if (mRig) {
        BuildPose();
        WritePose();
    }
    // Hooks run even when no rig was found; only posing and solving depend on one.
    RunIKPass();
    if (mRig) {
        SolveIK();
    }
    // Clearing the weights releases the limbs and the head on the next posed step unless they are
    // requested again. Goal positions and rotations stay stored but have no effect at weight 0.
    for (IKTarget& target : mIK) {
        target.positionWeight = 0.0f;
        target.rotationWeight = 0.0f;
    }
    mLookWeight = 0.0f;
}

void Animator::OnEnable() {
    AnimatorSystem::Instance().Register(this);
    mRegistered = true;
}

void Animator::OnDisable() {
    AnimatorSystem::Instance().Unregister(this);
    mRegistered = false;
}

void Animator::OnDestroy() {
    // OnDisable clears the flag, so this unregisters only a component that is destroyed while
    // still registered.
    if (mRegistered) {
        AnimatorSystem::Instance().Unregister(this);
        mRegistered = false;
    }
}

} // namespace eng
