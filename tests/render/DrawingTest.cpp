// Pictures drawn off-screen: what ends up where, lit, shadowed, fogged, hidden or redirected.
#include "tests/render/RenderFixture.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Registry.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Occluder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/Texture.h"

#include <vector>

namespace test {
namespace {

using eng::Color;
using eng::Vector3;

// Takes RGBA bytes and passes when blue is above 150 and leads red by more than 15; green is not
// looked at. White fails although its blue is 255, because 255 > 255 + 15 is false, and a lit red
// box fails on its low blue.
bool IsSky(const std::array<uint8_t, 4>& p) {
    // The gradient runs from pale blue at the horizon to deeper blue above: blue leads, never red.
    return p[2] > 150 && p[2] > p[0] + 15;
}

// The tests build a scene with NewScene, add lights, boxes and cameras, then call Draw and judge
// the returned picture. GetPixel reads a fixed pixel with row 0 at the top, while PixelAt finds
// the pixel where a world point lands for a given camera. Tests that loop over cases call NewScene
// inside the loop, so each case sets up its own objects.
class DrawingTest : public RenderFixture {};

TEST_F(DrawingTest, LitRedBoxFillsTheCentreAndSkyTheCorners) {
    NewScene();
    AddSun({50, -30, 0});
    AddBox({0, 0, 0}, {2, 2, 2}, Color::Red());
    AddCamera({0, 0, -5}, {0, 0, 0});
    const eng::Image image = Draw();

    // The camera looks along +Z at the origin, so the centre pixel shows the box's front face at z
    // = -1. The limits are wide because the red is shaded by the sun and need not reach 255.
    const auto centre = image.GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 60);
    EXPECT_LT(centre[2], 60);
    // The level view's upper corners look above the horizon, its lower ones below it.
    const Color& ground = eng::RenderSettings::SkyGroundColor();
    // Both side edges are sampled, so a box stretched too wide or a picture shifted sideways would
    // cover one of the corners.
    for (const int x : {0, kWidth - 1}) {
        EXPECT_TRUE(IsSky(image.GetPixel(x, 0))) << "upper corner " << x;
        const auto low = image.GetPixel(x, kHeight - 1);
        EXPECT_NEAR(low[0], ground.r * 255, 3) << "lower corner " << x;
        EXPECT_NEAR(low[2], ground.b * 255, 3) << "lower corner " << x;
    }
}

// Runs the same fixture with PreferGles overridden, so the pictures come from a GLES device
// instead of the default choice.
class GlesDrawingTest : public RenderFixture {
protected:
    bool PreferGles() const override { return true; }
};

TEST_F(GlesDrawingTest, PhoneContextDrawsTheSameLitShadowedScene) {
    // Stops here if the device is not GLES: the pixel checks could pass on another context too and
    // would then prove nothing about this one.
    ASSERT_TRUE(mDevice->IsGles());
    NewScene();
    AddSun({40, 0, 0});
    // Centred at y = -0.5 and 1 high, so the ground's top surface lies exactly at y = 0, the
    // height of the points sampled for shadow.
    AddBox({0, -0.5f, 0}, {40, 1, 40}, Color::Grey(), true);
    AddBox({0, 2.0f, 0}, {1, 1, 1}, Color::Red());
    eng::GameObject* go = mScene->CreateGameObject("Fire");
    // Emit(5) puts particles into the scene without advancing time, so the Draw below has an
    // effect to handle alongside the solid boxes.
    go->AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Fire)->Emit(5);
    // The tiny z offset keeps the view from being exactly vertical. Looking straight along the up
    // axis would leave the camera's roll undefined, and the sampled points could land anywhere
    // around the centre.
    eng::Camera* camera = AddCamera({0, 20, 0.01f}, {0, 0, 0});
    const eng::Image image = Draw();
    // The box reaches from y = 1.5 to 2.5, so this point is the middle of its top face, which the
    // sun lights.
    const auto box = PixelAt(image, *camera, {0, 2.5f, 0});
    EXPECT_GT(box[0], 150);
    EXPECT_LT(box[1], 100);
    // With the sun at 40 degrees the box's shade on the ground runs from about z = -0.5 + 1.5 /
    // tan 40 = 1.29 to 0.5 + 2.5 / tan 40 = 3.48. The point at 2.98 is inside it, and the one at
    // -3 is open ground at nearly the same distance from the camera.
    EXPECT_LT(Brightness(PixelAt(image, *camera, {0, 0, 2.98f})),
              Brightness(PixelAt(image, *camera, {0, 0, -3.0f})) - 60);
}

TEST_F(DrawingTest, TransparentAndTexturedMaterialsBlendAndSample) {
    NewScene();
    AddSun({50, -30, 0});
    // The wall's front face is at z = 1.5, behind the glass, whose front is at z = -0.1. The glass
    // must be blended over a wall already in the picture, whatever the order in which the boxes
    // were added.
    AddBox({0, 0, 2}, {3, 3, 1}, Color::Red());
    // At alpha 0.5 the glass adds about half its blue and lets about half the wall's red through.
    // An opaque pane would leave red near zero and a missing one would leave blue near zero, so
    // the two checks of 90 catch both.
    AddBox({0, 0, 0}, {1, 1, 0.2f},
           std::make_shared<eng::Material>("Glass", Color{0, 0, 1, 0.5f},
                                           eng::Shader::Find("Unlit/Transparent")));
    // The four texels are alike, so the result does not depend on filtering or on which texture
    // coordinate the sampled point has.
    const uint8_t green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // A white material leaves the texture's colour unchanged and the unlit shader keeps the sun
    // out of it, which is why the limits for this box can be as tight as 230 and 20.
    auto textured = std::make_shared<eng::Material>("Grass", Color::White(), eng::Shader::Find("Unlit"));
    textured->SetTexture(eng::Texture::FromPixels(2, 2, green));
    AddBox({2.5f, 0, 0}, {1, 1, 1}, textured);
    eng::Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    const eng::Image image = Draw();

    const auto behindGlass = PixelAt(image, *camera, {0, 0, -0.1f});
    EXPECT_GT(behindGlass[0], 90) << "the red wall shows through";
    EXPECT_GT(behindGlass[2], 90) << "tinted by the glass";
    const auto grass = PixelAt(image, *camera, {2.5f, 0, -0.5f});
    EXPECT_GT(grass[1], 230);
    EXPECT_LT(grass[0], 20);
}

