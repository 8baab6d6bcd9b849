// The character animator: parameters, layered state machines with cross-fades, root motion and the IK pass.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Plays an AnimatorController on the HumanoidRig of its object (or of a child). AnimatorSystem advances
/// it once per frame after Update; game code sets parameters and IK goals.
class Animator : public Component {
public:
    /// What a culled animator (far from the viewer) still does.
    enum class CullingMode {
        /// Always poses the bones and runs the IK pass.
        AlwaysAnimate,
        /// Keeps the state machine and root motion going but leaves the bones alone.
        CullUpdateTransforms,
        /// Stops altogether.
        CullCompletely,
    };
    /// The limbs an IK goal can move.
    enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

    /// Plays the player character's controller (AnimatorController::Humanoid).
    Animator();

    /// Replaces the controller; every layer restarts in its default state and parameters take their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller being played.
    const AnimatorController& Controller() const { return *mController; }

    /// Parameters. Setting an undeclared name creates it; reading one gives 0 / false.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Raises a trigger; the first transition that tests it lowers it again.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Number of layers; 0 is the base layer.
    int LayerCount() const { return static_cast<int>(mLayers.size()); }
    /// Index of a layer by name, or -1.
    int GetLayerIndex(std::string_view name) const;
    /// Weight in [0, 1] of a layer over the ones below; layer 0 always counts fully.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Jumps to a state at once, cancelling any cross-fade. Layer -1 picks the first layer that has it.
    /// Unknown names are ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    /// Cross-fades to a state over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration, int layer = -1);
    /// Whether the layer's current state (the source while a cross-fade runs) has this name.
    bool IsInState(std::string_view stateName, int layer = 0) const;
    /// The name of the layer's current state.
    const std::string& CurrentStateName(int layer = 0) const;
    /// Play-throughs of the current state since it began: 0.5 halfway, 1 at the end of a one-shot clip.
    float NormalizedTime(int layer = 0) const;
    /// Whether the layer is cross-fading from its current state to another.
    bool IsInTransition(int layer = 0) const;
    /// How much of the layer's pose comes from the named state, in [0, 1]; the weights of a layer sum to 1.
    float StateWeight(std::string_view stateName, int layer = 0) const;

    /// Root movement in world space made by the clips during the last update.
    const Vector3& DeltaPosition() const { return mDeltaPosition; }
    const Quaternion& DeltaRotation() const { return mDeltaRotation; }
    /// Where the root stands after the last update's root motion (the object's placement plus the delta).
    const Vector3& RootPosition() const { return mRootPosition; }
    const Quaternion& RootRotation() const { return mRootRotation; }
    /// When true, the animator moves its object by the root motion; off by default because the character
    /// controller moves the body and reads DeltaPosition itself.
    bool ApplyRootMotion() const { return mApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { mApplyRootMotion = apply; }
    /// Playback rate of every layer, 1 by default.
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    /// What the animator does beyond the system's culling distance (CullUpdateTransforms by default).
    CullingMode Culling() const { return mCulling; }
    void SetCullingMode(CullingMode mode) { mCulling = mode; }

    /// IK goals last for one update: set them in OnAnimatorIK or in Update of the same frame. A position goal
    /// is where the wrist or ankle should be (world space); a rotation goal is the hand's or foot's world
    /// rotation (in the rest pose a hand points its fingers along its -Y and its palm along -Z).
    /// Weights are clamped to [0, 1]; 0 leaves the animated limb alone.
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotationWeight(IKGoal goal, float weight);
    void SetIKPosition(IKGoal goal, const Vector3& position);
    void SetIKRotation(IKGoal goal, const Quaternion& rotation);
    float GetIKPositionWeight(IKGoal goal) const;
    float GetIKRotationWeight(IKGoal goal) const;
    /// Look-at for one update: overall weight, then the shares of the chest, the head and (unused) the
    /// eyes, and how much the turn is limited (0 free, 0.5 within 90 degrees of the body, 1 none).
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    void SetLookAtPosition(const Vector3& position);

    /// The rig this animator poses, or nullptr when its object has none.
    HumanoidRig* Rig() const;
    /// A bone of the rig, or nullptr.
    Transform* GetBoneTransform(HumanBone bone) const;
    /// Finds the rig again and starts afresh: every layer in its default state at its default weight, every
    /// parameter at its default value.
    void Rebind();

    /// Advances the state machines by `deltaTime` seconds; with `poseBones` it also poses the rig, calls
    /// OnAnimatorIK on the object's components for each IK layer and solves the IK goals.
    void Evaluate(float deltaTime, bool poseBones);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct LayerRuntime {
        int current = 0;
        float time = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
    };
    struct IKTarget {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    using MotionWeights = std::array<float, AnimatorController::cMaxMotions>;

    void Restart();
    int ParameterSlot(std::string_view name, AnimatorController::ParameterType type);
    float Value(std::string_view name) const;
    float FadeProgress(const LayerRuntime& layer) const;
    float StateSpeed(const AnimatorController::State& state) const;
    void Weights(const AnimatorController::State& state, MotionWeights& out) const;
    float StateLength(const AnimatorController::State& state, const MotionWeights& weights) const;
    bool ConditionsHold(const AnimatorController::Transition& transition, float sourceTime) const;
    void ConsumeTriggers(const AnimatorController::Transition& transition);
    void StepLayer(int index, float deltaTime);
    Vector3 LayerRootVelocity(const LayerRuntime& layer) const;
    bool SampleState(const AnimatorController::State& state, float time, Pose& out);
    void BuildPose();
    void WritePose();
    void RunIKPass();
    void SolveIK();

    std::shared_ptr<const AnimatorController> mController;
    std::vector<float> mValues;
    std::vector<AnimatorController::Parameter> mExtraParameters;
    std::vector<LayerRuntime> mLayers;
    Ref<HumanoidRig> mRig;

    Pose mPose;
    Pose mLayerPose;
    Pose mScratch;
    Pose mScratch2;

    std::array<IKTarget, 4> mIK{};
    float mLookWeight = 0.0f;
    float mLookBody = 0.0f;
    float mLookHead = 1.0f;
    float mLookClamp = 0.5f;
    Vector3 mLookPosition;

    Vector3 mDeltaPosition;
    Quaternion mDeltaRotation;
    Vector3 mRootPosition;
    Quaternion mRootRotation;
    bool mApplyRootMotion = false;
    float mSpeed = 1.0f;
    CullingMode mCulling = CullingMode::CullUpdateTransforms;
    bool mRegistered = false;
};

} // namespace eng
