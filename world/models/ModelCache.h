// Meshes and materials shared by every model instance, so that copies of a template draw together.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <functional>
#include <memory>
#include <string>

namespace world {

/// Process-wide cache: one lit material per colour and one mesh per key, built on first request.
class ModelCache {
public:
    /// The shared material of a colour (named after it).
    static std::shared_ptr<eng::Material> MaterialFor(const eng::Color& color);
    /// The shared mesh of `key`, made by `make` the first time the key is asked for.
    static std::shared_ptr<eng::Mesh> MeshFor(const std::string& key,
                                              const std::function<std::shared_ptr<eng::Mesh>()>& make);
    /// How many meshes have been built so far.
    static int MeshCount();
};

} // namespace world
