/*
 * Builds the two start scenes from code, art included: the skyline and the spinner ring are
 * computed pixel by pixel and turned into textures. Both scenes begin with BuildBackdrop, which
 * makes the camera, the canvas and the title, and then add an object with the scene's script. The
 * loading scene looks up that canvas by name to hang its spinner on it, so the backdrop has to
 * come first.
 */
#include "world/StartScreens.h"

#include "cameras/StartScreenScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace world {

using eng::Vector2;

namespace {

/// Dusk over the harbour: a sky gradient with a skyline of towers and lit windows.
std::shared_ptr<eng::Texture> SkylineTexture() {
    constexpr int w = 256;
    constexpr int h = 144;
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
    // The fixed seed gives the same towers and windows on every run.
    uint32_t seed = 12345u;
    const auto next = [&seed] {
        // The product wraps at 32 bits; the top 24 bits divided by 2^24 then give a value from 0
        // up to, but not including, 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<int> skyline(w);
    for (int x = 0; x < w;) {
        // Towers are 6 to 19 columns wide and start at row 40 to 99; a draw of 0.5 gives width 13
        // or row 70.
        const int width = 6 + static_cast<int>(next() * 14.0f);
        const int top = 40 + static_cast<int>(next() * 60.0f);
        // Moves x along as well, so the outer loop continues at the next tower; the last one is
        // cut off at the right edge.
        for (int i = 0; i < width && x < w; ++i, ++x) {
            skyline[static_cast<size_t>(x)] = top;
        }
    }
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
            // Deep blue at the top to a warm orange glow at the horizon.
            float r = eng::Mathf::Lerp(0.10f, 0.98f, t * t);
            float g = eng::Mathf::Lerp(0.12f, 0.55f, t * t);
            float b = eng::Mathf::Lerp(0.32f, 0.35f, t);
            // Rows count downwards, so a smaller value in skyline means a taller tower: with 40,
            // rows 41 to 143 are wall.
            if (y > skyline[static_cast<size_t>(x)] + 0) {
                r = 0.07f;
                g = 0.08f;
                b = 0.13f;
                // The draw comes last, so only wall pixels on the window grid use up a random
                // number; another order would change which windows are lit.
                const bool window = (x % 4 == 1) && (y % 5 == 2) && next() < 0.45f;
                if (window) {
                    r = 1.0f;
                    g = 0.82f;
                    b = 0.45f;
                }
            }
            p[0] = static_cast<uint8_t>(r * 255.0f);
            p[1] = static_cast<uint8_t>(g * 255.0f);
            p[2] = static_cast<uint8_t>(b * 255.0f);
            p[3] = 255;
        }
    }
    return eng::Texture::FromPixels(w, h, pixels.data());
}

/// A ring with a bright head, for the loading spinner.
std::shared_ptr<eng::Texture> SpinnerTexture() {
    constexpr int size = 64;
    // Starts with zero alpha everywhere, so pixels the loop skips stay transparent.
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - 31.5f;
            const float dy = static_cast<float>(y) - 31.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < 22.0f || r > 30.0f) {
                continue;
            }
            // Turns the angle from -PI..PI into 0..1, which raises alpha from 40 to 255 once round
            // the ring; head and tail meet where dx is negative and dy changes sign.
            const float angle = std::atan2(dy, dx) / (2.0f * eng::Mathf::PI) + 0.5f;
            uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
            p[0] = 255;
            p[1] = 255;
            p[2] = 255;
            p[3] = static_cast<uint8_t>(40.0f + 215.0f * angle);
        }
    }
    return eng::Texture::FromPixels(size, size, pixels.data());
}

eng::GameObject& UiObject(eng::Scene& scene, eng::GameObject& parent, const char* name, Vector2 anchorMin,
                          Vector2 anchorMax, Vector2 position, Vector2 size) {
    eng::GameObject& object = *scene.CreateGameObject(name, &parent.GetTransform());
    object.AddComponent<eng::RectTransform>()->Configure(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    return object;
}

eng::Text& Label(eng::Scene& scene, eng::GameObject& parent, const char* name, const char* text, int size,
                 Vector2 position) {
    auto* label = UiObject(scene, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {1000, 120})
                      .AddComponent<eng::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return *label;
}

} // namespace

void StartScreens::BuildBackdrop(eng::Scene& scene, const char* subtitle) {
    eng::GameObject& camera = *scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<eng::Camera>()->SetClearFlags(eng::CameraClearFlags::SolidColor);

    eng::GameObject& canvas = *scene.CreateGameObject("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>()->SetReferenceResolution({1280, 720});
    // Anchors from 0 to 1 with zero extra size stretch the picture over the whole canvas.
    eng::GameObject& backdrop = UiObject(scene, canvas, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop.AddComponent<eng::RawImage>()->SetTexture(SkylineTexture());
    Label(scene, canvas, "Title", "HARBOUR CITY", 96, {0, 150}).SetColor({1.0f, 0.93f, 0.78f, 1.0f});
    Label(scene, canvas, "Subtitle", subtitle, 32, {0, 60}).SetColor({1.0f, 1.0f, 1.0f, 0.85f});
}

void StartScreens::BuildSplash(eng::Scene& scene) {
    BuildBackdrop(scene, "");
    scene.CreateGameObject("StartScreenScript")->AddComponent<game::StartScreenScript>();
}

void StartScreens::BuildLoading(eng::Scene& scene) {
    BuildBackdrop(scene, "Loading the city...");
    eng::GameObject* canvas = scene.FindIncludingInactive("Canvas");
    // Pinned to the bottom right corner with its centre 90 units in from both edges, so the 96
    // unit square keeps a gap of 42.
    eng::GameObject& spinner = UiObject(scene, *canvas, "Loading", {1, 0}, {1, 0}, {-90, 90}, {96, 96});
    auto* image = spinner.AddComponent<eng::RawImage>();
    image->SetTexture(SpinnerTexture());
    image->SetEnabled(false);
    auto* script = scene.CreateGameObject("StartScreenScript")->AddComponent<game::StartScreenScript>();
    // Only this scene sets Image; BuildSplash leaves it at its default.
    script->Image = spinner.GetComponent<eng::RectTransform>();
}

} // namespace world
