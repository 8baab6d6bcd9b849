// Key names for scenario files and logs.
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace eng {

namespace {

// Pairs one spelling with one key. Several entries may share a key, as "Return" and "Enter" do.
// The view owns no text, so a name must outlive the table; string literals do. Letters have no
// entry because both lookups compute them.
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Canonical names first (KeyName returns the first match), then the aliases people type.
constexpr std::array cNamedKeys = {
    NamedKey{"Alpha0", KeyCode::Alpha0},
    NamedKey{"Alpha1", KeyCode::Alpha1},
    NamedKey{"Alpha2", KeyCode::Alpha2},
    NamedKey{"Alpha3", KeyCode::Alpha3},
    NamedKey{"Alpha4", KeyCode::Alpha4},
    NamedKey{"Alpha5", KeyCode::Alpha5},
    NamedKey{"Alpha6", KeyCode::Alpha6},
    NamedKey{"Alpha7", KeyCode::Alpha7},
    NamedKey{"Alpha8", KeyCode::Alpha8},
    NamedKey{"Alpha9", KeyCode::Alpha9},
    NamedKey{"Space", KeyCode::Space},
    NamedKey{"Return", KeyCode::Return},
    NamedKey{"Escape", KeyCode::Escape},
    NamedKey{"Backspace", KeyCode::Backspace},
    NamedKey{"Tab", KeyCode::Tab},
    NamedKey{"Delete", KeyCode::Delete},
    NamedKey{"Insert", KeyCode::Insert},
    NamedKey{"Home", KeyCode::Home},
    NamedKey{"End", KeyCode::End},
    NamedKey{"PageUp", KeyCode::PageUp},
    NamedKey{"PageDown", KeyCode::PageDown},
    NamedKey{"UpArrow", KeyCode::UpArrow},
    NamedKey{"DownArrow", KeyCode::DownArrow},
    NamedKey{"LeftArrow", KeyCode::LeftArrow},
    NamedKey{"RightArrow", KeyCode::RightArrow},
    NamedKey{"LeftShift", KeyCode::LeftShift},
    NamedKey{"RightShift", KeyCode::RightShift},
    NamedKey{"LeftControl", KeyCode::LeftControl},
    NamedKey{"RightControl", KeyCode::RightControl},
    NamedKey{"LeftAlt", KeyCode::LeftAlt},
    NamedKey{"RightAlt", KeyCode::RightAlt},
    NamedKey{"Minus", KeyCode::Minus},
    NamedKey{"Equals", KeyCode::Equals},
    NamedKey{"Comma", KeyCode::Comma},
    NamedKey{"Period", KeyCode::Period},
    NamedKey{"Slash", KeyCode::Slash},
    NamedKey{"Semicolon", KeyCode::Semicolon},
    NamedKey{"Quote", KeyCode::Quote},
    NamedKey{"LeftBracket", KeyCode::LeftBracket},
    NamedKey{"RightBracket", KeyCode::RightBracket},
    NamedKey{"Backslash", KeyCode::Backslash},
    NamedKey{"BackQuote", KeyCode::BackQuote},
    NamedKey{"F1", KeyCode::F1},
    NamedKey{"F2", KeyCode::F2},
    NamedKey{"F3", KeyCode::F3},
    NamedKey{"F4", KeyCode::F4},
    NamedKey{"F5", KeyCode::F5},
    NamedKey{"F6", KeyCode::F6},
    NamedKey{"F7", KeyCode::F7},
    NamedKey{"F8", KeyCode::F8},
    NamedKey{"F9", KeyCode::F9},
    NamedKey{"F10", KeyCode::F10},
    NamedKey{"F11", KeyCode::F11},
    NamedKey{"F12", KeyCode::F12},
    NamedKey{"Keypad0", KeyCode::Keypad0},
    NamedKey{"Keypad1", KeyCode::Keypad1},
    NamedKey{"Keypad2", KeyCode::Keypad2},
    NamedKey{"Keypad3", KeyCode::Keypad3},
    NamedKey{"Keypad4", KeyCode::Keypad4},
    NamedKey{"Keypad5", KeyCode::Keypad5},
    NamedKey{"Keypad6", KeyCode::Keypad6},
    NamedKey{"Keypad7", KeyCode::Keypad7},
    NamedKey{"Keypad8", KeyCode::Keypad8},
    NamedKey{"Keypad9", KeyCode::Keypad9},
    NamedKey{"KeypadEnter", KeyCode::KeypadEnter},
    NamedKey{"KeypadPlus", KeyCode::KeypadPlus},
    NamedKey{"KeypadMinus", KeyCode::KeypadMinus},
    NamedKey{"Enter", KeyCode::Return},
    NamedKey{"Esc", KeyCode::Escape},
    NamedKey{"Up", KeyCode::UpArrow},
    NamedKey{"Down", KeyCode::DownArrow},
    NamedKey{"Left", KeyCode::LeftArrow},
    NamedKey{"Right", KeyCode::RightArrow},
    NamedKey{"Shift", KeyCode::LeftShift},
    NamedKey{"Control", KeyCode::LeftControl},
    NamedKey{"Ctrl", KeyCode::LeftControl},
    NamedKey{"Alt", KeyCode::LeftAlt},
};

// Comparing sizes first lets one index serve both views and stops a prefix from matching: "Up" is
// not "UpArrow".
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 127, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// Handles single letters and digits by arithmetic, then searches the table without regard to case,
// so "esc" gives Escape. Whatever KeyName returns for a letter or a listed key reads back here as
// the same key.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        // Upper-casing first lets one range test accept both "d" and "D"; digits pass through
        // unchanged.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') {
            // Needs KeyCode::A to KeyCode::Z to be consecutive and in alphabetical order: 'D' is
            // offset 3 from 'A', so it becomes the third value after KeyCode::A.
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        }
        if (c >= '0' && c <= '9') {
            // Needs Alpha0 to Alpha9 to be consecutive too: "7" becomes Alpha7. The keypad digit
            // is reached only by its full name, "Keypad7".
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        }
    }
    // Other single characters, such as "-", also get here and find nothing, since every name in
    // the table has at least two characters; that key must be written "Minus".
    for (const NamedKey& entry : cNamedKeys) {
        if (SameIgnoringCase(entry.name, name)) {
            return entry.key;
        }
    }
    // An empty name ends here too, so callers have to test the result before using it.
    return std::nullopt;
}

std::string KeyName(KeyCode key) {
    const int index = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) {
        // The reverse of the letter arithmetic in KeyCodeFromName, with the same need for
        // consecutive values: offset 3 gives "D".
        return std::string(1, static_cast<char>('A' + (index - static_cast<int>(KeyCode::A))));
    }
    // Digits are named from the table, so Alpha7 comes out as "Alpha7" although KeyCodeFromName
    // also takes the short "7".
    for (const NamedKey& entry : cNamedKeys) {
        if (entry.key == key) {
            return std::string(entry.name);
        }
    }
    // Any value that is neither a letter nor in the table ends here. KeyCodeFromName does not
    // accept "None", so this text does not read back as a key.
    return "None";
}

} // namespace eng
