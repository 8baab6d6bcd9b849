// Surface description shared by renderers: colour, optional texture and the shader that draws it.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Shader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Texture;

/// A material; renderers share one through a shared pointer, or own a private copy (Instance).
class Material {
public:
    /// A white "Standard" material unless told otherwise.
    explicit Material(std::string name = "New Material", const Color& color = Color::White(),
                      std::shared_ptr<const Shader> shader = Shader::Standard());
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    /// A private copy named "<name> (Instance)".
    static std::shared_ptr<Material> Instance(const Material& source);
    /// The engine's shared fallback, a white "Standard" material named "Default-Material".
    static const std::shared_ptr<Material>& Default();

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    /// Colour (sRGB, alpha used by transparent shaders); multiplies the texture and vertex colours.
    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& color);
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<const Shader>& GetShader() const { return mShader; }
    /// Changes the shader; a null shader keeps the current one.
    void SetShader(std::shared_ptr<const Shader> shader);

    bool IsLit() const { return mShader->IsLit(); }
    bool IsTransparent() const { return mShader->IsTransparent(); }
    /// Bumped on every change, so merged geometry that baked this material knows to rebuild.
    uint64_t Version() const { return mVersion; }

private:
    std::string mName;
    Color mColor;
    std::shared_ptr<Texture> mTexture;
    std::shared_ptr<const Shader> mShader;
    uint64_t mVersion = 1;
};

} // namespace eng