TEST_F(DrawingTest, FaceTowardsTheSunIsBrighterThanTheFaceAway) {
    NewScene();
    // The sun shines from the left (towards +X, slightly down).
    AddSun({20, 90, 0});
    eng::GameObject* box = AddBox({0, 0, 0}, {2, 2, 2}, Color::White());
    // Turned by 45 degrees, the box points a vertical edge at the camera and shows two side faces,
    // one turned to the sun on the left and one turned away.
    box->GetTransform().SetEulerAngles({0, 45, 0});
    eng::Camera* camera = AddCamera({0, 0.5f, -5}, {0, 0, 0});
    const eng::Image image = Draw();

    // The side faces are 1 m from the centre, so their middles lie at 1 x cos 45 = 0.707 on both
    // axes. The points at 0.7 therefore fall near the middle of each face, well clear of the
    // shared edge.
    const int left = Brightness(PixelAt(image, *camera, {-0.7f, 0, -0.7f}));
    const int right = Brightness(PixelAt(image, *camera, {0.7f, 0, -0.7f}));
    EXPECT_GT(left, right + 100);
    EXPECT_GT(right, 60) << "the face in shade still gets the sky's light";
}

TEST_F(DrawingTest, CullingMaskDecidesWhichLayersAreDrawn) {
    constexpr int kHiddenLayer = 9;
    struct Case {
        uint32_t mask;
        bool drawn;
    };
    // The masks stand for every layer, every layer but 9, layer 9 alone and layer 0 alone. The
    // last one shows that a non-zero mask is not enough: the bit of the box's own layer has to be
    // set.
    for (const Case& c : {Case{eng::LayerMask::cEverything, true}, Case{~(1u << kHiddenLayer), false},
                          Case{1u << kHiddenLayer, true}, Case{1u, false}}) {
        NewScene();
        AddSun({50, -30, 0});
        // One box is static and one is not, because static boxes are drawn in batches and the mask
        // has to hold for both kinds. At x = -1.2 and 1.2 the 2 m boxes leave a gap of 0.4 m and
        // do not hide each other.
        for (bool isStatic : {false, true}) {
            AddBox({isStatic ? 1.2f : -1.2f, 0, 0}, {2, 2, 2}, Color::Red(), isStatic)
                ->SetLayer(kHiddenLayer);
        }
        eng::Camera* camera = AddCamera({0, 0, -6}, {0, 0, 0});
        camera->SetCullingMask(c.mask);
        const eng::Image image = Draw();
        for (float x : {-1.2f, 1.2f}) {
            const auto p = PixelAt(image, *camera, {x, 0, -1});
            // A box that is masked out leaves the sky behind it at that pixel, so "not sky" and
            // "drawn" must agree in both directions.
            EXPECT_EQ(!IsSky(p), c.drawn) << "mask " << std::hex << c.mask << " box at x " << x;
        }
    }
}

TEST_F(DrawingTest, BoxShadowDarkensTheGroundOnlyWhenShadowsAreOn) {
    for (int level : {2, 0}) {
        // The level is set before the scene is built and drawn. Level 2 is expected to show the
        // shadow and level 0 to show none.
        eng::QualitySettings::SetQualityLevel(level);
        NewScene();
        // The sun comes low from behind (-Z), so the shadow falls towards +Z beside the box.
        AddSun({40, 0, 0});
        AddBox({0, -0.5f, 0}, {40, 1, 40}, Color::Grey(), true);
        AddBox({0, 2.0f, 0}, {1, 1, 1}, Color::White());
        eng::Camera* camera = AddCamera({0, 20, 0.01f}, {0, 0, 0});
        const eng::Image image = Draw();

        // 2.5 m above the ground at 40 degrees: the shadow's centre lands about 3 m further along +Z.
        const int shaded = Brightness(PixelAt(image, *camera, {0, 0, 2.98f}));
        // Mirrors the shaded point across the box. The ground is flat and of one colour, so
        // without a shadow both points get the same light and may differ by no more than 6.
        const int open = Brightness(PixelAt(image, *camera, {0, 0, -3.0f}));
        if (level == 2) {
            EXPECT_LT(shaded, open - 60) << "shaded " << shaded << " open " << open;
        } else {
            EXPECT_NEAR(shaded, open, 6);
        }
    }
}

TEST_F(DrawingTest, ShadowFallsOnAGroundThatReachesFarBeyondTheShadowDistance) {
    // A long ground whose middle is far past the shadow distance still takes the shadow of a box near
    // the camera, moving or merged, at both levels that draw shadows.
    for (int level : {2, 1}) {
        for (bool isStatic : {false, true}) {
            eng::QualitySettings::SetQualityLevel(level);
            NewScene();
            AddSun({40, 0, 0});
            AddBox({0, -0.5f, 390}, {20, 1, 800}, Color::Grey(), isStatic);
            AddBox({0, 2.0f, 0}, {1, 1, 1}, Color::White());
            eng::Camera* camera = AddCamera({0, 20, 0.01f}, {0, 0, 0});
            const eng::Image image = Draw();
            const int shaded = Brightness(PixelAt(image, *camera, {0, 0, 2.98f}));
            const int open = Brightness(PixelAt(image, *camera, {0, 0, -3.0f}));
            EXPECT_LT(shaded, open - 60) << "level " << level << (isStatic ? ", merged" : ", moving")
                                         << ": shaded " << shaded << " open " << open;
        }
    }
}

