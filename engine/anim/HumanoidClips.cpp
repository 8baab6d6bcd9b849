// Pose functions of the humanoid. Rest has the arms hanging and the legs straight, so a rotation about X
// swings a limb forward when negative, and about Z moves it towards +X when positive.
#include "engine/anim/HumanoidClips.h"

#include "engine/core/Mathf.h"

#include <array>
#include <cmath>

namespace eng {

namespace {

using B = HumanBone;

constexpr float cTau = 2.0f * Mathf::PI;

float Smooth(float from, float to, float t) {
    return Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(from, to, t));
}

const float cThigh = HumanoidRig::Bones()[static_cast<size_t>(B::LeftUpperLeg)].length;
const float cShin = HumanoidRig::Bones()[static_cast<size_t>(B::LeftLowerLeg)].length;

float Cos(float degrees) {
    return std::cos(degrees * Mathf::Deg2Rad);
}

// Height from hip joint to ankle of a leg turned about X (thigh, then knee relative to it), in metres.
float LegHeight(float thighDeg, float kneeDeg) {
    return cThigh * Cos(thighDeg) + cShin * Cos(thighDeg + kneeDeg);
}

// Lowers the hips until the longer leg's ankle is back at its rest height, so that feet neither float
// above the ground nor sink into it; this also gives a gait its natural bob.
void PlantFeet(float leftHeight, float rightHeight, Pose& out) {
    out.HipsOffset().y = Mathf::Max(leftHeight, rightHeight) - (cThigh + cShin);
}

// Legs of a walking gait; `stride` is the hip swing in degrees, `lift` the extra knee bend of the swing leg.
void GaitLegs(float s, float stride, float knee, float lift, Pose& out) {
    const float swing = stride * std::sin(s);
    const float leftKnee = knee + lift * Mathf::Max(0.0f, std::cos(s));
    const float rightKnee = knee + lift * Mathf::Max(0.0f, -std::cos(s));
    out.SetEuler(B::LeftUpperLeg, -swing, 0.0f, 0.0f);
    out.SetEuler(B::RightUpperLeg, swing, 0.0f, 0.0f);
    out.SetEuler(B::LeftLowerLeg, leftKnee, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerLeg, rightKnee, 0.0f, 0.0f);
    // Keep the soles roughly level with the ground.
    out.SetEuler(B::LeftFoot, -0.6f * (leftKnee - swing), 0.0f, 0.0f);
    out.SetEuler(B::RightFoot, -0.6f * (rightKnee + swing), 0.0f, 0.0f);
    PlantFeet(LegHeight(-swing, leftKnee), LegHeight(swing, rightKnee), out);
}

// Arms swinging against the legs; `elbow` is the forearm's forward bend.
void GaitArms(float s, float swing, float elbow, Pose& out) {
    const float a = swing * std::sin(s);
    out.SetEuler(B::LeftUpperArm, a, 0.0f, -6.0f);
    out.SetEuler(B::RightUpperArm, -a, 0.0f, 6.0f);
    out.SetEuler(B::LeftLowerArm, -elbow - 0.3f * elbow * Mathf::Max(0.0f, -std::sin(s)), 0.0f, 0.0f);
    out.SetEuler(B::RightLowerArm, -elbow - 0.3f * elbow * Mathf::Max(0.0f, std::sin(s)), 0.0f, 0.0f);
}

void GaitBody(float s, float lean, float twist, Pose& out) {
    out.SetEuler(B::Hips, 0.0f, twist * std::sin(s), 0.0f);
    out.SetEuler(B::Spine, 0.5f * lean, -0.5f * twist * std::sin(s), 0.0f);
    out.SetEuler(B::Chest, 0.5f * lean, -0.8f * twist * std::sin(s), 0.0f);
    out.SetEuler(B::Head, -0.5f * lean, 0.3f * twist * std::sin(s), 0.0f);
}

void SampleIdle(float p, Pose& out) {
    const float s = cTau * p;
    out.HipsOffset() = {0.0f, 0.004f * std::sin(s), 0.0f};
    out.SetEuler(B::Spine, 0.5f * std::sin(s), 0.0f, 0.0f);
    out.SetEuler(B::Chest, 1.5f * std::sin(s), 0.0f, 0.0f);
    out.SetEuler(B::Head, std::sin(s + 1.0f), 0.0f, 0.0f);
    out.SetEuler(B::LeftUpperArm, 0.0f, 0.0f, -4.0f - std::sin(s));
    out.SetEuler(B::RightUpperArm, 0.0f, 0.0f, 4.0f + std::sin(s));
    out.SetEuler(B::LeftLowerArm, -8.0f, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerArm, -8.0f, 0.0f, 0.0f);
}

void SampleWalk(float p, Pose& out) {
    const float s = cTau * p;
    GaitLegs(s, 25.0f, 5.0f, 40.0f, out);
    GaitArms(s, 18.0f, 15.0f, out);
    GaitBody(s, 4.0f, 4.0f, out);
}

// A relaxed stroll: shorter steps, a small arm swing and hardly any bounce.
void SamplePedestrianWalk(float p, Pose& out) {
    const float s = cTau * p;
    GaitLegs(s, 21.0f, 4.0f, 34.0f, out);
    GaitArms(s, 12.0f, 10.0f, out);
    GaitBody(s, 2.0f, 3.0f, out);
}

void SampleRun(float p, Pose& out) {
    const float s = cTau * p;
    GaitLegs(s, 32.0f, 15.0f, 75.0f, out);
    GaitArms(s, 35.0f, 80.0f, out);
    GaitBody(s, 12.0f, 7.0f, out);
}

void CrouchBase(Pose& out) {
    out.HipsOffset() = {0.0f, 0.0f, -0.05f};
    out.SetEuler(B::Spine, 20.0f, 0.0f, 0.0f);
    out.SetEuler(B::Chest, 10.0f, 0.0f, 0.0f);
    out.SetEuler(B::Head, -25.0f, 0.0f, 0.0f);
    out.SetEuler(B::LeftUpperLeg, -75.0f, 0.0f, -4.0f);
    out.SetEuler(B::RightUpperLeg, -75.0f, 0.0f, 4.0f);
    out.SetEuler(B::LeftLowerLeg, 115.0f, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerLeg, 115.0f, 0.0f, 0.0f);
    out.SetEuler(B::LeftFoot, -40.0f, 0.0f, 0.0f);
    out.SetEuler(B::RightFoot, -40.0f, 0.0f, 0.0f);
    out.SetEuler(B::LeftUpperArm, -20.0f, 0.0f, -8.0f);
    out.SetEuler(B::RightUpperArm, -20.0f, 0.0f, 8.0f);
    out.SetEuler(B::LeftLowerArm, -30.0f, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerArm, -30.0f, 0.0f, 0.0f);
    PlantFeet(LegHeight(-75.0f, 115.0f), LegHeight(-75.0f, 115.0f), out);
}

void SampleCrouchIdle(float p, Pose& out) {
    CrouchBase(out);
    out.SetEuler(B::Chest, 10.0f + std::sin(cTau * p), 0.0f, 0.0f);
}

void SampleCrouchWalk(float p, Pose& out) {
    const float s = cTau * p;
    CrouchBase(out);
    const float swing = 15.0f * std::sin(s);
    const float leftKnee = 115.0f - 10.0f * std::cos(s);
    const float rightKnee = 115.0f + 10.0f * std::cos(s);
    out.SetEuler(B::LeftUpperLeg, -75.0f - swing, 0.0f, -4.0f);
    out.SetEuler(B::RightUpperLeg, -75.0f + swing, 0.0f, 4.0f);
    out.SetEuler(B::LeftLowerLeg, leftKnee, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerLeg, rightKnee, 0.0f, 0.0f);
    PlantFeet(LegHeight(-75.0f - swing, leftKnee), LegHeight(-75.0f + swing, rightKnee), out);
}

void SampleJump(float p, Pose& out) {
    const float tuck = std::sin(Mathf::PI * p);
    out.SetEuler(B::LeftUpperLeg, -45.0f * tuck, 0.0f, 0.0f);
    out.SetEuler(B::RightUpperLeg, -30.0f * tuck, 0.0f, 0.0f);
    out.SetEuler(B::LeftLowerLeg, 70.0f * tuck, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerLeg, 55.0f * tuck, 0.0f, 0.0f);
    out.SetEuler(B::LeftUpperArm, -40.0f * tuck, 0.0f, -30.0f * tuck);
    out.SetEuler(B::RightUpperArm, -40.0f * tuck, 0.0f, 30.0f * tuck);
    out.SetEuler(B::Spine, 8.0f * tuck, 0.0f, 0.0f);
}

void SampleFall(float p, Pose& out) {
    const float flap = 5.0f * std::sin(cTau * p);
    out.SetEuler(B::LeftUpperArm, -20.0f, 0.0f, -70.0f - flap);
    out.SetEuler(B::RightUpperArm, -20.0f, 0.0f, 70.0f + flap);
    out.SetEuler(B::LeftLowerArm, -20.0f, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerArm, -20.0f, 0.0f, 0.0f);
    out.SetEuler(B::LeftUpperLeg, -30.0f, 0.0f, 0.0f);
    out.SetEuler(B::LeftLowerLeg, 40.0f, 0.0f, 0.0f);
    out.SetEuler(B::RightUpperLeg, -10.0f, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerLeg, 20.0f, 0.0f, 0.0f);
    out.SetEuler(B::Spine, -5.0f, 0.0f, 0.0f);
}

// Both arms straight ahead at shoulder height, the left reaching across to support the weapon.
void AimArms(Pose& out) {
    out.SetEuler(B::RightUpperArm, -85.0f, -12.0f, 0.0f);
    out.SetEuler(B::LeftUpperArm, -80.0f, 25.0f, 0.0f);
    out.SetEuler(B::RightLowerArm, -5.0f, 0.0f, 0.0f);
    out.SetEuler(B::LeftLowerArm, -15.0f, 0.0f, 0.0f);
}

void SampleAimIdle(float p, Pose& out) {
    SampleIdle(p, out);
    AimArms(out);
}

void SampleAimForward(float p, Pose& out) {
    const float s = cTau * p;
    GaitLegs(s, 22.0f, 8.0f, 35.0f, out);
    GaitBody(s, 2.0f, 2.0f, out);
    AimArms(out);
}

void SampleAimBack(float p, Pose& out) {
    SampleAimForward(1.0f - p, out);
}

// Side steps: the legs swing about the body's forward axis; `side` is +1 towards +X.
void Strafe(float p, float side, Pose& out) {
    const float s = cTau * p;
    const float swing = 14.0f * std::sin(s) * side;
    const float leftKnee = 8.0f + 25.0f * Mathf::Max(0.0f, std::cos(s));
    const float rightKnee = 8.0f + 25.0f * Mathf::Max(0.0f, -std::cos(s));
    out.SetEuler(B::LeftUpperLeg, 0.0f, 0.0f, swing);
    out.SetEuler(B::RightUpperLeg, 0.0f, 0.0f, -swing);
    out.SetEuler(B::LeftLowerLeg, leftKnee, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerLeg, rightKnee, 0.0f, 0.0f);
    // The legs open sideways, so each shortens by the cosine of its swing.
    PlantFeet(Cos(swing) * LegHeight(0.0f, leftKnee), Cos(swing) * LegHeight(0.0f, rightKnee), out);
    AimArms(out);
}

void SampleStrafeLeft(float p, Pose& out) {
    Strafe(p, -1.0f, out);
}

void SampleStrafeRight(float p, Pose& out) {
    Strafe(p, 1.0f, out);
}

// Seated behind a wheel, scaled by `amount` from standing (0) to seated (1).
void Seated(float amount, Pose& out) {
    out.HipsOffset() = {0.0f, 0.0f, -0.10f * amount};
    out.SetEuler(B::Spine, -8.0f * amount, 0.0f, 0.0f);
    out.SetEuler(B::Head, 3.0f * amount, 0.0f, 0.0f);
    out.SetEuler(B::LeftUpperLeg, -85.0f * amount, 0.0f, -3.0f * amount);
    out.SetEuler(B::RightUpperLeg, -85.0f * amount, 0.0f, 3.0f * amount);
    out.SetEuler(B::LeftLowerLeg, 80.0f * amount, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerLeg, 80.0f * amount, 0.0f, 0.0f);
    out.SetEuler(B::LeftUpperArm, -45.0f * amount, 0.0f, 0.0f);
    out.SetEuler(B::RightUpperArm, -45.0f * amount, 0.0f, 0.0f);
    out.SetEuler(B::LeftLowerArm, -35.0f * amount, 0.0f, 0.0f);
    out.SetEuler(B::RightLowerArm, -35.0f * amount, 0.0f, 0.0f);
    const float legs = LegHeight(-85.0f * amount, 80.0f * amount);
    PlantFeet(legs, legs, out);
}

void SampleEnterCar(float p, Pose& out) {
    Seated(Smooth(0.3f, 1.0f, p), out);
    // Lean in towards the seat while lowering.
    const float lean = 15.0f * std::sin(Mathf::PI * p);
    out.SetEuler(B::Spine, lean - 8.0f * Smooth(0.3f, 1.0f, p), 0.0f, 0.0f);
}

void SampleSitInCar(float p, Pose& out) {
    Seated(1.0f, out);
    const float steer = 3.0f * std::sin(cTau * p);
    out.SetEuler(B::LeftUpperArm, -45.0f, 0.0f, steer);
    out.SetEuler(B::RightUpperArm, -45.0f, 0.0f, steer);
}

// Stands up out of the seat, steps out sideways to the left (away from the driver's door) and settles.
void SampleExitCar(float p, Pose& out) {
    const float seated = 1.0f - Smooth(0.0f, 0.3f, p);
    Seated(seated, out);
    const float step = std::sin(Mathf::PI * Mathf::Clamp01(Mathf::InverseLerp(0.3f, 0.6f, p)));
    out.SetEuler(B::LeftUpperLeg, -85.0f * seated - 20.0f * step, 0.0f, -15.0f * step);
    out.SetEuler(B::LeftLowerLeg, 80.0f * seated + 35.0f * step, 0.0f, 0.0f);
    PlantFeet(Cos(15.0f * step) * LegHeight(-85.0f * seated - 20.0f * step, 80.0f * seated + 35.0f * step),
              LegHeight(-85.0f * seated, 80.0f * seated), out);
    out.SetEuler(B::Spine, -8.0f * seated + 6.0f * step, 0.0f, 3.0f * step);
    const float settle = Smooth(0.6f, 1.0f, p);
    out.SetEuler(B::LeftUpperArm, -45.0f * seated, 0.0f, -4.0f * settle - 10.0f * step);
    out.SetEuler(B::RightUpperArm, -45.0f * seated, 0.0f, 4.0f * settle);
}

void SampleReload(float p, Pose& out) {
    // The right hand holds the weapon at the chest; the left fetches a magazine from the belt and seats it.
    out.SetEuler(B::RightUpperArm, -50.0f, -10.0f, 0.0f);
    out.SetEuler(B::RightLowerArm, -60.0f, 0.0f, 0.0f);
    const float down = Smooth(0.0f, 0.35f, p) * (1.0f - Smooth(0.35f, 0.7f, p));
    const float seat = Smooth(0.7f, 0.85f, p) * (1.0f - Smooth(0.9f, 1.0f, p));
    out.SetEuler(B::LeftUpperArm, -50.0f + 40.0f * down - 5.0f * seat, 15.0f, -5.0f);
    out.SetEuler(B::LeftLowerArm, -70.0f + 50.0f * down - 10.0f * seat, 0.0f, 0.0f);
    out.SetEuler(B::LeftHand, 0.0f, 0.0f, 20.0f * down);
}

constexpr BoneMask cArms = MaskOf(B::LeftShoulder) | MaskOf(B::LeftUpperArm) | MaskOf(B::LeftLowerArm) |
                           MaskOf(B::LeftHand) | MaskOf(B::RightShoulder) | MaskOf(B::RightUpperArm) |
                           MaskOf(B::RightLowerArm) | MaskOf(B::RightHand);

// The bones a gait moves; neck, shoulders and hands stay at rest.
constexpr BoneMask cGait =
    cAllBones & ~(MaskOf(B::Neck) | MaskOf(B::LeftShoulder) | MaskOf(B::RightShoulder) | MaskOf(B::LeftHand) |
                  MaskOf(B::RightHand));

// Walking speeds match the stride: about 1.4 m/s walking, 4 m/s running.
const AnimationClip cIdle{"Idle", 3.2f, true, SampleIdle, cAllBones};
const AnimationClip cWalk{"Walk", 1.0f, true, SampleWalk, cGait, {0.0f, 0.0f, 1.4f}};
const AnimationClip cRun{"Run", 0.72f, true, SampleRun, cGait, {0.0f, 0.0f, 4.0f}};
const AnimationClip cCrouchIdle{"CrouchIdle", 2.5f, true, SampleCrouchIdle, cAllBones};
const AnimationClip cCrouchWalk{"CrouchWalk", 1.1f, true, SampleCrouchWalk, cAllBones, {0.0f, 0.0f, 0.9f}};
const AnimationClip cJump{"Jump", 0.6f, false, SampleJump, cAllBones};
const AnimationClip cFall{"Fall", 0.8f, true, SampleFall, cAllBones};
const AnimationClip cAimIdle{"AimIdle", 3.2f, true, SampleAimIdle, cAllBones};
const AnimationClip cAimForward{"AimWalkForward", 1.0f,      true,
                                SampleAimForward, cAllBones, {0.0f, 0.0f, 1.2f}};
const AnimationClip cAimBack{"AimWalkBack", 1.0f, true, SampleAimBack, cAllBones, {0.0f, 0.0f, -1.0f}};
const AnimationClip cAimLeft{"AimStrafeLeft", 1.0f, true, SampleStrafeLeft, cAllBones, {-1.0f, 0.0f, 0.0f}};
const AnimationClip cAimRight{"AimStrafeRight", 1.0f, true, SampleStrafeRight, cAllBones, {1.0f, 0.0f, 0.0f}};
// Boarding and leaving last about as long as the door sequence around them at rising playback rates.
const AnimationClip cEnterCar{"EnterCar", 2.6f, false, SampleEnterCar, cAllBones};
const AnimationClip cSitInCar{"SitInCar", 4.0f, true, SampleSitInCar, cAllBones};
const AnimationClip cExitCar{"ExitCar", 3.6f, false, SampleExitCar, cAllBones, {-0.08f, 0.0f, 0.05f}};
const AnimationClip cReload{"Reload", 2.0f, true, SampleReload, cArms};
const AnimationClip cPedestrianWalk{"PedestrianWalk",     1.1f,  true,
                                    SamplePedestrianWalk, cGait, {0.0f, 0.0f, 1.2f}};

const std::array<const AnimationClip*, 17> cAll{
    &cIdle,     &cWalk,     &cRun,        &cCrouchIdle, &cCrouchWalk,    &cJump,
    &cFall,     &cAimIdle,  &cAimForward, &cAimBack,    &cAimLeft,       &cAimRight,
    &cEnterCar, &cSitInCar, &cExitCar,    &cReload,     &cPedestrianWalk};

} // namespace

