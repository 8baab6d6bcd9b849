// Frame hooks of the UI and the registry properties that scenarios read UI elements by.
#include "engine/ui/UiSystem.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

/// A label's own text, or else a button's label.
Text* LabelOf(GameObject& object) {
    // The object's own Text wins even when it is also a button. Both "text" and "shownText"
    // resolve through here, so they speak of the same label.
    if (Text* text = object.GetComponent<Text>()) {
        return text;
    }
    if (object.GetComponent<Button>() != nullptr) {
        return object.GetComponentInChildren<Text>(true);
    }
    return nullptr;
}

/// The graphic whose enabled flag "enabled" reads: a raw image before a label.
Graphic* ShownGraphicOf(GameObject& object) {
    // Unlike LabelOf this never looks at children, so a button whose label sits on a child can
    // have "text" yet no "enabled".
    if (RawImage* image = object.GetComponent<RawImage>()) {
        return image;
    }
    return object.GetComponent<Text>();
}

/// Whether an element is on screen now: active, under an enabled canvas, its graphic (if any) enabled.
bool Shown(GameObject& object) {
    if (!object.ActiveInHierarchy() || object.DestroyRequested() ||
        object.GetComponent<RectTransform>() == nullptr) {
        return false;
    }
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (canvas == nullptr || !canvas->Enabled()) {
        return false;
    }
    // Starts at the object itself and climbs to the root, because one hidden RectTransform hides
    // everything below it. UiElementList::Walk gets the same effect on the way down by dropping
    // the subtree.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const auto* rect = t->GetGameObject().GetComponent<RectTransform>();
        if (rect != nullptr && !rect->ShownForInput()) {
            return false;
        }
    }
    // A label with an empty string counts as not shown even while its component is enabled.
    if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->GetText().empty()) {
        return false;
    }
    const Graphic* graphic = ShownGraphicOf(object);
    // An element with neither a raw image nor a label has no flag to check, so the tests above
    // decide alone.
    return graphic == nullptr || graphic->Enabled();
}

void RegisterProperties() {
    Registry& registry = Registry::Instance();
    registry.Computed(
        "Screen.safeInsets",
        [] {
            const Input::SafeInsets insets = Input::GetSafeInsets();
            return Value::Vec4(insets.left, insets.top, insets.right, insets.bottom);
        },
        [](const Value& v) {
            // A value of another kind is refused and the insets stay as they were. The fourth
            // component is in v.w, beside the vector that holds the first three.
            if (v.kind != Value::Kind::Vec4) {
                return false;
            }
            Input::SetSafeInsets({v.v.x, v.v.y, v.v.z, v.w});
            return true;
        });
    registry.ObjectProperty("screenRect", [](GameObject& go) -> std::optional<Value> {
        // No value means the object is not a UI element at all; a UI element that is merely hidden
        // gives four zeros instead.
        if (go.GetComponent<RectTransform>() == nullptr) {
            return std::nullopt;
        }
        if (!Shown(go)) {
            return Value::Vec4(0.0f, 0.0f, 0.0f, 0.0f);
        }
        const UiRect r = RectTransform::ScreenBounds(RectTransform::PlacementOf(go));
        // UI space counts y up from the bottom and the property counts down from the top, so the
        // rect's upper edge is subtracted from the screen height. On a 1080-pixel-high screen, y =
        // 100 and height = 50 give a top of 930.
        const float top = static_cast<float>(Input::ScreenHeight()) - (r.y + r.height);
        return Value::Vec4(r.x, top, r.width, r.height);
    });
    registry.ObjectProperty(
        "text",
        [](GameObject& go) -> std::optional<Value> {
            const Text* text = LabelOf(go);
            return text != nullptr ? std::optional<Value>(Value::String(text->GetText())) : std::nullopt;
        },
        [](GameObject& go, const Value& v) {
            Text* text = LabelOf(go);
            // Only a string is accepted; numbers are not converted, and the label stays unchanged
            // on failure.
            if (text == nullptr || v.kind != Value::Kind::String) {
                return false;
            }
            text->SetText(v.s);
            return true;
        });
    // The lines a label draws, which lose what its box cannot hold.
    registry.ObjectProperty("shownText", [](GameObject& go) -> std::optional<Value> {
        const Text* text = LabelOf(go);
        if (text == nullptr) {
            return std::nullopt;
        }
        std::string shown;
        // Lines come from the layout, so breaks made by wrapping appear as newlines too: "Hello"
        // and "World" become "Hello\nWorld".
        for (const std::string& line : text->CurrentLayout().lines) {
            shown += (shown.empty() ? "" : "\n") + line;
        }
        return Value::String(shown);
    });
    registry.ObjectProperty(
        "anchored",
        [](GameObject& go) -> std::optional<Value> {
            const RectTransform* rect = go.GetComponent<RectTransform>();
            return rect != nullptr ? std::optional<Value>(Value::Vec2(rect->AnchoredPosition()))
                                   : std::nullopt;
        },
        [](GameObject& go, const Value& v) {
            RectTransform* rect = go.GetComponent<RectTransform>();
            Vector2 position;
            // FromValue fills the local position first, so a value that does not convert leaves
            // the element where it was.
            if (rect == nullptr || !registry_detail::FromValue(v, position)) {
                return false;
            }
            rect->SetAnchoredPosition(position);
            return true;
        });
    registry.ObjectProperty(
        "enabled",
        [](GameObject& go) -> std::optional<Value> {
            // Reads the component's own flag only; an enabled graphic under an inactive parent
            // still gives true here but false from "visible".
            const Graphic* graphic = ShownGraphicOf(go);
            return graphic != nullptr ? std::optional<Value>(Value::Bool(graphic->Enabled())) : std::nullopt;
        },
        [](GameObject& go, const Value& v) {
            Graphic* graphic = ShownGraphicOf(go);
            bool enabled = false;
            if (graphic == nullptr || !registry_detail::FromValue(v, enabled)) {
                return false;
            }
            graphic->SetEnabled(enabled);
            return true;
        });
    // Whether the element draws anything now: shown (as for screenRect) and not faded out to nothing.
    registry.ObjectProperty("visible", [](GameObject& go) -> std::optional<Value> {
        const Graphic* graphic = ShownGraphicOf(go);
        if (graphic == nullptr) {
            return std::nullopt;
        }
        // Both tests are needed, since a graphic faded to zero alpha is still enabled and laid
        // out.
        return Value::Bool(Shown(go) && graphic->DrawColor().a > 0.0f);
    });
    // The corners of the part of its texture that a raw image shows, in texture units.
    registry.ObjectProperty("uvMin", [](GameObject& go) -> std::optional<Value> {
        const RawImage* image = go.GetComponent<RawImage>();
        return image != nullptr ? std::optional<Value>(Value::Vec2({image->UvRect().x, image->UvRect().y}))
                                : std::nullopt;
    });
    registry.ObjectProperty("uvMax", [](GameObject& go) -> std::optional<Value> {
        const RawImage* image = go.GetComponent<RawImage>();
        if (image == nullptr) {
            return std::nullopt;
        }
        // The rect stores a corner and a size, so the far corner is their sum: x = 0.25 with width
        // = 0.5 gives 0.75.
        const UiRect uv = image->UvRect();
        return Value::Vec2({uv.x + uv.width, uv.y + uv.height});
    });
    registry.ObjectProperty(
        "value",
        [](GameObject& go) -> std::optional<Value> {
            const Slider* slider = go.GetComponent<Slider>();
            return slider != nullptr ? std::optional<Value>(Value::Float(slider->Value())) : std::nullopt;
        },
        [](GameObject& go, const Value& v) {
            Slider* slider = go.GetComponent<Slider>();
            float value = 0.0f;
            if (slider == nullptr || !registry_detail::FromValue(v, value)) {
                return false;
            }
            slider->SetValue(value);
            return true;
        });
}

} // namespace

