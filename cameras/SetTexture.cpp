/*
 * Saves one picture for each raised request, creating the target folder first.
 */
#include "cameras/SetTexture.h"

#include "engine/core/Registry.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

#include <filesystem>

namespace game {

void SetTexture::Update() {
    if (!Set) {
        return;
    }
    // Lowered before the checks, so a request with no texture or an empty picture is dropped, not
    // retried every frame.
    Set = false;
    if (Render == nullptr) {
        return;
    }
    const eng::Image picture = Render->ReadPixels();
    if (picture.IsEmpty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(cSnapshotPath).parent_path(), ec);
    picture.SaveJpeg(cSnapshotPath, 100);
}

void SetTexture::Register() {
    eng::Registry::Instance().Field("SetTexture", "Set", &SetTexture::Set);
}

} // namespace game
