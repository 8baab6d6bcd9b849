// Controller button and axis names for scenario files and the bindings store.
#include "engine/input/PadCode.h"

#include <array>
#include <cctype>

namespace eng {

namespace {

// Translates controller buttons and axes to text and back through two constant tables indexed by
// enumerator value. Reading a name scans a table and casts the matching index to the enum; writing
// one indexes the same table, so both directions agree as long as the entries keep the
// enumerators' order. Nothing here changes state, so calls may come in any order.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> cButtonNames = {"a",
                                                                                              "b",
                                                                                              "x",
                                                                                              "y",
                                                                                              "back",
                                                                                              "guide",
                                                                                              "start",
                                                                                              "leftstick",
                                                                                              "rightstick",
                                                                                              "leftshoulder",
                                                                                              "rightshoulder",
                                                                                              "dpup",
                                                                                              "dpdown",
                                                                                              "dpleft",
                                                                                              "dpright"};

// A new axis needs its name at the same position here: the array is sized by Count, so a forgotten
// entry compiles as an empty name.
constexpr std::array<std::string_view, static_cast<size_t>(PadAxis::Count)> cAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// Only a is lowercased, so b must already be lowercase: "LeftX" matches "leftx", but with the
// arguments swapped it would not.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast is needed because std::tolower is undefined for negative values other than EOF,
        // which a non-ASCII char can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) {
            return false;
        }
    }
    return true;
}

// E appears only in the return type, so callers must name it, while N is deduced. For example,
// "DpUp" matches entry 11, which casts to PadButton::DpUp.
template <class E, size_t N>
std::optional<E> FindName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (SameLetters(name, names[i])) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    return FindName<PadButton>(cButtonNames, name);
}

// Buttons and axes are searched separately: "leftstick" is a button name and gives nullopt here.
std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    return FindName<PadAxis>(cAxisNames, name);
}

std::string PadButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    // Count and out-of-range values give an empty string; a negative value wraps to a huge index,
    // so one comparison covers both ends.
    return i < cButtonNames.size() ? std::string(cButtonNames[i]) : std::string();
}

std::string PadAxisName(PadAxis axis) {
    const auto i = static_cast<size_t>(axis);
    return i < cAxisNames.size() ? std::string(cAxisNames[i]) : std::string();
}

} // namespace eng
