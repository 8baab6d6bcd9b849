// Merging a block's meshes by material, and swapping the city's shaders.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"
#include "game/GameValues.h"
#include "scene/CombineMesh.h"
#include "scene/ReplaceShaders.h"
#include "scene/SetCombine.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

// Adds a child of `parent` with a box mesh and a renderer. A null material leaves the renderer
// with whatever it starts with, so a caller that wants no material at all has to clear it
// afterwards.
eng::GameObject& Piece(eng::Scene& scene, eng::GameObject& parent, const char* name, Vector3 at,
                       std::shared_ptr<eng::Material> material) {
    eng::GameObject& object = *scene.CreateGameObject(name, &parent.GetTransform());
    object.GetTransform().SetPosition(at);
    object.AddComponent<eng::MeshFilter>(eng::PrimitiveMesh::Box());
    auto* renderer = object.AddComponent<eng::MeshRenderer>();
    if (material != nullptr) {
        renderer->SetSharedMaterial(std::move(material));
    }
    return object;
}

TEST(MeshMergingTest, RenderersOfOneMaterialEndUpAsOneMeshUnderItsChild) {
    GameValues::RegisterAll();
    test::TestWorld world;
    auto brick = std::make_shared<eng::Material>("Brick");
    auto glass = std::make_shared<eng::Material>("Glass");
    eng::GameObject* block = nullptr;
    eng::GameObject* bare = nullptr;
    world.Build([&](eng::Scene& scene) {
        block = scene.CreateGameObject("Block");
        Piece(scene, *block, "Wall A", Vector3(0, 0, 0), brick);
        Piece(scene, *block, "Wall B", Vector3(5, 0, 0), brick);
        Piece(scene, *block, "Window", Vector3(0, 3, 0), glass);
        bare = &Piece(scene, *block, "Bare", Vector3(9, 0, 0), nullptr);
        // Piece skips the assignment for a null material, so it is cleared here to get a renderer
        // that really has none.
        bare->GetComponent<eng::MeshRenderer>()->SetSharedMaterial(nullptr);
        block->AddComponent<SetCombine>();
    });
    world.Step(3);
    auto* combine = block->GetComponent<SetCombine>();
    ASSERT_EQ(combine->Materials.size(), 2u) << "a renderer without a material is not counted";
    // Brick is the material of the first piece added, and the name check below confirms that entry
    // 0 belongs to it.
    eng::GameObject* bricks = combine->Children[0].Get();
    ASSERT_NE(bricks, nullptr);
    EXPECT_EQ(bricks->Name(), "Brick");
    EXPECT_TRUE(bricks->ActiveSelf());
    // The merged walls are inactive by now, hence the lookup that includes inactive objects.
    EXPECT_EQ(world.GetScene().FindIncludingInactive("Wall A")->GetTransform().Parent(),
              &bricks->GetTransform());
    EXPECT_FALSE(world.GetScene().FindIncludingInactive("Wall A")->ActiveSelf())
        << "sources are switched off";
    EXPECT_EQ(bare->GetTransform().Parent(), &block->GetTransform()) << "not moved";
    const auto& merged = bricks->GetComponent<eng::MeshFilter>()->GetMesh();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->VertexCount(), 2 * eng::PrimitiveMesh::Box()->VertexCount())
        << "both walls, nothing else";
    // Wall B is centred at x = 5 and the box reaches 0.5 to each side, so the merged bounds end at
    // 5.5. Vertices copied without their piece's transform would end at 0.5.
    EXPECT_NEAR(merged->GetBounds().Max().x, 5.5f, 1e-4) << "the second wall sits 5 units along";
}

TEST(MeshMergingTest, ShadersChangeOnlyForCollectedMaterials) {
    GameValues::RegisterAll();
    test::TestWorld world;
    auto paint = std::make_shared<eng::Material>("Paint");
    ReplaceShaders* replace = nullptr;
    world.Build([&](eng::Scene& scene) {
        eng::GameObject& city = *scene.CreateGameObject("City");
        Piece(scene, city, "House", Vector3(0, 0, 0), paint);
        replace = scene.CreateGameObject("Shaders")->AddComponent<ReplaceShaders>();
        replace->Shader1 = eng::Shader::Find("Standard");
        replace->Shader2 = eng::Shader::Find("Unlit");
        // Selects Shader2, the unlit one, which is why a successful swap shows up as IsLit turning
        // false.
        replace->ShaderInt = 2;
    });
    // Only the swap is requested here. The flag falls back to false after the step even though
    // there was no material to change, so it has to be set again for the second attempt.
    replace->SetShaders = true;
    world.Step();
    EXPECT_TRUE(paint->IsLit()) << "nothing collected yet, nothing changed";
    EXPECT_FALSE(replace->SetShaders);
    replace->GetMaterials = true;
    // Both requests are raised for the same step, so the materials must be collected before the
    // shaders are swapped; in the opposite order the paint would still be lit after this step.
    replace->SetShaders = true;
    world.Step();
    EXPECT_FALSE(paint->IsLit());
    EXPECT_EQ(replace->Materials.size(), 1u);
}

} // namespace
} // namespace game
