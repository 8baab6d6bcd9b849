// A developer snapshot: writes a render texture to "Assets/f.jpg".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace eng {
class Camera;
class RenderTexture;
} // namespace eng

namespace game {

/// While `Set` is raised, saves `Render` as a JPEG of quality 100 and lowers `Set`.
class SetTexture : public eng::Component {
public:
    eng::Ref<eng::Camera> Camera;
    std::shared_ptr<eng::RenderTexture> Render;
    bool Set = false;

    /// The one file the game writes.
    static constexpr const char* cSnapshotPath = "Assets/f.jpg";

    void Update() override;

    static void Register();
};

} // namespace game