// One scene is drawn several times while things change, so a shadow left over from an earlier
// frame shows up as shade in the wrong place. The pillar is static and the car is not, which
// covers both kinds of caster.
TEST_F(DrawingTest, ShadowsFollowTheirCastersFromFrameToFrame) {
    for (int level : {2, 1}) {
        eng::QualitySettings::SetQualityLevel(level);
        NewScene();
        // The sun comes low from behind (-Z): a caster 2.5 m up shades the ground about 3 m beyond it.
        AddSun({40, 0, 0});
        AddBox({0, -0.5f, 0}, {40, 1, 40}, Color::Grey(), true);
        eng::GameObject* pillar = AddBox({-3, 2.0f, 0}, {1, 1, 1}, Color::White(), true);
        eng::GameObject* car = AddBox({3, 2.0f, 0}, {1, 1, 1}, Color::White());
        eng::Camera* camera = AddCamera({0, 20, 0.01f}, {0, 0, 0});
        // Returns how much darker the shaded point is than open ground at the same x, so a larger
        // result means a deeper shadow. PixelAt uses the camera's pose at the time of the call, so
        // the lambda must run before the camera moves on from the pose the image was drawn with.
        auto shade = [&](const eng::Image& image, float x) {
            const int open = Brightness(PixelAt(image, *camera, {x, 0, -3.0f}));
            return open - Brightness(PixelAt(image, *camera, {x, 0, 2.98f}));
        };
        // Expected shade after each step at x = -3, 3 and 0. The steps build on each other: once
        // moved, the car stays in the middle for the rest of the list.
        struct Step {
            const char* what;
            bool pillarShade;
            bool carShadeAtStart;
            bool carShadeAtZero;
        };
        const Step steps[] = {
            {"first frame", true, true, false},
            {"same view again", true, true, false},
            {"car moved to the middle", true, false, true},
            {"camera moved aside", true, false, true},
            {"pillar switched off", false, false, true},
        };
        for (const Step& step : steps) {
            // Held as std::string so that the comparisons below look at the text and not at
            // pointers. The text also selects the action, so rewording an entry in steps without
            // its branch here would silently skip the change.
            const std::string what = step.what;
            if (what == "car moved to the middle") {
                car->GetTransform().SetPosition({0, 2.0f, 0});
            } else if (what == "camera moved aside") {
                // The position comes first because LookAt works out the direction from where the
                // camera stands.
                camera->GetTransform().SetPosition({12, 16, -6});
                camera->GetTransform().LookAt({0, 0, 0});
            } else if (what == "pillar switched off") {
                pillar->SetActive(false);
            }
            const eng::Image image = Draw();
            // The first entry names std::pair and so fixes the element type as a float and a bool;
            // the bare braces after it convert to that type.
            for (const auto& [x, expected] : {std::pair{-3.0f, step.pillarShade},
                                              {3.0f, step.carShadeAtStart},
                                              {0.0f, step.carShadeAtZero}}) {
                // Shade must exceed 60 where it is expected and stay below 8 where it is not. A
                // half-faded or misplaced shadow between the two limits fails either way.
                if (expected) {
                    EXPECT_GT(shade(image, x), 60)
                        << "level " << level << ", " << what << ": shadow at x " << x;
                } else {
                    EXPECT_LT(shade(image, x), 8)
                        << "level " << level << ", " << what << ": no shadow at x " << x;
                }
            }
        }
    }
}

TEST_F(DrawingTest, MovingCastersAreDrawnIntoTheirMapOnlyWhenOneOfThemChanged) {
    eng::QualitySettings::SetQualityLevel(2);
    NewScene();
    // The sun comes low from behind (-Z): a caster 2.5 m up shades the ground about 3 m beyond it.
    AddSun({40, 0, 0});
    AddBox({0, -0.5f, 0}, {40, 1, 40}, Color::Grey(), true);
    eng::GameObject* car = AddBox({3, 2.0f, 0}, {1, 1, 1}, Color::White());
    auto body = std::make_shared<eng::Mesh>(*eng::PrimitiveMesh::Box());
    car->GetComponent<eng::MeshFilter>()->SetMesh(body);
    eng::Camera* camera = AddCamera({0, 20, 0.01f}, {0, 0, 0});
    eng::Renderer& renderer = eng::Renderer::Instance();
    auto shade = [&](const eng::Image& image, float x) {
        const int open = Brightness(PixelAt(image, *camera, {x, 0, -3.0f}));
        return open - Brightness(PixelAt(image, *camera, {x, 0, 2.98f}));
    };
    struct Step {
        const char* what;
        bool drawn;
        float shadeAt;
    };
    const Step steps[] = {
        {"first frame", true, 3.0f},
        {"nothing changed", false, 3.0f},
        {"nothing changed again", false, 3.0f},
        {"car moved to the middle", true, 0.0f},
        {"car's mesh moved back out in its own space", true, 3.0f},
        {"still again", false, 3.0f},
        {"another level, the car at -3 with its mesh 3 m out", true, 0.0f},
    };
    for (const Step& step : steps) {
        const std::string what = step.what;
        if (what == "car moved to the middle") {
            car->GetTransform().SetPosition({0, 2.0f, 0});
        } else if (what == "car's mesh moved back out in its own space") {
            std::vector<Vector3> vertices = body->Vertices();
            for (Vector3& v : vertices) {
                v.x += 3.0f;
            }
            body->SetVertices(vertices);
        } else if (what == "another level, the car at -3 with its mesh 3 m out") {
            eng::QualitySettings::SetQualityLevel(1);
            car->GetTransform().SetPosition({-3, 2.0f, 0});
        }
        const long long before = renderer.MovingShadowDraws();
        const eng::Image image = Draw();
        EXPECT_EQ(renderer.MovingShadowDraws() - before, step.drawn ? 1 : 0) << what;
        for (const float x : {-3.0f, 0.0f, 3.0f}) {
            if (x == step.shadeAt) {
                EXPECT_GT(shade(image, x), 60) << what << ": shadow at x " << x;
            } else {
                EXPECT_LT(shade(image, x), 8) << what << ": no shadow at x " << x;
            }
        }
    }
}

