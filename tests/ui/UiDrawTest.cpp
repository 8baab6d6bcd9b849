// The UI pass drawn off-screen and read back: images cover their rects, labels leave ink.
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using eng::GameObject;
using eng::Image;
using eng::Scene;
using eng::UiColor;

namespace {

// The 4:3 shape matches the 80 x 60 and 160 x 120 reference canvases below. Their scales are
// exactly 2 and 1, so rect edges fall on whole pixels and can be checked without tolerance.
constexpr int cWidth = 160;
constexpr int cHeight = 120;

// Tests build a scene with the helpers of the base fixture, call Draw and judge the pixels. The
// base class clears the input and the UI system around each test, so no canvas of an earlier test
// ends up in the frame.
class UiDrawTest : public uitest::UiTest {
protected:
    void SetUp() override {
        eng::GraphicsDeviceOptions options;
        options.width = cWidth;
        options.height = cHeight;
        options.headless = true;
        std::string error;
        device = eng::GraphicsDevice::Create(options, error);
        if (!device) {
            // Skipping in SetUp keeps GoogleTest from running the test body, so a machine without
            // a GL context reports a skip and not a failure.
            GTEST_SKIP() << "no off-screen GL here: " << error;
        }
        // Has to equal the device size, as the expected pixel positions assume that canvases are
        // scaled to the same screen they are drawn on. SetUp runs after the reset in the base
        // constructor, so the size set here holds.
        eng::Input::SetScreenSize(cWidth, cHeight);
    }

