/*
 * Keeps one program-wide table of 32 layer names and turns names into indices and bit masks.
 * Lookups read the same table that Define and ResetToBuiltIn write, so a mask reflects the names
 * in force when it was built and does not follow later renames.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace eng {

namespace {

std::array<std::string, 32> BuiltInNames() {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = BuiltInNames();
    return names;
}

} // namespace

void LayerMask::Define(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) {
        Names()[static_cast<size_t>(layer)] = name;
    }
}

int LayerMask::NameToLayer(const std::string& name) {
    for (size_t i = 0; i < 32; ++i) {
        // Unnamed slots hold empty strings, so an empty query is refused rather than matched to
        // one. With duplicate names the lowest index wins.
        if (!name.empty() && Names()[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= 32) {
        return empty;
    }
    return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Layers 4 and 5 together give 0x30; the unsigned 1 keeps layer 31 valid.
            mask |= 1u << layer;
        }
    }
    return mask;
}

void LayerMask::ResetToBuiltIn() {
    Names() = BuiltInNames();
}

} // namespace eng
