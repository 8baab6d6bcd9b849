// The 32 named layers and bit masks over them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace eng {

/// Layer names by index; the engine's built-in ones and those the game defines.
class LayerMask {
public:
    static constexpr uint32_t cEverything = 0xffffffffu;
    static constexpr int cIgnoreRaycast = 2;
    /// Names a layer (0..31); later calls replace earlier names.
    static void Define(int layer, const std::string& name);
    /// Index of a named layer, or -1.
    static int NameToLayer(const std::string& name);
    /// Name of a layer, or "" when unnamed.
    static const std::string& LayerToName(int layer);
    /// Mask with the bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<const char*> names);
    /// Restores the built-in names only.
    static void ResetToBuiltIn();
};

} // namespace eng