    /// Clears to dark blue, draws the UI and reads the frame back (top row first).
    Image Draw() {
        // A test may have drawn into a render target first. Binding the default framebuffer and
        // setting the viewport again undoes, for example, the 8 x 8 viewport of the render texture
        // test.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, device->DrawableWidth(), device->DrawableHeight());
        glClearColor(0.0f, 0.0f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        eng::UiSystem::Instance().Render(device->DrawableWidth(), device->DrawableHeight());
        return device->ReadPixels();
    }

    // The clear colour's blue of 0.2 is 51 in eight bits. The accepted range of 41 to 59 allows
    // for rounding, and any visible red or green rules the pixel out.
    static bool IsBackground(const std::array<uint8_t, 4>& p) {
        return p[0] < 8 && p[1] < 8 && p[2] > 40 && p[2] < 60;
    }

    // Stays null when no context could be made. The test bodies do not run in that case, so Draw
    // can use it without a check.
    std::unique_ptr<eng::GraphicsDevice> device;
};

TEST_F(UiDrawTest, ARedImageCoversExactlyItsRect) {
    // Reference 80 x 60 on a 160 x 120 screen: the 20 x 10 unit image is 40 x 20 pixels, its lower-left
    // corner 10 units (20 px) in from the screen's lower-left.
    world.Build([](Scene& scene) {
        // The screen is twice the reference in both directions, so one canvas unit is 2 pixels
        // whichever side the scale is matched to.
        GameObject* canvas = MakeCanvas(scene, {80, 60});
        GameObject* go = MakeRect(scene, "Red", canvas, {0, 0}, {10, 10}, {20, 10}, {0, 0});
        go->AddComponent<eng::RawImage>()->SetColor({1, 0, 0, 1});
    });
    Image frame = Draw();
    ASSERT_EQ(frame.Width(), cWidth);
    // Window rows from the top: the image spans rows 120-40 .. 120-20, columns 20 .. 60.
    int red = 0;
    // Visits the whole frame, so a stray pixel outside the rect fails the test just as a gap
    // inside it does.
    for (int y = 0; y < cHeight; ++y) {
        for (int x = 0; x < cWidth; ++x) {
            const auto p = frame.GetPixel(x, y);
            const bool inside = x >= 20 && x < 60 && y >= 80 && y < 100;
            if (inside) {
                EXPECT_TRUE(p[0] > 245 && p[1] < 10 && p[2] < 10) << x << "," << y;
                ++red;
            } else {
                EXPECT_TRUE(IsBackground(p)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(red, 40 * 20);

    // Disabled, it is gone.
    world.GetScene().Find("Red")->GetComponent<eng::RawImage>()->SetEnabled(false);
    frame = Draw();
    // Column 40, row 90 is the middle of the area the image covered.
    EXPECT_TRUE(IsBackground(frame.GetPixel(40, 90)));
}

TEST_F(UiDrawTest, ImagesBlendAndLaterOnesDrawOnTop) {
    // Four equal opaque texels, so neither filtering nor orientation can change the sampled
    // colour.
    const std::array<uint8_t, 16> green = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const std::shared_ptr<eng::Texture> texture = eng::Texture::FromPixels(2, 2, green.data());
    // Textured covers columns 0 to 79 and Veil columns 40 to 119. The samples at 20, 60 and 100
    // therefore hit the texture alone, both images, and the veil alone. Veil is created second and
    // has to be drawn over the texture.
    world.Build([&texture](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene, {160, 120});
        MakeRect(scene, "Textured", canvas, {0, 0}, {0, 0}, {80, 120}, {0, 0})
            ->AddComponent<eng::RawImage>()
            ->SetTexture(texture);
        MakeRect(scene, "Veil", canvas, {0, 0}, {40, 0}, {80, 120}, {0, 0})
            ->AddComponent<eng::RawImage>()
            ->SetColor({1, 1, 1, 0.5f});
    });
    const Image frame = Draw();
    // One draw for the texture, one for the plain colour.
    EXPECT_EQ(eng::UiSystem::Instance().LastBatch().Runs().size(), 2u);
    const auto textured = frame.GetPixel(20, 60);
    EXPECT_TRUE(textured[0] < 10 && textured[1] > 245 && textured[2] < 10);
    const auto both = frame.GetPixel(60, 60);
    // Half-transparent white over pure green: red is 0.5 * 255, about 128, and green is 0.5 * 255
    // + 0.5 * 255 = 255. In the reverse order the opaque green would cover the veil and red would
    // be 0.
    EXPECT_NEAR(both[0], 128, 3);
    EXPECT_NEAR(both[1], 255, 3);
    const auto veil = frame.GetPixel(100, 60);
    EXPECT_NEAR(veil[0], 128, 3);
    // Over the background's blue of 51 the veil gives 0.5 * 255 + 0.5 * 51 = 153.
    EXPECT_NEAR(veil[2], 153, 3);
}

TEST_F(UiDrawTest, PixelTexturesAndRenderTexturesShowUpright) {
    // A 1 x 2 picture: red on top, green below.
    const std::array<uint8_t, 8> picture = {255, 0, 0, 255, 0, 255, 0, 255};
    const std::shared_ptr<eng::Texture> pixels = eng::Texture::FromPixels(1, 2, picture.data());
    // Nearest-texel sampling keeps the two rows as flat halves with a hard edge, where linear
    // filtering would blend red into green.
    pixels->SetPointFiltering(true);
    // A camera target drawn green with its upper half red, as a camera looking at a red sky would.
    eng::RenderTexture target(8, 8, 0);
    ASSERT_TRUE(target.Bind());
    glViewport(0, 0, 8, 8);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear ignores the viewport but obeys the scissor box, which makes a clear enough to paint
    // half the target.
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so starting at row 4 selects the upper half of the 8 rows.
    glScissor(0, 4, 8, 4);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // If left on, the scissor box would also confine the clear and the drawing in Draw to this
    // small area.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.GetTexture()->SetPointFiltering(true);

    world.Build([&pixels, &target](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene, {160, 120});
        MakeRect(scene, "Picture", canvas, {0, 0}, {0, 0}, {80, 120}, {0, 0})
            ->AddComponent<eng::RawImage>()
            ->SetTexture(pixels);
        MakeRect(scene, "Monitor", canvas, {0, 0}, {80, 0}, {80, 120}, {0, 0})
            ->AddComponent<eng::RawImage>()
            ->SetTexture(target.GetTexture());
    });
    const Image frame = Draw();
    // The columns are the centres of the two 80-wide images; rows 20 and 100 lie in their upper
    // and lower halves. The picture's bytes begin with its top row while GL stores the target from
    // its bottom row, yet both must show red above green.
    for (const int x : {40, 120}) {
        const auto top = frame.GetPixel(x, 20);
        const auto bottom = frame.GetPixel(x, 100);
        EXPECT_TRUE(top[0] > 245 && top[1] < 10) << x;
        EXPECT_TRUE(bottom[0] < 10 && bottom[1] > 245) << x;
    }
}

TEST_F(UiDrawTest, ALabelLeavesInkInsideItsRectOnly) {
    world.Build([](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene, {160, 120});
        // Anchor and default pivot are both the centre, so the 120 x 40 rect leaves (160 - 120) /
        // 2 = 20 columns at each side and (120 - 40) / 2 = 40 rows above and below.
        GameObject* go = MakeRect(scene, "Money", canvas, {0.5f, 0.5f}, {0, 0}, {120, 40});
        auto* text = go->AddComponent<eng::Text>();
        text->SetText("$1250");
        text->SetFontSize(24);
        text->SetAlignment(eng::TextAnchor::MiddleCenter);
        text->SetColor(UiColor::White());
    });
    const Image frame = Draw();
    int ink = 0;
    for (int y = 0; y < cHeight; ++y) {
        for (int x = 0; x < cWidth; ++x) {
            // Anything that differs from the background counts as ink, including the faint pixels
            // at glyph edges.
            if (IsBackground(frame.GetPixel(x, y))) {
                continue;
            }
            ++ink;
            EXPECT_TRUE(x >= 20 && x < 140 && y >= 40 && y < 80) << x << "," << y;
        }
    }
    // Five glyphs of 24 px leave a few hundred pixels of ink, not a filled box.
    EXPECT_GT(ink, 100);
    // The limit is 2400 pixels, half the rect. A label drawn as solid quads would come closer to
    // filling it.
    EXPECT_LT(ink, 120 * 40 / 2);

    // The component stays enabled with an empty text, so this shows that the glyphs of the former
    // text are not drawn again.
    world.GetScene().Find("Money")->GetComponent<eng::Text>()->SetText("");
    int left = 0;
    const Image empty = Draw();
    for (int y = 0; y < cHeight; ++y) {
        for (int x = 0; x < cWidth; ++x) {
            left += IsBackground(empty.GetPixel(x, y)) ? 0 : 1;
        }
    }
    EXPECT_EQ(left, 0);
}

TEST_F(UiDrawTest, CircleMaskKeepsTheInscribedEllipseWithASoftEdge) {
    // Canvas units are screen pixels here. A square minimap picture and a wide ellipse, both masked,
    // next to a square that is not.
    struct Shape {
        const char* name;
        float cx, cy, width, height;
        bool mask;
    };
    const Shape shapes[] = {
        {"Round", 30, 60, 50, 50, true},
        {"Wide", 100, 40, 60, 30, true},
        {"Square", 100, 95, 20, 20, false},
    };
    world.Build([&shapes](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene, {160, 120});
        for (const Shape& s : shapes) {
            // The default pivot is the centre, so cx and cy are the middle of the shape. The three
            // rects do not overlap, and each pixel inside one belongs to that shape alone.
            auto* image = MakeRect(scene, s.name, canvas, {0, 0}, {s.cx, s.cy}, {s.width, s.height})
                              ->AddComponent<eng::RawImage>();
            image->SetColor({1, 0, 0, 1});
            image->SetCircleMask(s.mask);
        }
    });
    const Image frame = Draw();
    // Masked images never share a run with unmasked ones.
    EXPECT_EQ(eng::UiSystem::Instance().LastBatch().Runs().size(), 2u);
    for (const Shape& s : shapes) {
        // Half axes of the ellipse. Dividing by them maps the rect to -1 .. 1 in both directions
        // and the rim to distance 1 from the centre.
        const float a = s.width * 0.5f;
        const float b = s.height * 0.5f;
        const float minor = std::min(a, b);
        int red = 0;
        int soft = 0;
        for (int y = 0; y < cHeight; ++y) {
            for (int x = 0; x < cWidth; ++x) {
                // Pixel centre, in canvas units from the lower-left.
                const float dx = (static_cast<float>(x) + 0.5f - s.cx) / a;
                // Frame rows count from the top and canvas units from the bottom, so the row is
                // flipped: the centre of row 79 lies at 120 - 79 - 0.5 = 40.5.
                const float dy = (static_cast<float>(cHeight - y) - 0.5f - s.cy) / b;
                const bool inRect = std::abs(dx) < 1.0f && std::abs(dy) < 1.0f;
                if (!inRect) {
                    continue;
                }
                const auto p = frame.GetPixel(x, y);
                const bool full = p[0] > 245 && p[2] < 10;
                red += full ? 1 : 0;
                if (!s.mask) {
                    EXPECT_TRUE(full) << s.name << " " << x << "," << y;
                    continue;
                }
                // How far outside (positive) or inside the ellipse, at least, in pixels.
                const float beyond = (std::sqrt(dx * dx + dy * dy) - 1.0f) * minor;
                // Scaling by the shorter half axis gives a lower bound for the distance. In Wide,
                // a pixel at dx 0.9 on the long axis gives -0.1 * 15 = -1.5, though it is 3 pixels
                // from the rim. Within one pixel of the rim any colour is accepted, and blended
                // ones are counted as soft.
                if (beyond < -1.0f) {
                    EXPECT_TRUE(full) << s.name << " inside at " << x << "," << y;
                } else if (beyond > 1.0f) {
                    EXPECT_TRUE(IsBackground(p)) << s.name << " outside at " << x << "," << y;
                } else if (!full && !IsBackground(p)) {
                    ++soft;
                }
            }
        }
        if (s.mask) {
            const float area = 3.14159265f * a * b;
            // Round should cover about 1963 pixels and Wide about 1414. Blended rim pixels are not
            // counted as red, so the sum can differ from the exact area; 6 percent allows for
            // that.
            EXPECT_NEAR(red, area, area * 0.06f) << s.name;
            EXPECT_GT(soft, 0) << s.name << ": the rim is blended, not cut hard";
        } else {
            EXPECT_EQ(red, 20 * 20);
        }
    }
}

} // namespace