TEST_F(DrawingTest, FogFadesDistantObjectsTowardsTheFogColour) {
    NewScene();
    eng::RenderSettings::SetFogColor({0.8f, 0.8f, 0.8f, 1});
    // Fog starts at 20, beyond the near box's front at z = 9, so that box keeps its own colour.
    // The far face's centre is about 379 m away, roughly three quarters of the way from start to
    // end.
    eng::RenderSettings::SetFogStartDistance(20);
    eng::RenderSettings::SetFogEndDistance(500);
    AddSun({50, -30, 0});
    AddBox({2, 0, 10}, {2, 2, 2}, Color::Red());
    // This box is 40 times as large and its front face 40 times as deep, 360 against 9, so both
    // boxes look the same size and differ in the picture mainly by fog.
    AddBox({-120, 0, 400}, {80, 80, 80}, Color::Red());
    eng::Camera* camera = AddCamera({0, 0, 0}, {0, 0, 1});
    camera->SetFieldOfView(90);
    const eng::Image image = Draw();

    const auto nearBox = PixelAt(image, *camera, {2, 0, 9});
    const auto farBox = PixelAt(image, *camera, {-120, 0, 360});
    // Red minus the mean of green and blue: {200, 0, 0} gives 200 and any grey gives 0. The bytes
    // are promoted to int, so the result may be negative.
    auto redness = [](const std::array<uint8_t, 4>& p) { return p[0] - (p[1] + p[2]) / 2; };
    EXPECT_GT(redness(nearBox), 150);
    // Fog has to lower the redness and also raise green. A far box that was merely darker would
    // pass the first check and fail the second.
    EXPECT_LT(redness(farBox), redness(nearBox) - 80);
    EXPECT_GT(farBox[1], nearBox[1] + 80) << "fog adds its grey";
}

TEST_F(DrawingTest, RenderTextureReceivesItsCamerasView) {
    for (bool onDemand : {false, true}) {
        NewScene();
        AddSun({50, -30, 0});
        // The two boxes and their cameras are 100 m apart, so each camera sees one colour and a
        // picture sent to the wrong target is recognised by its red or green.
        AddBox({0, 0, 0}, {2, 2, 2}, Color::Red());
        AddBox({100, 0, 0}, {2, 2, 2}, Color::Green());
        AddCamera({0, 0, -5}, {0, 0, 0});
        eng::Camera* mapCamera = AddCamera({100, 0, -5}, {100, 0, 0});
        // Resets the tag so that a look-up by tag for the main camera does not find this one.
        mapCamera->GetGameObject().SetTag("Untagged");
        auto target = std::make_shared<eng::RenderTexture>(32, 32);
        mapCamera->SetTargetTexture(target);
        if (onDemand) {
            // Once disabled, the camera takes no part in Draw, so the picture can come only from
            // the explicit Render. If it stayed enabled, Draw would fill the texture as well and
            // hide a Render that did nothing.
            mapCamera->SetEnabled(false);
            mapCamera->Render();
        }
        // Draw has to come before ReadPixels, because in the every-frame case it is what fills the
        // texture.
        const eng::Image screen = Draw();
        const eng::Image picture = target->ReadPixels();

        ASSERT_EQ(picture.Width(), 32);
        const auto centre = picture.GetPixel(16, 16);
        EXPECT_GT(centre[1], 120) << (onDemand ? "on demand" : "every frame");
        EXPECT_LT(centre[0], 60);
        const auto screenCentre = screen.GetPixel(kWidth / 2, kHeight / 2);
        EXPECT_GT(screenCentre[0], 150) << "the screen still shows the main camera";
        EXPECT_LT(screenCentre[1], 60);
    }
}

// Two cameras share one view but see different layers: red for the main one and green for the
// overlay. The colour left in the centre therefore tells which of them drew last.
TEST_F(DrawingTest, CamerasDrawInDepthOrderSoTheHigherOneIsOnTop) {
    constexpr int kOverlayLayer = 9;
    for (float overlayDepth : {1.0f, -1.0f}) {
        NewScene();
        AddSun({50, -30, 0});
        AddBox({0, 0, 0}, {2, 2, 2}, Color::Red());
        AddBox({0, 0, 0}, {2, 2, 2}, Color::Green())->SetLayer(kOverlayLayer);
        AddCamera({0, 0, -5}, {0, 0, 0})->SetCullingMask(1u);
        eng::Camera* overlay = AddCamera({0, 0, -5}, {0, 0, 0});
        overlay->SetCullingMask(1u << kOverlayLayer);
        // Clears depth but keeps the colours. Both boxes stand in the same place, so against the
        // main camera's old depth values the green one might not win, while clearing the colour
        // would wipe out the main view.
        overlay->SetClearFlags(eng::CameraClearFlags::Depth);
        // The main camera keeps its default depth, which lies between the two values tried: 1 puts
        // the overlay after it and -1 before it.
        overlay->SetDepth(overlayDepth);
        const auto centre = Draw().GetPixel(kWidth / 2, kHeight / 2);
        if (overlayDepth > 0.0f) {
            EXPECT_GT(centre[1], 120) << "the overlay camera draws last, over the main view";
        } else {
            EXPECT_GT(centre[0], 150) << "the main camera draws last and clears the overlay away";
            EXPECT_LT(centre[1], 60);
        }
    }
}

