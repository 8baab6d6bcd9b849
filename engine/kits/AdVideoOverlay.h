// The test video of the rewarded-video service: a full-screen countdown with a skip button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Button;
class GameObject;
class Text;

/// Shows its panel over everything while the ad service plays a video, counts the seconds down on
/// `Countdown` and skips the video when `SkipButton` is clicked. It builds its own canvas on its object.
class AdVideoOverlay : public Component {
public:
    Ref<GameObject> Panel;
    Ref<Text> Countdown;
    Ref<Button> SkipButton;

    /// Makes the canvas, panel, labels and skip button under `object` and adds the overlay to it.
    static AdVideoOverlay* Build(GameObject& object);

    void Start() override;
    void Update() override;
};

} // namespace eng
