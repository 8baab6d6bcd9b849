// The animation step of the frame: every enabled animator and legacy animation, after Update.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {

class Animation;
class Animator;
class Scene;

/// Keeps the enabled animators and legacy animations and advances those of the active scene once per frame.
class AnimatorSystem {
public:
    /// The one system of the process.
    static AnimatorSystem& Instance();

    /// Advances every enabled animator and animation of `scene` by `deltaTime` seconds of game time, poses
    /// the ones near the viewer and runs their IK passes. Called by the frame between Update and LateUpdate.
    void Update(Scene& scene, float deltaTime);

    /// The object culling distances are measured from (normally the main camera); none culls nothing.
    void SetViewer(GameObject* viewer) { mViewer = viewer; }
    GameObject* Viewer() const { return mViewer.Get(); }
    /// Beyond this distance from the viewer in metres, animators follow their culling mode and legacy
    /// animations keep time without posing.
    void SetCullingDistance(float metres) { mCullingDistance = metres; }
    float CullingDistance() const { return mCullingDistance; }

    /// Called by the components as they become enabled and disabled.
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void Register(Animation* animation);
    void Unregister(Animation* animation);
    /// Registered animators and animations, for tests and statistics.
    size_t AnimatorCount() const;
    size_t AnimationCount() const;

private:
    AnimatorSystem() = default;
    bool IsCulled(const GameObject& object) const;
    void Compact();

    std::vector<Animator*> mAnimators;
    std::vector<Animation*> mAnimations;
    Ref<GameObject> mViewer;
    float mCullingDistance = 80.0f;
    bool mIterating = false;
    bool mNeedsCompact = false;
};

} // namespace eng
