/*
 * Builds each HUD element by creating a child object in the parent's scene, giving it a rect, then
 * adding graphics and controls on top. The larger pieces are made from the smaller ones: buttons
 * start from an image or a rect, and a dialog combines a backdrop, a panel, a label and two
 * buttons. Creation order matters, because it fixes the child order that callers may index. The
 * only state is a reference to the art, which must outlive the factory.
 */
#include "world/hud/HudFactory.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace world {

using eng::GameObject;
using eng::UiColor;
using eng::Vector2;

namespace {

GameObject* Child(const std::string& name, GameObject& parent) {
    return parent.GetScene().CreateGameObject(name, &parent.GetTransform());
}

// Both anchor corners are the same point, so the size is absolute and does not follow the parent.
// With anchor {1, 1}, position {-60, -60} and size {100, 100}, the element lies 10 to 110 units in
// from the parent's top right corner.
void Pin(GameObject& object, const HudFactory::Place& place) {
    object.AddComponent<eng::RectTransform>()->Configure(place.anchor, place.anchor, {0.5f, 0.5f},
                                                         place.position, place.size);
}

} // namespace

GameObject* HudFactory::Stretch(const std::string& name, GameObject& parent) const {
    GameObject* object = Child(name, parent);
    // With the anchors on opposite corners, the size is a difference from the parent's size, so
    // zero means an exact fit.
    object->AddComponent<eng::RectTransform>()->Configure({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return object;
}

GameObject* HudFactory::Rect(const std::string& name, GameObject& parent, const Place& place) const {
    GameObject* object = Child(name, parent);
    Pin(*object, place);
    return object;
}

// A sprite is a region of a texture, so the texture and its UV rect must change together.
void HudFactory::Sprite(eng::RawImage& image, HudSprite sprite) const {
    const HudArt::Sprite& art = mArt.Get(sprite);
    image.SetTexture(art.texture);
    image.SetUvRect(art.uv);
}

eng::RawImage* HudFactory::Image(const std::string& name, GameObject& parent, HudSprite sprite,
                                 const Place& place, bool touchable) const {
    GameObject* object = Rect(name, parent, place);
    auto* image = object->AddComponent<eng::RawImage>();
    Sprite(*image, sprite);
    image->SetRaycastTarget(touchable);
    return image;
}

eng::Text* HudFactory::Label(const std::string& name, GameObject& parent, const std::string& text,
                             const Place& place, int fontSize, eng::TextAnchor alignment,
                             UiColor color) const {
    GameObject* object = Rect(name, parent, place);
    auto* label = object->AddComponent<eng::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

eng::Button* HudFactory::IconButton(const std::string& name, GameObject& parent, HudSprite face,
                                    const Place& place) const {
    // The face has to be touchable, since it is the graphic through which the button gets its
    // touches.
    eng::RawImage* image = Image(name, parent, face, place, true);
    return image->GetGameObject().AddComponent<eng::Button>();
}

eng::Button* HudFactory::TextButton(const std::string& name, GameObject& parent, HudSprite face,
                                    const std::string& label, const Place& place, int fontSize,
                                    UiColor labelColor) const {
    eng::Button* button = IconButton(name, parent, face, place);
    GameObject& object = button->GetGameObject();
    // The label is smaller than the face by 12 units at each side: a 250 x 84 button gets a 226 x
    // 76 label. It catches no touches, so a press on the words still reaches the face.
    eng::Text* text =
        Label(name + "Label", object, label, {{0.5f, 0.5f}, {0, 2}, place.size - Vector2(24, 8)}, fontSize,
              eng::TextAnchor::MiddleCenter, labelColor);
    // A long label runs past its rect on one line instead of wrapping onto a second.
    text->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
    return button;
}

eng::Button* HudFactory::ChoiceButton(const std::string& name, GameObject& parent,
                                      const std::shared_ptr<eng::Texture>& face, const std::string& label,
                                      const Place& place) const {
    GameObject* object = Rect(name, parent, place);
    auto* image = object->AddComponent<eng::RawImage>();
    // The face is a texture of its own, so no UV rect is set, unlike the sprite faces.
    image->SetTexture(face);
    auto* button = object->AddComponent<eng::Button>();
    Label(name + "Label", *object, label, {{0.5f, 0.5f}, {0, 2}, place.size - Vector2(16, 8)}, 28);
    return button;
}

eng::Slider* HudFactory::MakeSlider(const std::string& name, GameObject& parent, const Place& place,
                                    float min, float max, float value) const {
    // The slider's own rect is the touch area, a thumb high; the track drawn inside it is `place.size`.
    const Place area{place.anchor, place.position, {place.size.x, std::max(place.size.y, cMinTouchSide)}};
    GameObject& object = *Rect(name, parent, area);
    auto* touch = object.AddComponent<eng::RawImage>();
    // The image is invisible but must exist, as it gives the whole area something to touch.
    touch->SetColor(UiColor::Clear());
    auto* slider = object.AddComponent<eng::Slider>();
    // The limits go in before the value, so the value is judged against the final range.
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(value);

    // The handle stands 8 units proud of the track above and below: a 20 unit track gets a 36 unit
    // knob.
    const float knob = place.size.y + 16.0f;
    eng::RawImage* track =
        Image(name + "Track", object, HudSprite::SliderTrack, {{0.5f, 0.5f}, {0, 0}, place.size});
    GameObject* fillArea =
        Rect("Fill Area", track->GetGameObject(), {{0.5f, 0.5f}, {0, 0}, place.size - Vector2(4, 4)});
    // Replaces the fixed rect with one that follows the track, 2 units in on each side. A 300 x 20
    // track leaves 296 x 16 for the fill.
    fillArea->GetComponent<eng::RectTransform>()->Configure({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-4, -4});
    eng::RawImage* fill = Image("Fill", *fillArea, HudSprite::SliderFill, {{0, 0}, {0, 0}, {0, 0}});
    // The fill starts with no width at the left edge, and its left pivot makes it grow to the
    // right.
    fill->GetGameObject().GetComponent<eng::RectTransform>()->Configure({0, 0}, {0, 1}, {0.0f, 0.5f}, {0, 0},
                                                                        {0, 0});
    GameObject* handleArea =
        Rect("Handle Slide Area", track->GetGameObject(), {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The handle's travel is shortened by half the track's height at each end. On a 300 x 20 track
    // its centre runs from 10 to 290, so the 36 unit knob overhangs each end by 8.
    handleArea->GetComponent<eng::RectTransform>()->Configure({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                              {-place.size.y, 0});
    eng::RawImage* handle = Image("Handle", *handleArea, HudSprite::SliderHandle, {{0, 0}, {0, 0}, {0, 0}});
    handle->GetGameObject().GetComponent<eng::RectTransform>()->Configure({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                                                          {0, 0}, {knob, knob});
    // The rects are handed over after they are configured, so the layout calls above cannot undo
    // what the slider does to them.
    slider->SetFillRect(fill->GetGameObject().GetComponent<eng::RectTransform>());
    slider->SetHandleRect(handle->GetGameObject().GetComponent<eng::RectTransform>());
    return slider;
}

GameObject* HudFactory::Backdrop(const std::string& name, GameObject& parent, float alpha) const {
    GameObject* object = Stretch(name, parent);
    auto* image = object->AddComponent<eng::RawImage>();
    Sprite(*image, HudSprite::Backdrop);
    image->SetColor({0.0f, 0.0f, 0.0f, alpha});
    return object;
}

HudFactory::Dialog HudFactory::MakeDialog(const std::string& name, GameObject& parent,
                                          const std::string& question, const std::string& textName,
                                          const std::string& yesName, const std::string& yesLabel,
                                          const std::string& noName, const std::string& noLabel) const {
    Dialog dialog;
    dialog.root = Backdrop(name, parent, 0.5f);
    const Vector2 centre(0.5f, 0.5f);
    eng::RawImage* panel =
        Image(name + "Panel", *dialog.root, HudSprite::DialogPanel, {centre, {0, 20}, {660, 360}});
    dialog.text = Label(textName, panel->GetGameObject(), question, {centre, {0, 62}, {600, 170}}, 36);
    dialog.text->SetLineSpacing(1.1f);
    // The buttons hang from the root, not the panel, and are made after it so that they come later
    // in child order. They span -122 to -38 vertically, inside the panel's -160 to 200 and below
    // the question, which ends at -3. A gap of 50 units separates them.
    dialog.yes =
        TextButton(yesName, *dialog.root, HudSprite::YesPill, yesLabel, {centre, {-150, -80}, {250, 84}}, 34);
    dialog.no =
        TextButton(noName, *dialog.root, HudSprite::NoPill, noLabel, {centre, {150, -80}, {250, 84}}, 34);
    // Hiding the root hides everything beneath it, so one activation shows the whole dialog.
    dialog.root->SetActive(false);
    return dialog;
}

} // namespace world
