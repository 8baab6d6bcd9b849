// The on-screen jump picture, which presses the virtual "Jump" button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}

namespace game {

/// A touch that begins on the picture presses "Jump", except while a boarding or a leaving runs; one
/// that ends on it releases it.
class JumpScript : public eng::Component {
public:
    /// Scene: the jump picture.
    eng::Ref<eng::RectTransform> JumpButton;

    void Update() override;
};

} // namespace game
