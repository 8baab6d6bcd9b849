// Makes the HUD's building blocks: groups, images, labels, buttons, sliders and dialogs.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColor.h"
#include "world/hud/HudArt.h"

#include <string>

namespace world {

/// Creates UI objects under a parent with the HUD's look. Positions and sizes are canvas units;
/// `anchor` is the point of the parent rect the element is pinned to (its pivot is its centre).
class HudFactory {
public:
    /// Where a fixed-size element goes in its parent.
    struct Place {
        eng::Vector2 anchor;
        eng::Vector2 position;
        eng::Vector2 size;
    };
    /// A yes / no dialog: its root (a dimmed full-screen backdrop), child 0 the panel holding the
    /// question label, children 1 and 2 the two buttons.
    struct Dialog {
        eng::GameObject* root = nullptr;
        eng::Text* text = nullptr;
        eng::Button* yes = nullptr;
        eng::Button* no = nullptr;
    };

    /// The smallest side of a touch target, in canvas units: a thumb on a phone held sideways.
    static constexpr float cMinTouchSide = 72.0f;

    explicit HudFactory(const HudArt& art) : mArt(art) {}

    /// An object whose rect fills its parent's (a group).
    eng::GameObject* Stretch(const std::string& name, eng::GameObject& parent) const;
    /// A fixed-size object with no graphic.
    eng::GameObject* Rect(const std::string& name, eng::GameObject& parent, const Place& place) const;
    /// An image of a sprite; images do not catch touches unless `touchable`.
    eng::RawImage* Image(const std::string& name, eng::GameObject& parent, HudSprite sprite,
                         const Place& place, bool touchable = false) const;
    /// A label; labels never catch touches.
    eng::Text* Label(const std::string& name, eng::GameObject& parent, const std::string& text,
                     const Place& place, int fontSize,
                     eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter,
                     eng::UiColor color = eng::UiColor::White()) const;
    /// A button whose face (its own image) is a sprite, with the icon painted in.
    eng::Button* IconButton(const std::string& name, eng::GameObject& parent, HudSprite face,
                            const Place& place) const;
    /// A button with a sprite face and a child label.
    eng::Button* TextButton(const std::string& name, eng::GameObject& parent, HudSprite face,
                            const std::string& label, const Place& place, int fontSize,
                            eng::UiColor labelColor = eng::UiColor::White()) const;
    /// A button whose face is a whole texture (the settings choices), with a child label.
    eng::Button* ChoiceButton(const std::string& name, eng::GameObject& parent,
                              const std::shared_ptr<eng::Texture>& face, const std::string& label,
                              const Place& place) const;
    /// A horizontal slider: a touch area at least cMinTouchSide high around a track image of `place.size`
    /// with a fill and a round handle.
    eng::Slider* MakeSlider(const std::string& name, eng::GameObject& parent, const Place& place, float min,
                            float max, float value) const;
    /// A dimmed full-screen layer that keeps touches from the HUD below it.
    eng::GameObject* Backdrop(const std::string& name, eng::GameObject& parent, float alpha) const;
    /// A modal yes / no dialog, inactive; the objects are named `name`, `name`Text, `yesName`, `noName`.
    Dialog MakeDialog(const std::string& name, eng::GameObject& parent, const std::string& question,
                      const std::string& textName, const std::string& yesName, const std::string& yesLabel,
                      const std::string& noName, const std::string& noLabel) const;

private:
    void Sprite(eng::RawImage& image, HudSprite sprite) const;

    const HudArt& mArt;
};

} // namespace world
