/*
 * Runs a shooting game as a per-frame state machine that is active while TargetEntered is set. A
 * banner first holds the clock and the target still, then RunBanner sets MoveTargets and play
 * begins. Play leads either to LevelUp, which brings another banner, or to GameOver, whose banner
 * pays the reward and calls EndGame to restore the opening state. Update handles GameOver after
 * RunGame, so an ending raised there shows in the same frame, and one cleared by EndGame is not
 * shown again.
 */
#include "economy/GunStoreScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Store.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "flags/CameraControls.h"
#include "flags/CarEnterExit.h"
#include "flags/CompleteMissions.h"
#include "flags/GUIControls.h"
#include "flags/GunIK.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {
namespace {

void ShowLabel(eng::Text* label, bool shown) {
    if (label != nullptr) {
        label->SetEnabled(shown);
    }
}

void SetLabel(eng::Text* label, const std::string& text) {
    // The labels are refreshed every frame of a game, so unchanged text is not set again.
    if (label != nullptr && label->GetText() != text) {
        label->SetText(text);
    }
}

std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

} // namespace

eng::Transform* GunStoreScript::Target(int index) const {
    switch (index) {
    case 1:
        return Target1.Get();
    case 2:
        return Target2.Get();
    case 3:
        return Target3.Get();
    default:
        return nullptr;
    }
}

void GunStoreScript::Start() {
    TargetEntered = false;
    TargetPosI = {};
    CurrentTargetPosX = {};
    Score = 0;
    Level = 1;
    LevelTime = cFirstLevelTime;
    LevelTextTimer = cBannerTime;
    MoveTargets = false;
    SetTargets();
}

void GunStoreScript::SetTargets() {
    if (CurrentTarget >= 1 && CurrentTarget <= 3) {
        for (int k = 1; k <= 3; ++k) {
            eng::Transform* target = Target(k);
            if (target != nullptr && target->Parent() != nullptr) {
                // The target's parent is switched rather than the target, so the whole stand
                // appears or vanishes with it.
                target->Parent()->GetGameObject().SetActive(k == CurrentTarget);
            }
        }
    }
    for (int k = 1; k <= 3; ++k) {
        if (eng::Transform* target = Target(k)) {
            eng::Vector3 local = target->LocalPosition();
            local.x = 0.0f;
            target->SetLocalPosition(local);
        }
        // The stored offset must be zeroed along with the transform, or the next slide step would
        // jump the target back to its old place.
        CurrentTargetPosX[k - 1] = 0.0f;
    }
}

void GunStoreScript::ShowBanner() {
    ShowLevelText = true;
    ShowLabel(LevelText.Get(), true);
}

void GunStoreScript::Update() {
    const float dt = eng::Time::DeltaTime();
    if (TargetEntered) {
        RunGame(dt);
    }

    if (Player != nullptr && TargetEnter != nullptr) {
        auto* marker = TargetEnter->GetComponent<eng::MeshRenderer>();
        const float distance =
            (Player->GetTransform().Position() - TargetEnter->GetTransform().Position()).Magnitude();
        // The capsule is enabled only together with a hidden marker; if the marker is already
        // visible, the capsule is left as it is.
        if (distance > 1.0f && marker != nullptr && !marker->Enabled()) {
            marker->SetEnabled(true);
            if (auto* capsule = TargetEnter->GetComponent<eng::CapsuleCollider>()) {
                capsule->SetEnabled(true);
            }
        }
    }
    // ShowText is a one-shot request, cleared once the labels and banner are on.
    if (ShowText) {
        ShowLabel(TimeText.Get(), true);
        ShowLabel(ScoreText.Get(), true);
        ShowBanner();
        ShowText = false;
    }
    // Repeats each frame until EndGame clears GameOver. ShowBanner matters here beyond the
    // display: play ended with ShowLevelText false, and unless it is set again RunBanner would not
    // run and the game would never finish.
    if (GameOver) {
        ShowLabel(TimeText.Get(), false);
        ShowLabel(ScoreText.Get(), false);
        ShowBanner();
        flags::GUIControls::ResetWeaponTarget = true;
        flags::CarEnterExit::InGunStore = false;
        ShowText = false;
    }
}

