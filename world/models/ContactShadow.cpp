/*
 * Lays a soft dark patch under an object to suggest its shadow on the ground. The texture and
 * material are made once, on first use, and shared by every patch; each patch differs only in its
 * parent, layer and scale.
 */
#include "world/models/ContactShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "world/models/ModelCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace world {

namespace {

constexpr int cSide = 64;
// The outer share of the patch over which it fades out.
constexpr float cFade = 0.45f;

std::shared_ptr<eng::Material> ShadowMaterial() {
    static const std::shared_ptr<eng::Material> material = [] {
        // Black, darkest over most of the patch and fading to nothing over its outer part; the rounded
        // square shape suits a car's footprint as well as a person's.
        std::vector<uint8_t> pixels(static_cast<size_t>(cSide * cSide * 4), 0);
        for (int y = 0; y < cSide; ++y) {
            for (int x = 0; x < cSide; ++x) {
                // Samples at pixel centres, so u and v run from about -0.984 to 0.984, symmetric
                // about the middle.
                const float u = (static_cast<float>(x) + 0.5f) / cSide * 2.0f - 1.0f;
                const float v = (static_cast<float>(y) + 0.5f) / cSide * 2.0f - 1.0f;
                // The fourth powers give a rounded square: d is 1 at the middle of an edge but
                // about 1.19 at a corner, so the corners stay clear.
                const float d = std::sqrt(std::sqrt(u * u * u * u + v * v * v * v));
                const float fall = std::clamp((1.0f - d) / cFade, 0.0f, 1.0f);
                // Smooths the ramp so that it starts and ends without a visible edge. Up to d =
                // 0.55 the patch has full darkness, and at d = 0.775 it has half.
                const float alpha = ContactShadow::cCentreDarkness * fall * fall * (3.0f - 2.0f * fall);
                // Only the alpha byte is written; the colour bytes keep the zero they were filled
                // with, which is black.
                pixels[static_cast<size_t>((y * cSide + x) * 4 + 3)] =
                    static_cast<uint8_t>(std::lround(alpha * 255.0f));
            }
        }
        auto made = std::make_shared<eng::Material>("ContactShadow", eng::Color(0.0f, 0.0f, 0.0f, 1.0f),
                                                    eng::Shader::Find("Unlit/Transparent"));
        made->SetTexture(eng::Texture::FromPixels(cSide, cSide, pixels.data()));
        return made;
    }();
    return material;
}

} // namespace

// Width and length are in the owner's space, so a scaled owner scales its patch too. The owner's
// layer is copied here, so it must be set beforehand.
eng::GameObject* ContactShadow::Add(eng::GameObject& owner, float width, float length) {
    eng::GameObject* patch = owner.GetScene().CreateGameObject("ContactShadow", &owner.GetTransform());
    patch->SetLayer(owner.Layer());
    patch->GetTransform().SetLocalPosition(eng::Vector3(0.0f, cLift, 0.0f));
    patch->GetTransform().SetLocalScale(eng::Vector3(width, 1.0f, length));
    // The plane measures 1 by 1, so the scale above is directly the patch's size.
    patch->AddComponent<eng::MeshFilter>(
        ModelCache::MeshFor("ContactShadow", [] { return eng::PrimitiveMesh::Plane(1.0f, 1.0f); }));
    // The material is shared, so changing it through one renderer's patch would change them all.
    auto* renderer = patch->AddComponent<eng::MeshRenderer>(ShadowMaterial());
    renderer->SetCastShadows(false);
    renderer->SetReceiveShadows(false);
    return patch;
}

} // namespace world
