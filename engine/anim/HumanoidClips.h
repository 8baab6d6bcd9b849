// The humanoid's procedural clip library: locomotion, crouch, jump, aiming, car seats and reloading.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <string_view>

namespace eng {

/// Named clips for the humanoid rig; each accessor returns the same process-wide clip every time.
class HumanoidClips {
public:
    /// Breathing on the spot.
    static const AnimationClip& Idle();
    /// One walk cycle with arm swing, moving the root forward at walking pace.
    static const AnimationClip& Walk();
    /// One run cycle, leaning forward with bent elbows.
    static const AnimationClip& Run();
    /// Crouched on the spot, and crouched steps forward.
    static const AnimationClip& CrouchIdle();
    static const AnimationClip& CrouchWalk();
    /// Take-off tuck, played once.
    static const AnimationClip& Jump();
    /// Arms out while airborne.
    static const AnimationClip& Fall();
    /// Standing with both arms forward as if holding a weapon.
    static const AnimationClip& AimIdle();
    /// The aiming stance's steps: forward, back, and sideways to the left and to the right.
    static const AnimationClip& AimWalkForward();
    static const AnimationClip& AimWalkBack();
    static const AnimationClip& AimStrafeLeft();
    static const AnimationClip& AimStrafeRight();
    /// From standing to seated behind a wheel, played once.
    static const AnimationClip& EnterCar();
    /// Seated, hands on the wheel.
    static const AnimationClip& SitInCar();
    /// From seated to standing with a step out, played once.
    static const AnimationClip& ExitCar();
    /// Swapping a magazine: arms only, two seconds.
    static const AnimationClip& Reload();
    /// A relaxed walk cycle for the people on the pavements.
    static const AnimationClip& PedestrianWalk();

    /// A clip by its name ("Walk", "Run", ...), or nullptr.
    static const AnimationClip* Find(std::string_view name);
    /// The bones of both arms, from the shoulders to the hands.
    static BoneMask ArmBones();
};

} // namespace eng