TEST_F(DrawingTest, WithoutCamerasTheScreenIsClearedToTheSky) {
    NewScene();
    // The box sits where a centred camera would show it, but with no camera the clear colour must
    // be all there is. The horizon colour is expected even in the middle of the picture.
    AddBox({0, 0, 0}, {2, 2, 2}, Color::Red());
    const eng::Image image = Draw();
    const Color& horizon = eng::RenderSettings::SkyHorizonColor();
    const auto p = image.GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(p[0], horizon.r * 255, 2);
    EXPECT_NEAR(p[2], horizon.b * 255, 2);
}

TEST_F(DrawingTest, StaticBoxesOfOneMaterialTakeFewDrawCalls) {
    NewScene();
    AddSun({50, -30, 0});
    // One material object is shared by all 400 boxes, which lets them be merged; the heights of 2,
    // 3 and 4 from x % 3 make sure merging does not rely on equal sizes.
    auto material = std::make_shared<eng::Material>("Concrete", Color::Grey());
    for (int x = 0; x < 20; ++x) {
        for (int z = 0; z < 20; ++z) {
            AddBox({static_cast<float>(x) * 5.0f, 1, static_cast<float>(z) * 5.0f},
                   {2, 2.0f + static_cast<float>(x % 3), 2}, material, true);
        }
    }
    AddCamera({-20, 30, -20}, {50, 0, 50});
    // The picture is dropped; the call is needed because the counters read below describe the
    // frame just drawn.
    Draw();
    eng::Renderer& renderer = eng::Renderer::Instance();
    // 400 boxes over 100 x 100 m: a few grid cells, each once for the view and once for the sun.
    EXPECT_LE(renderer.StaticBatchCount(), 4);
    EXPECT_LE(renderer.DrawCalls(), 12);
    // Guards against few draw calls being reached by leaving boxes out: 400 boxes of 12 triangles
    // make 4800. It is a lower bound because the sun's pass may add more.
    EXPECT_GE(renderer.Triangles(), 400 * 12);
    eng::Value value;
    ASSERT_EQ(eng::Registry::Instance().Get("Render.drawCalls", value), eng::Registry::Status::Ok);
    // A value that is not a number becomes -1, which no count of draw calls can equal, so it fails
    // instead of passing by chance.
    EXPECT_EQ(value.AsNumber().value_or(-1), renderer.DrawCalls());
}

// A static mesh with far triangles shows its fine ones up close, its far ones from beyond the batcher's
// far distance and its distant ones beyond the distant distance: here a 40 m square of four red quads
// whose far version is one blue quad and distant version half of it.
TEST_F(DrawingTest, StaticMeshShowsItsFarTrianglesOnlyFromFarAway) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> near;
    for (int z = 0; z <= 2; ++z) {
        for (int x = 0; x <= 2; ++x) {
            vertices.push_back({static_cast<float>(x - 1) * 20.0f, 0, static_cast<float>(z - 1) * 20.0f});
        }
    }
    for (int z = 0; z < 2; ++z) {
        for (int x = 0; x < 2; ++x) {
            const auto i = static_cast<uint32_t>(z * 3 + x);
            for (const uint32_t v : {i, i + 3, i + 1, i + 1, i + 3, i + 4}) {
                near.push_back(v);
            }
        }
    }
    std::vector<Color> colors(vertices.size(), Color::Red());
    // The far quad has corners of its own, blue.
    for (const Vector3& corner :
         {Vector3{-20, 0, -20}, Vector3{-20, 0, 20}, Vector3{20, 0, 20}, Vector3{20, 0, -20}}) {
        vertices.push_back(corner);
        colors.push_back(Color::Blue());
    }
    const std::vector<uint32_t> far = {9, 10, 11, 9, 11, 12};
    auto mesh = std::make_shared<eng::Mesh>("Square");
    const size_t count = vertices.size();
    mesh->SetData(std::move(vertices), std::vector<Vector3>(count, Vector3::Up()), std::move(colors), {},
                  std::move(near));
    mesh->SetFarTriangles(far);
    // From beyond the distant distance, half of the far quad.
    mesh->SetDistantTriangles({9, 10, 11});

    struct Case {
        float height;
        bool blue;
        long long triangles;
    };
    const float beyond = eng::StaticBatcher::cFarDistance * 1.5f;
    const float further = eng::StaticBatcher::cDistantDistance * 1.2f;
    for (const Case& c : {Case{30.0f, false, 8}, Case{beyond, true, 2}, Case{further, true, 1}}) {
        NewScene();
        AddSun({50, -30, 0})->SetShadows(false);
        eng::GameObject* ground = mScene->CreateGameObject("Ground");
        ground->AddComponent<eng::MeshFilter>(mesh);
        ground->AddComponent<eng::MeshRenderer>(std::make_shared<eng::Material>("Paint", Color::White()))
            ->SetStatic(true);
        AddCamera({0, c.height, 0.01f}, {0, 0, 0})->SetFarClipPlane(1000);
        const eng::Image image = Draw();
        // The sky adds its one triangle.
        EXPECT_EQ(eng::Renderer::Instance().Triangles(), c.triangles + 1) << c.height;
        const auto p = image.GetPixel(kWidth / 2, kHeight / 2);
        EXPECT_EQ(p[2] > p[0], c.blue) << c.height << ": " << int(p[0]) << " " << int(p[2]);
    }
}