void GunStoreScript::RunGame(float dt) {
    const int k = CurrentTarget;
    if (MoveTargets && k >= 1 && k <= 3) {
        float& offset = CurrentTargetPosX[k - 1];
        bool& right = TargetPosI[k - 1];
        offset += right ? dt * TargetVelocity : -dt * TargetVelocity;
        // The overshoot is not clamped. Testing the direction as well keeps a target that is still
        // beyond the limit on its way back from being flipped again. At speed 1, centre to edge
        // takes 4 seconds.
        if (right && offset > cSlideLimit) {
            right = false;
        } else if (!right && offset < -cSlideLimit) {
            right = true;
        }
        if (eng::Transform* target = Target(k)) {
            eng::Vector3 local = target->LocalPosition();
            local.x = offset;
            target->SetLocalPosition(local);
        }
    }

    if (Player != nullptr && TargetEnter != nullptr) {
        eng::Transform& player = Player->GetTransform();
        const eng::Vector3 spot = TargetEnter->GetTransform().Position();
        const eng::Vector3 position = player.Position();
        // Drift of up to 0.2 is tolerated on each axis; past that on either one, both x and z snap
        // to the marker while the height is kept.
        if (std::fabs(position.x - spot.x) > 0.2f || std::fabs(position.z - spot.z) > 0.2f) {
            player.SetPosition(eng::Vector3(spot.x, position.y, spot.z));
        }
    }

    if (LevelTime > 0.0f && MoveTargets) {
        LevelTime -= dt;
    }
    if (LevelTime <= 0.0f && !GameOver) {
        MoveTargets = false;
        LevelTime = cLevelTime;
        LevelTextTimer = cBannerTime;
        GameOver = true;
    }

    // The flag is raised further down and acted on in the next frame. The score restarts at zero,
    // so 520 points do not carry 20 into the new level.
    if (LevelUp) {
        ++Level;
        Score = 0;
        LevelTime = cLevelTime;
        ShowBanner();
        MoveTargets = false;
        // After the third target the cycle restarts one unit per second faster: from a starting
        // speed of 1, levels 1 to 3 run at 1 and levels 4 to 6 at 2.
        if (CurrentTarget >= 3) {
            CurrentTarget = 1;
            TargetVelocity += 1.0f;
        } else {
            ++CurrentTarget;
        }
        SetTargets();
        LevelUp = false;
    }
    if (Score > cLevelScore - 1) {
        LevelUp = true;
    }

    SetLabel(TimeText.Get(), "Time: " + OneDecimal(LevelTime) + "s");
    SetLabel(ScoreText.Get(), "Score: " + std::to_string(Score));

    if (ShowLevelText && !MoveTargets) {
        RunBanner(dt);
    }
}

void GunStoreScript::RunBanner(float dt) {
    LevelTextTimer -= dt;
    if (!GameOver) {
        SetLabel(LevelText.Get(),
                 Level == 1 ? "Level 1\nScore 500 points" : "Level: " + std::to_string(Level));
        if (LevelTextTimer <= 0.0f) {
            // This starts play, since both the clock and the target wait on MoveTargets. The
            // banner timer is refilled here because a level-up does not set it.
            MoveTargets = true;
            LevelTextTimer = cBannerTime;
            ShowLevelText = false;
            ShowLabel(LevelText.Get(), false);
            if (TimeText != nullptr && !TimeText->Enabled()) {
                TimeText->SetEnabled(true);
            }
        }
        return;
    }
    // Only completed levels pay: level 1 gives 0, level 4 gives 30.
    const int reward = 10 * Level - 10;
    SetLabel(LevelText.Get(), "Game Over\nLevel: " + std::to_string(Level) + "\n+$" + std::to_string(reward));
    if (LevelTextTimer <= 0.0f) {
        LevelTextTimer = cBannerTime;
        Score = 0;
        // A total near the integer limit stops there instead of overflowing.
        flags::GUIControls::TotalCoins = eng::Mathf::SaturatingAdd(flags::GUIControls::TotalCoins, reward);
        EndGame();
    }
}

void GunStoreScript::EndGame() {
    eng::Store& store = eng::Store::Instance();
    // The best level has to be compared before Level goes back to 1 below.
    if (store.GetInt("GunLevel") < Level) {
        store.SetInt("GunLevel", Level);
    }
    if (flags::CompleteMissions::MissionsCompleting) {
        flags::CompleteMissions::MissionTime = 0.0f;
    }
    ShowLevelText = false;
    ShowLabel(LevelText.Get(), false);
    GameOver = false;
    LevelTime = cLevelTime;
    if (Collider != nullptr) {
        Collider->SetEnabled(true);
    }
    CurrentTarget = 1;
    Level = 1;
    TargetVelocity = 1.0f;
    flags::GunIK::ResetWeaponAim = true;
    flags::CameraControls::CameraVelocity = store.GetFloat("CameraVelocity");
    // CurrentTarget must already be 1 here, so that the first stand is the one left showing.
    SetTargets();
    TargetEntered = false;
}

void GunStoreScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GunStoreScript", "CurrentTarget", &GunStoreScript::CurrentTarget);
    registry.Field("GunStoreScript", "TargetVelocity", &GunStoreScript::TargetVelocity);
    registry.Field("GunStoreScript", "LevelUp", &GunStoreScript::LevelUp);
    registry.Field("GunStoreScript", "GameOver", &GunStoreScript::GameOver);
    registry.Field("GunStoreScript", "LevelTime", &GunStoreScript::LevelTime);
    registry.Field("GunStoreScript", "ShowLevelText", &GunStoreScript::ShowLevelText);
    registry.Field("GunStoreScript", "LevelTextTimer", &GunStoreScript::LevelTextTimer);
    registry.Field("GunStoreScript", "Reward", &GunStoreScript::Reward);
}

} // namespace game
