// The built-in shader table.
#include "engine/render/Shader.h"

namespace eng {

const std::vector<std::shared_ptr<const Shader>>& Shader::All() {
    // Built on the first call and kept for the rest of the run, so repeated lookups of one name
    // return the same object.
    static const std::vector<std::shared_ptr<const Shader>> shaders = {
        std::make_shared<const Shader>("Standard", true, false),
        std::make_shared<const Shader>("Unlit", false, false),
        std::make_shared<const Shader>("Transparent", true, true),
        std::make_shared<const Shader>("Unlit/Transparent", false, true),
    };
    return shaders;
}

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
    for (const auto& shader : All()) {
        // The match is exact and case-sensitive: "unlit" matches no entry and ends in nullptr.
        if (shader->Name() == name) {
            return shader;
        }
    }
    return nullptr;
}

} // namespace eng