// A box marked as an occluder hides what lies wholly behind it, static or moving, from the camera; a box
// that peeks out past its outline by a pixel and a half is drawn and shows there.
TEST_F(DrawingTest, WhatAnOccluderHidesIsLeftOutAndWhatPeeksOutByAPixelIsDrawn) {
    struct Case {
        const char* name;
        float above;
        float beside;
        bool isStatic;
        bool occluder;
        bool drawn;
    };
    for (const Case& c : {Case{"static behind", 0.0f, 0.0f, true, true, false},
                          Case{"moving behind", 0.0f, 0.0f, false, true, false},
                          Case{"behind a wall that is no occluder", 0.0f, 0.0f, true, false, true},
                          Case{"static above", 1.5f, 0.0f, true, true, true},
                          Case{"moving above", 1.5f, 0.0f, false, true, true},
                          Case{"static beside", 0.0f, 1.5f, true, true, true},
                          Case{"moving beside", 0.0f, 1.5f, false, true, true}}) {
        NewScene();
        AddSun({50, -30, 0})->SetShadows(false);
        // A grey wall 6 m wide and 4 m high whose front face is 9.5 m ahead.
        eng::GameObject* wall = AddBox({0, 0, 10}, {6, 4, 1}, Color::Grey(), true);
        if (c.occluder) {
            wall->AddComponent<eng::Occluder>();
        }
        eng::Camera* camera = AddCamera({0, 0, 0}, {0, 0, 10});
        // The target's top right corner, 20 m ahead, lands `above` pixels over the wall's top edge and
        // `beside` pixels right of its side edge, or 12 pixels inside them (more than the culling's tiles
        // of 8).
        const float depth = 20.0f;
        const Vector3 edge = camera->WorldToScreenPoint({3, 2, 9.5f});
        const Vector3 origin = camera->WorldToScreenPoint({0, 0, depth});
        const float perMetre = camera->WorldToScreenPoint({1, 1, depth}).y - origin.y;
        const float top = (edge.y - origin.y + (c.above > 0.0f ? c.above : -12.0f)) / perMetre;
        const float right = (edge.x - origin.x + (c.beside > 0.0f ? c.beside : -12.0f)) / perMetre;
        // On a layer of its own, so that a static target is not merged with the wall.
        AddBox({right - 1.0f, top - 1.0f, depth + 0.5f}, {2, 2, 1}, Color::Red(), c.isStatic)->SetLayer(9);
        const eng::Image image = Draw();

        // The wall's 12 triangles and the sky's one, and the target's 12 when it is drawn.
        EXPECT_EQ(eng::Renderer::Instance().Triangles(), c.drawn ? 25 : 13) << c.name;
        int red = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto p = image.GetPixel(x, y);
                red += p[0] > 100 && p[0] > p[1] + 60 ? 1 : 0;
            }
        }
        const bool peeks = c.above > 0.0f || c.beside > 0.0f;
        EXPECT_EQ(red > 0, peeks) << c.name << ": " << red << " red pixels";
    }
}

// A moving object's mesh with far triangles shows them, like a static batch, from beyond the far distance
// (measured to its box) in a perspective view; a map's orthographic view always shows the full mesh.
// An object with a minimum screen size is left out once its box's longest side spans fewer pixels.
TEST_F(DrawingTest, MovingMeshesShowTheirFarVersionFromAfarAndSpecksAreLeftOut) {
    // A 2 m red box facing the camera whose far version is one blue quad over its front.
    const std::shared_ptr<const eng::Mesh> box = eng::PrimitiveMesh::Box();
    auto sign = std::make_shared<eng::Mesh>(*box);
    std::vector<Vector3> vertices = sign->Vertices();
    std::vector<Vector3> normals = sign->Normals();
    std::vector<Color> colors(vertices.size(), Color::Red());
    std::vector<uint32_t> near = sign->Triangles();
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const Vector3& corner : {Vector3{-0.5f, -0.5f, -0.5f}, Vector3{-0.5f, 0.5f, -0.5f},
                                  Vector3{0.5f, 0.5f, -0.5f}, Vector3{0.5f, -0.5f, -0.5f}}) {
        vertices.push_back(corner);
        normals.push_back(Vector3::Back());
        colors.push_back(Color::Blue());
    }
    const size_t count = vertices.size();
    sign->SetData(std::move(vertices), std::move(normals), std::move(colors),
                  std::vector<eng::Vector2>(count), std::move(near));
    sign->SetFarTriangles({first, first + 1, first + 2, first, first + 2, first + 3});
    const long long nearTriangles = box->TriangleCount();

    struct Case {
        const char* what;
        float distance;
        bool orthographic;
        float minimumPixels;
        long long triangles;
        bool blue;
    };
    const float far = eng::StaticBatcher::cFarDistance;
    // The camera's 60 degree view over 120 pixels: a 2 m box spans 208 / d pixels at d metres.
    const Case cases[] = {
        {"near", far - 10.0f, false, 0.0f, nearTriangles, false},
        {"just beyond the far distance", far + 5.0f, false, 0.0f, 2, true},
        {"far in a map's view", far + 5.0f, true, 0.0f, nearTriangles, false},
        {"big enough", far + 5.0f, false, 1.5f, 2, true},
        {"a speck", far + 5.0f, false, 2.5f, 0, false},
    };
    for (const Case& c : cases) {
        NewScene();
        AddSun({50, -30, 0})->SetShadows(false);
        eng::GameObject* go = mScene->CreateGameObject("Sign");
        go->GetTransform().SetPosition({0, 0, c.distance + 1.0f});
        go->GetTransform().SetLocalScale({2, 2, 2});
        go->AddComponent<eng::MeshFilter>(sign);
        auto* renderer =
            go->AddComponent<eng::MeshRenderer>(std::make_shared<eng::Material>("Paint", Color::White()));
        renderer->SetMinimumScreenSize(c.minimumPixels);
        eng::Camera* camera = AddCamera({0, 0, 0}, {0, 0, 1});
        camera->SetFarClipPlane(1000);
        camera->SetOrthographic(c.orthographic);
        camera->SetOrthographicSize(3.0f);
        const eng::Image image = Draw();
        // The sky adds its one triangle.
        EXPECT_EQ(eng::Renderer::Instance().Triangles(), c.triangles + 1) << c.what;
        const auto p = image.GetPixel(kWidth / 2, kHeight / 2);
        if (c.triangles > 0) {
            EXPECT_EQ(p[2] > p[0] + 40, c.blue) << c.what << ": " << int(p[0]) << " " << int(p[2]);
        }
    }
}

