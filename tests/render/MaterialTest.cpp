// Shared materials versus a renderer's own copy, and shader look-up.
#include "engine/render/Material.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using eng::Material;
using eng::MeshRenderer;

// GetMaterial is more than a getter: its first call copies the shared material and makes the
// renderer draw with the copy. GetSharedMaterial reads without copying.
TEST(MaterialTest, ReadingTheOwnMaterialMakesOneNamedInstance) {
    test::TestWorld world;
    eng::Scene& scene = world.Build([](eng::Scene&) {});
    auto shared = std::make_shared<Material>("Brick", eng::Color::Red());
    auto* a = scene.CreateGameObject("A")->AddComponent<MeshRenderer>(shared);
    auto* b = scene.CreateGameObject("B")->AddComponent<MeshRenderer>(shared);

    // Keeping this pointer holds the first instance alive, so a later instance cannot reuse its
    // address and the comparison after the reset stays meaningful.
    const std::shared_ptr<Material> own = a->GetMaterial();
    EXPECT_EQ(own->Name(), "Brick (Instance)");
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own) << "a second read gives the same instance";
    EXPECT_EQ(a->GetSharedMaterial(), own) << "the instance is what the renderer now draws";
    // The change must stay within this renderer: the shared material keeps its red and the second
    // renderer still points at it.
    own->SetColor(eng::Color::Blue());
    EXPECT_EQ(shared->GetColor(), eng::Color::Red());
    EXPECT_EQ(b->GetSharedMaterial(), shared);

    // Setting a shared material drops the instance, and the next GetMaterial copies again. The
    // copy is made from the shared one, so "(Instance)" appears once in its name and does not pile
    // up.
    a->SetSharedMaterial(shared);
    EXPECT_NE(a->GetMaterial(), own) << "a new shared material gets a fresh instance";
    EXPECT_EQ(a->GetMaterial()->Name(), "Brick (Instance)");
}

TEST(MaterialTest, DefaultMaterialAndMissingMaterial) {
    test::TestWorld world;
    eng::Scene& scene = world.Build([](eng::Scene&) {});
    auto* plain = scene.CreateGameObject("Plain")->AddComponent<MeshRenderer>(Material::Default());
    auto* bare = scene.CreateGameObject("Bare")->AddComponent<MeshRenderer>();
    // This read makes a copy, and the next check shows that the default material handed out to
    // others was not renamed by it.
    EXPECT_EQ(plain->GetMaterial()->Name(), "Default-Material (Instance)");
    EXPECT_EQ(Material::Default()->Name(), "Default-Material");
    // With no material there is nothing to copy, so the result is null and no default is put in
    // its place.
    EXPECT_EQ(bare->GetMaterial(), nullptr);
}

TEST(MaterialTest, ShadersAreFoundByNameAndDecideHowAMaterialDraws) {
    struct Case {
        const char* name;
        bool lit;
        bool transparent;
    };
    // The four shaders cover each combination of lit and transparent, so neither property can be
    // derived from the other.
    for (const Case& c : {Case{"Standard", true, false}, Case{"Unlit", false, false},
                          Case{"Transparent", true, true}, Case{"Unlit/Transparent", false, true}}) {
        Material m("M", eng::Color::White(), eng::Shader::Find(c.name));
        EXPECT_EQ(m.GetShader()->Name(), c.name);
        EXPECT_EQ(m.IsLit(), c.lit) << c.name;
        EXPECT_EQ(m.IsTransparent(), c.transparent) << c.name;
    }
    EXPECT_EQ(eng::Shader::Find("No Such Shader"), nullptr);
    Material m("M");
    // Taken before the rejected call: the version must stay the same too, so that anything
    // watching it sees no change.
    const uint64_t version = m.Version();
    m.SetShader(nullptr);
    EXPECT_EQ(m.GetShader()->Name(), "Standard") << "a missing shader changes nothing";
    EXPECT_EQ(m.Version(), version);
}

} // namespace
