// Material edits and instancing.
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace eng {

// An explicit null shader also becomes the standard one, so IsLit and IsTransparent can
// dereference mShader unchecked.
Material::Material(std::string name, const Color& color, std::shared_ptr<const Shader> shader)
    : mName(std::move(name)), mColor(color), mShader(shader ? std::move(shader) : Shader::Standard()) {}

// Texture and shader are shared with the source, not cloned. The version is not copied and
// restarts at 1.
Material::Material(const Material& other)
    : mName(other.mName), mColor(other.mColor), mTexture(other.mTexture), mShader(other.mShader) {}

std::shared_ptr<Material> Material::Instance(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->mName = source.mName + " (Instance)";
    return copy;
}

// Built on the first call; later callers get the same object, so editing it affects every user.
const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Default-Material");
    return material;
}

void Material::SetColor(const Color& color) {
    mColor = color;
    ++mVersion;
}

void Material::SetTexture(std::shared_ptr<Texture> texture) {
    mTexture = std::move(texture);
    ++mVersion;
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
    // A null leaves the version alone too, so nothing rebuilds.
    if (shader) {
        mShader = std::move(shader);
        ++mVersion;
    }
}

} // namespace eng
