// Virtual buttons as queued presses applied at the frame boundary, and axes overridden from code.
#include "engine/input/VirtualInput.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"

#include <map>
#include <vector>

namespace eng {

namespace {

// `held` lasts until a release is applied, while `down` and `up` are edges that the next
// BeginFrame clears.
struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
};

// The queue keeps calls in order until BeginFrame moves them into `buttons`; `axes` bypasses it
// and changes at once.
struct State {
    std::map<std::string, Button> buttons;
    std::vector<std::pair<std::string, bool>> queue;
    std::map<std::string, float> axes;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void VirtualInput::PressButton(const std::string& name) {
    S().queue.emplace_back(name, true);
}

void VirtualInput::ReleaseButton(const std::string& name) {
    S().queue.emplace_back(name, false);
}

bool VirtualInput::GetButton(const std::string& name) {
    // find, unlike operator[], adds no entry, so merely asking about a name does not make
    // ButtonExists true.
    const auto it = S().buttons.find(name);
    return it != S().buttons.end() && it->second.held;
}

bool VirtualInput::GetButtonDown(const std::string& name) {
    const auto it = S().buttons.find(name);
    return it != S().buttons.end() && it->second.down;
}

bool VirtualInput::GetButtonUp(const std::string& name) {
    const auto it = S().buttons.find(name);
    return it != S().buttons.end() && it->second.up;
}

bool VirtualInput::ButtonExists(const std::string& name) {
    if (S().buttons.count(name) != 0) {
        return true;
    }
    // A button first used in this frame has no map entry until BeginFrame, so the queue is
    // searched as well.
    for (const auto& [queued, down] : S().queue) {
        if (queued == name) {
            return true;
        }
    }
    return false;
}

void VirtualInput::SetAxis(const std::string& name, float value) {
    S().axes[name] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void VirtualInput::ClearAxis(const std::string& name) {
    S().axes.erase(name);
}

// An axis set to 0 still overrides the keyboard; only removing its entry hands control back.
float VirtualInput::GetAxis(const std::string& name) {
    const auto it = S().axes.find(name);
    return it != S().axes.end() ? it->second : Input::GetAxis(name);
}

void VirtualInput::BeginFrame() {
    State& s = S();
    for (auto& [name, button] : s.buttons) {
        button.down = false;
        button.up = false;
    }
    std::vector<std::pair<std::string, bool>> queue;
    queue.swap(s.queue);
    for (const auto& [name, press] : queue) {
        Button& button = s.buttons[name];
        if (press) {
            // A second press of a held button is a new press: a finger that slid off the jump picture
            // leaves it held, and the next finger landing on it must still jump.
            button.held = true;
            button.down = true;
        } else if (button.held) {
            button.held = false;
            button.up = true;
        }
    }
}

void VirtualInput::Reset() {
    S() = State{};
}

} // namespace eng