TEST_F(DrawingTest, WideStaticGroundIsCutIntoTilesWithoutGaps) {
    // An 80 x 80 grid of 10 m quads, 800 m across and centred on the origin, like a terrain.
    constexpr int kQuads = 80;
    constexpr float kStep = 10.0f;
    constexpr int kTriangles = kQuads * kQuads * 2;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    // Runs to kQuads inclusive because 80 quads in a row need 81 vertices.
    for (int z = 0; z <= kQuads; ++z) {
        for (int x = 0; x <= kQuads; ++x) {
            // kQuads / 2 is 40, so positions run from -400 to 400 in steps of 10.
            vertices.push_back({(static_cast<float>(x) - kQuads / 2) * kStep, 0,
                                (static_cast<float>(z) - kQuads / 2) * kStep});
        }
    }
    for (int z = 0; z < kQuads; ++z) {
        for (int x = 0; x < kQuads; ++x) {
            // Rows are 81 vertices apart. For z = 1 and x = 2, i is 83 and above is 164, giving
            // the triangles 83, 164, 84 and 84, 164, 165.
            const auto i = static_cast<uint32_t>(z * (kQuads + 1) + x);
            const auto above = i + kQuads + 1;
            // Clockwise seen from above.
            for (const uint32_t v : {i, above, i + 1, i + 1, above, above + 1}) {
                indices.push_back(v);
            }
        }
    }
    auto grid = std::make_shared<eng::Mesh>("Grid");
    // Taken before the call below, which moves the vertices away and needs their count for the
    // normals in the same argument list.
    const size_t count = vertices.size();
    grid->SetData(std::move(vertices), std::vector<Vector3>(count, Vector3::Up()), {}, {},
                  std::move(indices));
    ASSERT_EQ(grid->TriangleCount(), kTriangles);

    struct Case {
        const char* what;
        Vector3 eye;
        Vector3 target;
        float mirrorX;
        int minTriangles;
        int maxTriangles;
    };
    const Case cases[] = {
        // Straight down onto the corner where four tiles meet: the ground fills the view, seams and all,
        // and only the tiles around it are drawn.
        {"close over a tile corner", {0.5f, 30, 0.5f}, {0.5f, 0, 0.51f}, 1.0f, 1, kTriangles / 3},
        {"mirrored, close over a tile corner", {0.5f, 30, 0.5f}, {0.5f, 0, 0.51f}, -1.0f, 1, kTriangles / 3},
        // From high above, the whole ground is in view and every triangle is drawn once.
        {"all of it from high up", {0, 900, 0.01f}, {0, 0, 0}, 1.0f, kTriangles, kTriangles + 1},
    };
    for (const Case& c : cases) {
        NewScene();
        // No shadows, so that only the view's own triangles are counted.
        AddSun({50, -30, 0})->SetShadows(false);
        eng::GameObject* ground = mScene->CreateGameObject("Ground");
        // A scale of -1 in x reverses the winding of the triangles. If drawing did not allow for
        // that, the ground would count as facing down and the view from above would show gaps.
        ground->GetTransform().SetLocalScale({c.mirrorX, 1, 1});
        ground->AddComponent<eng::MeshFilter>(grid);
        ground->AddComponent<eng::MeshRenderer>(std::make_shared<eng::Material>("Earth", Color::Red()))
            ->SetStatic(true);
        eng::Camera* camera = AddCamera(c.eye, c.target);
        // The highest eye is 900 m above the ground and looks almost straight down, so a far plane
        // at 1000 keeps the ground in range.
        camera->SetFarClipPlane(1000);
        const eng::Image image = Draw();
        const long long triangles = eng::Renderer::Instance().Triangles();
        EXPECT_GE(triangles, c.minTriangles) << c.what;
        EXPECT_LE(triangles, c.maxTriangles) << c.what;
        // Samples every fourth pixel in both directions and counts those that are not clearly red,
        // so open seams and missing tiles both add to the total.
        int gaps = 0;
        for (int y = 0; y < kHeight; y += 4) {
            for (int x = 0; x < kWidth; x += 4) {
                const auto p = image.GetPixel(x, y);
                gaps += p[0] > 150 && p[1] < 60 ? 0 : 1;
            }
        }
        // From high up the borders of the ground are in view and other colours surround it, so the
        // gap count means something only for the close views.
        if (c.eye.y < 100) {
            EXPECT_EQ(gaps, 0) << c.what;
        }
    }
}

TEST_F(DrawingTest, StaticBoxesFollowActivationAndMaterialChanges) {
    NewScene();
    AddSun({50, -30, 0});
    auto material = std::make_shared<eng::Material>("Paint", Color::Red());
    eng::GameObject* box = AddBox({0, 0, 0}, {2, 2, 2}, material, true);
    AddCamera({0, 0, -5}, {0, 0, 0});
    // This first draw matters beyond its check: the static box has now been drawn in red, so the
    // changes below act on something already prepared.
    EXPECT_GT(Draw().GetPixel(kWidth / 2, kHeight / 2)[0], 150);

    // Changed through the shared pointer without touching the box. A colour stored with the static
    // geometry would still come out red.
    material->SetColor(Color::Blue());
    const auto blue = Draw().GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_LT(blue[0], 60);
    EXPECT_GT(blue[2], 150);

    // A static box that is switched off must disappear from what was built for it earlier, leaving
    // the sky behind it.
    box->SetActive(false);
    EXPECT_TRUE(IsSky(Draw().GetPixel(kWidth / 2, kHeight / 2)));
}

