// The looks a material can be drawn with, found by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A named way of drawing a surface. The renderer knows four: "Standard" (lit by the sun and the sky,
/// receives shadows), "Unlit" (flat colour), "Transparent" (lit, blended) and "Unlit/Transparent".
class Shader {
public:
    /// The built-in shader of that name, or nullptr.
    static std::shared_ptr<const Shader> Find(const std::string& name);
    static std::shared_ptr<const Shader> Standard() { return Find("Standard"); }
    /// Every built-in shader.
    static const std::vector<std::shared_ptr<const Shader>>& All();

    const std::string& Name() const { return mName; }
    /// Shaded by the light, the ambient sky and shadows.
    bool IsLit() const { return mLit; }
    /// Blended over what is behind, drawn after opaque surfaces, far to near.
    bool IsTransparent() const { return mTransparent; }

    Shader(std::string name, bool lit, bool transparent)
        : mName(std::move(name)), mLit(lit), mTransparent(transparent) {}

private:
    std::string mName;
    bool mLit;
    bool mTransparent;
};

} // namespace eng
