// Off-screen drawing fixture: a headless GL device, a test world and helpers to place objects.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace test {

/// Each test gets a fresh device of kWidth x kHeight pixels, default quality and looks, and an empty
/// scene to fill.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override;
    /// Whether to draw through a GLES 3.0 context instead of GL 3.3 core.
    virtual bool PreferGles() const { return false; }
    void TearDown() override;

    eng::Scene& NewScene();
    /// A box with its own material of that colour.
    eng::GameObject* AddBox(const eng::Vector3& position, const eng::Vector3& size, const eng::Color& color,
                            bool isStatic = false);
    eng::GameObject* AddBox(const eng::Vector3& position, const eng::Vector3& size,
                            const std::shared_ptr<eng::Material>& material, bool isStatic = false);
    /// A camera tagged "MainCamera" at `position` looking at `target`.
    eng::Camera* AddCamera(const eng::Vector3& position, const eng::Vector3& target);
    /// The sun shining along the direction of the euler angles.
    eng::Light* AddSun(const eng::Vector3& euler);
    /// Draws one frame of the scene and reads the screen back.
    eng::Image Draw();
    /// The pixel where a world point lands for a camera (clamped to the image).
    static std::array<uint8_t, 4> PixelAt(const eng::Image& image, const eng::Camera& camera,
                                          const eng::Vector3& world);
    static int Brightness(const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2]; }

    TestWorld mWorld;
    std::unique_ptr<eng::GraphicsDevice> mDevice;
    eng::Scene* mScene = nullptr;
};

} // namespace test
