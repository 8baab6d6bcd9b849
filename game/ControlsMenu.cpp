/*
 * Shows the bindings and lets the player change them. A click on a row puts its action in
 * mWaiting; Update then polls keys and buttons until one goes down, hands it to the
 * ControlBindings held by DesktopControls on the same object, and clears mWaiting. Refresh writes
 * rows and prompt from the bindings and mWaiting, so a change to either needs a Refresh before it
 * shows.
 */
#include "game/ControlsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/DesktopControls.h"

#include <string>

namespace game {

using eng::Input;
using eng::KeyCode;
using eng::PadButton;

namespace {

constexpr const char* cHint = "Click an action, then press its new key or controller button";

} // namespace

void ControlsMenu::Start() {
    if (OpenButton != nullptr) {
        OpenButton->OnClick().AddListener([this] { Open(); });
    }
    if (CloseButton != nullptr) {
        CloseButton->OnClick().AddListener([this] {
            // Cleared first because Back would otherwise only cancel the wait; the close button
            // has to close the panel in one click.
            mWaiting.reset();
            Back();
        });
    }
    if (ResetButton != nullptr) {
        ResetButton->OnClick().AddListener([this] {
            if (ControlBindings* bindings = Bindings()) {
                bindings->ResetToDefaults();
            }
            mWaiting.reset();
            Refresh();
        });
    }
    for (size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i] != nullptr) {
            // i is captured by value, since the click comes after the loop has ended. The row's
            // index becomes the action's number, so Rows must follow the order of ControlAction.
            Rows[i]->OnClick().AddListener([this, i] {
                mWaiting = static_cast<ControlAction>(i);
                Refresh();
            });
        }
    }
    if (DeadZoneSlider != nullptr) {
        DeadZoneSlider->OnValueChanged().AddListener([this](float value) {
            if (ControlBindings* bindings = Bindings()) {
                bindings->SetDeadZone(value);
            }
        });
    }
    if (LookSpeedSlider != nullptr) {
        LookSpeedSlider->OnValueChanged().AddListener([this](float value) {
            if (ControlBindings* bindings = Bindings()) {
                bindings->SetLookSpeed(value);
            }
        });
    }
}

// Null when no DesktopControls sits on this object, so callers check it. The pointer leads to that
// component's own bindings, not a copy, so edits reach the controls directly.
ControlBindings* ControlsMenu::Bindings() const {
    auto* desktop = GetComponent<DesktopControls>();
    return desktop != nullptr ? &desktop->Bindings : nullptr;
}

bool ControlsMenu::Showing() const {
    return Panel != nullptr && Panel->ActiveInHierarchy();
}

void ControlsMenu::Open() {
    if (Panel == nullptr) {
        return;
    }
    // A wait can outlast the panel if something else hid it; without this the first key after
    // reopening would be bound.
    mWaiting.reset();
    if (Settings != nullptr) {
        Settings->SetActive(false);
    }
    Panel->SetActive(true);
    if (ControlBindings* bindings = Bindings()) {
        if (DeadZoneSlider != nullptr) {
            // Set without notifying, since the listener from Start would write the value straight
            // back to the bindings.
            DeadZoneSlider->SetValueWithoutNotify(bindings->DeadZone());
        }
        if (LookSpeedSlider != nullptr) {
            LookSpeedSlider->SetValueWithoutNotify(bindings->LookSpeed());
        }
    }
    Refresh();
}

void ControlsMenu::Back() {
    if (mWaiting) {
        mWaiting.reset();
        Refresh();
        return;
    }
    if (Panel != nullptr) {
        Panel->SetActive(false);
    }
    if (Settings != nullptr) {
        Settings->SetActive(true);
    }
}

void ControlsMenu::Update() {
    if (!mWaiting || !Showing()) {
        return;
    }
    ControlBindings* bindings = Bindings();
    if (bindings == nullptr) {
        return;
    }
    // Escape gives up waiting (DesktopControls sees it); any other key or button is the new binding.
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (key != KeyCode::Escape && Input::GetKeyDown(key)) {
            // mWaiting is read before it is cleared. The return limits a click to one binding: of
            // several keys down in one frame the lowest-numbered wins, and a key wins over a
            // button.
            bindings->BindKey(*mWaiting, key);
            mWaiting.reset();
            Refresh();
            return;
        }
    }
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        const auto button = static_cast<PadButton>(b);
        // Start is left out because DesktopControls uses it to step back from this menu.
        if (button != PadButton::Start && Input::GetPadButtonDown(button)) {
            bindings->BindPad(*mWaiting, button);
            mWaiting.reset();
            Refresh();
            return;
        }
    }
}

void ControlsMenu::Refresh() {
    const ControlBindings* bindings = Bindings();
    if (bindings == nullptr) {
        return;
    }
    for (size_t i = 0; i < RowTexts.size(); ++i) {
        eng::Text* text = RowTexts[i].Get();
        if (text == nullptr) {
            continue;
        }
        const auto action = static_cast<ControlAction>(i);
        std::string line = ControlBindings::Label(action) + ":  " + bindings->KeyLabel(action);
        if (bindings->SecondKey(action) != KeyCode::None) {
            line += ", " + eng::KeyName(bindings->SecondKey(action));
        }
        const std::string pad = bindings->PadLabel(action);
        if (!pad.empty()) {
            line += "  |  " + pad;
        }
        // An empty mWaiting equals no action, so only the waiting row shows the dots.
        if (mWaiting == action) {
            line = ControlBindings::Label(action) + ":  ...";
        }
        if (text->GetText() != line) {
            text->SetText(line);
        }
    }
    if (Prompt != nullptr) {
        Prompt->SetText(mWaiting
                            ? "Press a key or a controller button for " + ControlBindings::Label(*mWaiting)
                            : std::string(cHint));
    }
}

} // namespace game