const AnimationClip& HumanoidClips::Idle() {
    return cIdle;
}
const AnimationClip& HumanoidClips::Walk() {
    return cWalk;
}
const AnimationClip& HumanoidClips::Run() {
    return cRun;
}
const AnimationClip& HumanoidClips::CrouchIdle() {
    return cCrouchIdle;
}
const AnimationClip& HumanoidClips::CrouchWalk() {
    return cCrouchWalk;
}
const AnimationClip& HumanoidClips::Jump() {
    return cJump;
}
const AnimationClip& HumanoidClips::Fall() {
    return cFall;
}
const AnimationClip& HumanoidClips::AimIdle() {
    return cAimIdle;
}
const AnimationClip& HumanoidClips::AimWalkForward() {
    return cAimForward;
}
const AnimationClip& HumanoidClips::AimWalkBack() {
    return cAimBack;
}
const AnimationClip& HumanoidClips::AimStrafeLeft() {
    return cAimLeft;
}
const AnimationClip& HumanoidClips::AimStrafeRight() {
    return cAimRight;
}
const AnimationClip& HumanoidClips::EnterCar() {
    return cEnterCar;
}
const AnimationClip& HumanoidClips::SitInCar() {
    return cSitInCar;
}
const AnimationClip& HumanoidClips::ExitCar() {
    return cExitCar;
}
const AnimationClip& HumanoidClips::Reload() {
    return cReload;
}
const AnimationClip& HumanoidClips::PedestrianWalk() {
    return cPedestrianWalk;
}

const AnimationClip* HumanoidClips::Find(std::string_view name) {
    for (const AnimationClip* clip : cAll) {
        if (clip->Name() == name) {
            return clip;
        }
    }
    return nullptr;
}

BoneMask HumanoidClips::ArmBones() {
    return cArms;
}

} // namespace eng
