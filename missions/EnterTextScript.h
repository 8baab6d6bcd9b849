// A hint label shown briefly when a marked trigger is touched.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
} // namespace eng

namespace game {

/// On a trigger volume: a collider tagged "ShowEnterText" entering it shows `EnterText` for 1.5 seconds.
class EnterTextScript : public eng::Component {
public:
    eng::Ref<eng::Text> EnterText;
    bool StartEnterText = false;
    float EnterTextTimer = 0.0f;

    static constexpr float cShowTime = 1.5f;

    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void Register();
};

} // namespace game
