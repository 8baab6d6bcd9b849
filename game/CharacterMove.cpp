#include "game/CharacterMove.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/kits/ThirdPersonCharacter.h"

namespace game {

void CharacterMove::Start() {
    mCharacter = GetComponent<eng::ThirdPersonCharacter>();
}

void CharacterMove::Update() {
    if (Cube == nullptr || mCharacter == nullptr) {
        return;
    }
    const eng::Vector3 c = Cube->GetTransform().Position();
    if (eng::Input::GetDevKey(eng::KeyCode::N)) {
        // The character has no separate look target; it faces where it walks.
        mCharacter->Move(c * 100.0f, false, false);
    }
}

} // namespace game
