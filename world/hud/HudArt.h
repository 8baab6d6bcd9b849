// Every HUD picture painted once per process and packed into one atlas texture.
#pragma once

#include "engine/render/Image.h"
#include "engine/ui/UiRect.h"
#include "world/hud/HudSprite.h"

#include <array>
#include <memory>

namespace eng {
class Texture;
}

namespace world {

/// The HUD's art: one atlas, so that images drawn one after another share a draw call, plus the two
/// settings-choice faces, which the game swaps on buttons and which therefore cover a whole texture.
class HudArt {
public:
    /// Where a sprite is: the atlas and its texture-coordinate rect (0,0 lower-left).
    struct Sprite {
        std::shared_ptr<eng::Texture> texture;
        eng::UiRect uv;
        /// Its size in atlas pixels.
        int width = 0;
        int height = 0;
    };

    /// The art, painted on first use.
    static const HudArt& Shared();

    const Sprite& Get(HudSprite sprite) const { return mSprites[static_cast<size_t>(sprite)]; }
    /// The face of the chosen setting.
    const std::shared_ptr<eng::Texture>& SelectedFace() const { return mSelected; }
    /// The face of a setting not chosen.
    const std::shared_ptr<eng::Texture>& UnselectedFace() const { return mUnselected; }
    /// The packed atlas picture, as uploaded.
    const eng::Image& AtlasImage() const { return mAtlas; }

private:
    HudArt();

    std::array<Sprite, static_cast<size_t>(HudSprite::Count)> mSprites;
    eng::Image mAtlas;
    std::shared_ptr<eng::Texture> mSelected;
    std::shared_ptr<eng::Texture> mUnselected;
};

} // namespace world