// Merged static meshes keep no copy of their lists once the GL has them; a new context (a browser giving
// back a lost one) must still draw them, and a second frame there too.
TEST_F(DrawingTest, StaticBoxesAreDrawnAgainInANewGraphicsContext) {
    NewScene();
    AddSun({50, -30, 0});
    AddBox({0, 0, 0}, {2, 2, 2}, std::make_shared<eng::Material>("Paint", Color::Red()), true);
    AddCamera({0, 0, -5}, {0, 0, 0});
    EXPECT_GT(Draw().GetPixel(kWidth / 2, kHeight / 2)[0], 150);
    EXPECT_GT(Draw().GetPixel(kWidth / 2, kHeight / 2)[0], 150);
    eng::GraphicsDevice::ContextRestored();
    for (int frame = 0; frame < 2; ++frame) {
        const auto p = Draw().GetPixel(kWidth / 2, kHeight / 2);
        EXPECT_GT(p[0], 150) << "frame " << frame << " in the new context";
        EXPECT_FALSE(IsSky(p)) << frame;
    }
}

TEST_F(DrawingTest, MovingBoxesAreDrawnWhereTheyAreNow) {
    NewScene();
    AddSun({50, -30, 0});
    eng::GameObject* box = AddBox({0, 0, 0}, {1, 1, 1}, Color::Red());
    eng::Camera* camera = AddCamera({0, 0, -6}, {0, 0, 0});
    EXPECT_GT(PixelAt(Draw(), *camera, {0, 0, -0.5f})[0], 150);
    // A move of 2 m for a box 1 m wide leaves no overlap between the old and new place, so one
    // pixel can prove it left and another that it arrived.
    box->GetTransform().SetPosition({2, 0, 0});
    const eng::Image moved = Draw();
    EXPECT_TRUE(IsSky(PixelAt(moved, *camera, {0, 0, -0.5f})));
    EXPECT_GT(PixelAt(moved, *camera, {2, 0, -0.5f})[0], 150);
}

TEST_F(DrawingTest, FireParticlesBrightenTheViewAndStopFading) {
    NewScene();
    AddCamera({0, 1, -4}, {0, 1, 0});
    eng::GameObject* go = mScene->CreateGameObject("Fire");
    auto* fire = go->AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Fire);
    // Half a second of stepping lets the effect start by itself and build up particles before the
    // picture is taken.
    mWorld.StepSeconds(0.5f);
    ASSERT_TRUE(fire->IsPlaying());
    ASSERT_GT(fire->ParticleCount(), 5);
    const auto lit = Draw().GetPixel(kWidth / 2, kHeight / 2 + 8);
    // The sky alone has blue ahead of red at this pixel, as the last check of this test confirms,
    // so red can lead by 40 only if the fire adds to it.
    EXPECT_GT(lit[0], lit[2] + 40) << "warm glow over the blue sky";

    fire->Stop();
    // Stop ends emission, and the particles already in the air still have to age out; 1.5 s is
    // long enough for the count to reach zero.
    mWorld.StepSeconds(1.5f);
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_EQ(fire->ParticleCount(), 0);
    EXPECT_TRUE(IsSky(Draw().GetPixel(kWidth / 2, kHeight / 2 + 8)));
}

TEST_F(DrawingTest, SkyBlendsFromHorizonToTopAsTheCameraLooksUp) {
    // Red overhead and blue at the horizon, so the mix is read off the red channel alone.
    eng::RenderSettings::SetSkyTopColor({0.9f, 0.1f, 0.1f, 1.0f});
    eng::RenderSettings::SetSkyHorizonColor({0.1f, 0.1f, 0.9f, 1.0f});
    // The view's top edge is 30 degrees above its axis, so row 4 looks at about pitch + 30: 75 for
    // a pitch of 45 and 20 for -10. The red limits follow from that angle, from about 0.1 x 255 =
    // 26 at the horizon to 0.9 x 255 = 230 overhead.
    struct Case {
        float pitch;
        int row;
        int minRed;
        int maxRed;
    };
    const Case cases[] = {
        {0.0f, kHeight / 2, 0, 45},     // straight at the horizon
        {45.0f, kHeight / 2, 170, 255}, // half-way up is mostly the top colour already
        {45.0f, 4, 190, 255},           // the top edge of that view, 75 degrees up
        {60.0f, 4, 200, 255},           // nearly overhead
        {-10.0f, 4, 60, 200},           // the top edge of a slightly lowered view is in between
    };
    for (const Case& c : cases) {
        NewScene();
        eng::Camera* camera = AddCamera({0, 0, 0}, {0, 0, 1});
        // Positive rotation about x turns the view downwards, so the pitch is negated to make
        // positive cases look up.
        camera->GetTransform().SetEulerAngles({-c.pitch, 0, 0});
        const auto p = Draw().GetPixel(kWidth / 2, c.row);
        EXPECT_GE(p[0], c.minRed) << "pitch " << c.pitch << " row " << c.row;
        EXPECT_LE(p[0], c.maxRed) << "pitch " << c.pitch << " row " << c.row;
        // Red and blue add up to 1.0 in both colours and so in any even blend of them, about 255
        // in bytes. A sum under 200 means that something other than the sky was drawn.
        EXPECT_GT(p[0] + p[2], 200) << "pitch " << c.pitch << ": the sky is drawn, not left black";
    }
}

} // namespace
} // namespace test
