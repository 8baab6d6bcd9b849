// The shooting range: timed levels of moving targets, scores and the rifles it unlocks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flags/GunStoreScript.h"

#include <array>

namespace eng {
class BoxCollider;
class GameObject;
class Text;
} // namespace eng

namespace game {

/// The range in the gun store. The player stands on the entry marker and shoots at one of three sliding
/// targets; every 500 points is a level with a faster or another target. When the level's clock runs out
/// the game ends, pays 10 per level above the first and keeps the best level in the stored "GunLevel".
class GunStoreScript : public eng::Component, public flags::GunStoreScript {
public:
    /// Points that complete a level.
    static constexpr int cLevelScore = 500;
    /// How far a target slides to either side.
    static constexpr float cSlideLimit = 4.0f;
    static constexpr float cFirstLevelTime = 20.0f;
    static constexpr float cLevelTime = 10.0f;
    static constexpr float cBannerTime = 2.0f;

    // Set in the scene.
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::Transform> Target1;
    eng::Ref<eng::Transform> Target2;
    eng::Ref<eng::Transform> Target3;
    /// The entry marker on the firing spot (mesh renderer and capsule collider).
    eng::Ref<eng::GameObject> TargetEnter;
    /// The store's blocking collider, enabled again when a game ends.
    eng::Ref<eng::BoxCollider> Collider;
    /// The target (1 to 3) that moves in this level.
    int CurrentTarget = 1;
    /// Sliding speed in units per second.
    float TargetVelocity = 1.0f;
    /// Sliding direction of each target: true right (+x).
    std::array<bool, 3> TargetPosI{};
    /// Sideways offset of each target.
    std::array<float, 3> CurrentTargetPosX{};
    bool LevelUp = false;
    bool GameOver = false;
    float LevelTime = cFirstLevelTime;
    eng::Ref<eng::Text> TimeText;
    eng::Ref<eng::Text> ScoreText;
    eng::Ref<eng::Text> LevelText;
    /// The level or result banner is on.
    bool ShowLevelText = false;
    float LevelTextTimer = cBannerTime;
    int Reward = 0;

    /// Shows the current target's stand, hides the other two and centres all three.
    void SetTargets();

    void Start() override;
    void Update() override;

    static void Register();

private:
    eng::Transform* Target(int index) const;
    void RunGame(float dt);
    void RunBanner(float dt);
    void EndGame();
    void ShowBanner();
};

} // namespace game