// The static is built on the first call, and its constructor is what registers the properties.
// Until something calls Instance, none of them can be looked up by name.
UiSystem& UiSystem::Instance() {
    static UiSystem system;
    return system;
}

UiSystem::UiSystem() {
    RegisterProperties();
}

void UiSystem::ProcessInput() {
    const Scene* scene = SceneManager::ActiveScene();
    if (scene == nullptr) {
        return;
    }
    // Hit-testing uses Input's screen size while Render takes its size from the caller; the two
    // must agree for a press to land on what is drawn.
    mEvents.Process(Input::PointerEvents(), *scene, Input::ScreenWidth(), Input::ScreenHeight());
}

void UiSystem::Render(int width, int height) {
    const Scene* scene = SceneManager::ActiveScene();
    // Cleared before the scene check, so LastBatch is empty rather than left over from an earlier
    // frame when no scene is active.
    mBatch.Clear();
    if (scene == nullptr) {
        return;
    }
    mElements.Build(*scene, width, height);
    for (const UiElementList::Entry& entry : mElements.Entries()) {
        // Populate runs in list order, which fixes what ends up on top. Reordering entries to
        // merge more runs would change the picture where graphics overlap.
        entry.graphic->Populate(mBatch, entry.placement);
    }
    // The entries point at graphics the scene may destroy before the next frame, so they are
    // dropped at once. The batch is kept for LastBatch.
    mElements.Clear();
    mRenderer.Draw(mBatch, width, height);
}

bool UiSystem::ElementCentre(const std::string& objectName, Vector2& pixel) const {
    GameObject* object = Registry::FindObject(objectName);
    // Looser than Shown: a disabled graphic, an empty label or a hidden RectTransform still has a
    // centre here. On failure pixel is left untouched.
    if (object == nullptr || !object->ActiveInHierarchy() || object->DestroyRequested() ||
        object->GetComponent<RectTransform>() == nullptr ||
        object->GetComponentInParent<Canvas>() == nullptr) {
        return false;
    }
    const RectTransform::Placement placement = RectTransform::PlacementOf(*object);
    // The centre is taken in the element's own space and then transformed, so scaling or rotation
    // is accounted for. Only then is y flipped: 125 up from the bottom of a 1080-pixel-high screen
    // becomes 955 down from the top.
    const Vector2 centre = placement.toScreen.Apply(placement.rect.Center());
    pixel = {centre.x, static_cast<float>(Input::ScreenHeight()) - centre.y};
    return true;
}

// The element list needs no clearing, as Render empties it before returning. The renderer keeps
// its GL objects, and the registered properties stay in place.
void UiSystem::Reset() {
    mEvents.Reset();
    mBatch.Clear();
}

} // namespace eng
