// The two start-up scenes: the first stops time and loads the loading scene, which loads the city.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace eng {
class RectTransform;
struct AsyncOperation;
} // namespace eng

namespace game {

/// In "StartScreen 1": sets the frame-rate target, stops game time and loads "StartScreen" in the
/// background. In "StartScreen": loads "FreeRoam 2" in the background and spins a loading image when
/// that takes more than two seconds.
class StartScreenScript : public eng::Component {
public:
    /// The loading spinner.
    eng::Ref<eng::RectTransform> Image;
    float Rotation = 0.0f;
    bool StartScreen = false;
    float ShowTimer = 0.0f;

    void Start() override;
    void Update() override;

    static void Register();

private:
    std::shared_ptr<eng::AsyncOperation> mLoading;
};

} // namespace game
