// The shared flags of the orbit camera.
#pragma once

namespace game::flags {

/// Read and written across the game; `CameraOrbit` inherits them, and the registry lists each as
/// "CameraOrbit.NAME" with its load value.
struct CameraOrbit {
    /// Yaw and pitch of the orbit, degrees.
    static inline float x = 0.0f;
    static inline float y = 0.0f;
    static inline bool SetAim = false;
    static inline bool ResetAim = false;
    static inline bool SetDistance = false;
    static inline bool ResetDistance = false;
    static inline float PrevDistance = 0.0f;
    /// The camera is placed only while this is true (the start screen owns it otherwise).
    static inline bool SetPos = false;
    static inline bool ResetCameraPos = false;
    static inline float ResetCameraVelocity = 0.0f;
};

} // namespace game::flags
