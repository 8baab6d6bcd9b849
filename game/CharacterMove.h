// A developer check of the character: while N is held the character walks towards a marker's position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class ThirdPersonCharacter;
} // namespace eng

namespace game {

/// Drives the third-person character on its own object from the keyboard key N (no effect on a phone).
class CharacterMove : public eng::Component {
public:
    eng::Ref<eng::GameObject> Cube;

    eng::ThirdPersonCharacter* GetCharacter() const { return mCharacter.Get(); }
    void SetCharacter(eng::ThirdPersonCharacter* character) { mCharacter = character; }

    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::ThirdPersonCharacter> mCharacter;
};

} // namespace game
