// Animation step: entries removed during the walk are nulled and swept afterwards, so hooks may disable
// or enable animators safely.
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace eng {

// Runs one animation step over two registration lists, the animators first and then the legacy
// animations, passing over entries that are null, belong to another scene or are not active and
// enabled. Distance from the viewer then decides whether an entry is posed, only keeps time or
// gets no call. Unregister edits the lists that Update walks, so mIterating tells it whether it
// may erase, and mNeedsCompact asks for a sweep at the end.
AnimatorSystem& AnimatorSystem::Instance() {
    static AnimatorSystem system;
    return system;
}

bool AnimatorSystem::IsCulled(const GameObject& object) const {
    const GameObject* viewer = mViewer.Get();
    if (viewer == nullptr) {
        return false;
    }
    const Vector3 offset = object.GetTransform().Position() - viewer->GetTransform().Position();
    // Comparing squares avoids a root, and the limit itself still counts as near: at 80 m, an
    // offset of (48, 0, 64) gives 6400 against 6400 and is not culled.
    return offset.SqrMagnitude() > mCullingDistance * mCullingDistance;
}

void AnimatorSystem::Update(Scene& scene, float deltaTime) {
    mIterating = true;
    // Only entries present when the step began; ones enabled during it start next frame.
    const size_t animators = mAnimators.size();
    // Indexing survives a push_back that reallocates the vector during Evaluate, which an iterator
    // would not.
    for (size_t i = 0; i < animators; ++i) {
        Animator* animator = mAnimators[i];
        if (animator == nullptr || &animator->GetGameObject().GetScene() != &scene ||
            !animator->IsActiveAndEnabled()) {
            continue;
        }
        const bool culled = animator->Culling() != Animator::CullingMode::AlwaysAnimate &&
                            IsCulled(animator->GetGameObject());
        // At 100 m with the default distance, CullCompletely gets no Evaluate call, AlwaysAnimate
        // gets true and any other mode gets false.
        if (culled && animator->Culling() == Animator::CullingMode::CullCompletely) {
            continue;
        }
        animator->Evaluate(deltaTime, !culled);
    }
    const size_t animations = mAnimations.size();
    for (size_t i = 0; i < animations; ++i) {
        Animation* animation = mAnimations[i];
        if (animation == nullptr || &animation->GetGameObject().GetScene() != &scene ||
            !animation->IsActiveAndEnabled()) {
            continue;
        }
        animation->Advance(deltaTime, !IsCulled(animation->GetGameObject()));
    }
    mIterating = false;
    // The sweep waits for both walks because a hook in one may null entries in either list.
    if (mNeedsCompact) {
        Compact();
    }
}

void AnimatorSystem::Register(Animator* animator) {
    // A duplicate entry would be advanced twice per step.
    if (std::find(mAnimators.begin(), mAnimators.end(), animator) == mAnimators.end()) {
        mAnimators.push_back(animator);
    }
}

void AnimatorSystem::Unregister(Animator* animator) {
    const auto it = std::find(mAnimators.begin(), mAnimators.end(), animator);
    if (it == mAnimators.end()) {
        return;
    }
    if (mIterating) {
        *it = nullptr;
        mNeedsCompact = true;
    } else {
        mAnimators.erase(it);
    }
}

void AnimatorSystem::Register(Animation* animation) {
    if (std::find(mAnimations.begin(), mAnimations.end(), animation) == mAnimations.end()) {
        mAnimations.push_back(animation);
    }
}

void AnimatorSystem::Unregister(Animation* animation) {
    const auto it = std::find(mAnimations.begin(), mAnimations.end(), animation);
    if (it == mAnimations.end()) {
        return;
    }
    if (mIterating) {
        *it = nullptr;
        mNeedsCompact = true;
    } else {
        mAnimations.erase(it);
    }
}

// Skips nulls, so a count taken mid-step leaves out entries already unregistered.
size_t AnimatorSystem::AnimatorCount() const {
    return static_cast<size_t>(
        std::count_if(mAnimators.begin(), mAnimators.end(), [](auto* a) { return a; }));
}

size_t AnimatorSystem::AnimationCount() const {
    return static_cast<size_t>(
        std::count_if(mAnimations.begin(), mAnimations.end(), [](auto* a) { return a; }));
}

void AnimatorSystem::Compact() {
    std::erase(mAnimators, nullptr);
    std::erase(mAnimations, nullptr);
    mNeedsCompact = false;
}

} // namespace eng
