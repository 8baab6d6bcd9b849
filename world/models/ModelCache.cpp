/*
 * Keeps materials and meshes in two function-local maps, created on first use and holding a
 * reference to each entry, so cached items outlive the models that use them.
 */
#include "world/models/ModelCache.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace world {

namespace {

std::unordered_map<std::string, std::shared_ptr<eng::Material>>& Materials() {
    static std::unordered_map<std::string, std::shared_ptr<eng::Material>> materials;
    return materials;
}

std::unordered_map<std::string, std::shared_ptr<eng::Mesh>>& Meshes() {
    static std::unordered_map<std::string, std::shared_ptr<eng::Mesh>> meshes;
    return meshes;
}

// Clamping keeps each channel to two hex digits. Colours that round to the same bytes share one
// material: 0.500 and 0.501 both give 128.
int Byte(float channel) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

} // namespace

std::shared_ptr<eng::Material> ModelCache::MaterialFor(const eng::Color& color) {
    char name[32];
    std::snprintf(name, sizeof name, "Paint %02X%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b),
                  Byte(color.a));
    auto& slot = Materials()[name];
    if (!slot) {
        slot = std::make_shared<eng::Material>(name, color);
    }
    return slot;
}

std::shared_ptr<eng::Mesh> ModelCache::MeshFor(const std::string& key,
                                               const std::function<std::shared_ptr<eng::Mesh>()>& make) {
    // References into an unordered_map survive rehashing, so `slot` stays valid even if `make`
    // requests another key.
    auto& slot = Meshes()[key];
    if (!slot) {
        slot = make();
    }
    return slot;
}

int ModelCache::MeshCount() {
    return static_cast<int>(Meshes().size());
}

} // namespace world
