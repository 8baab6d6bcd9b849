/*
 * Sorts static geometry into one mesh builder per layer and map square, then turns the filled ones
 * into scene objects. Callers pick a builder by world position through At and add to it, and
 * Finish runs once all are done. All pieces share a single atlas material, which lets a square's
 * layers merge.
 */
#include "world/city/CityChunks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/SetCombine.h"
#include "world/GameLayers.h"
#include "world/city/CityAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace world {

namespace {

constexpr float cSquare = 100.0f;
// Five squares of 100 from here span -250 to 250 on both axes.
constexpr float cFirst = -250.0f;

// Clamping puts anything beyond the grid in the outermost square: 262 gives floor(5.12) = 5, which
// becomes 4, and -262 gives -1, which becomes 0.
int SquareIndex(float v) {
    return std::clamp(static_cast<int>(std::floor((v - cFirst) / cSquare)), 0, CityChunks::cSide - 1);
}

} // namespace

CityChunks::CityChunks() : mMaterial(std::make_shared<eng::Material>("City")) {
    const CityAtlas& atlas = CityAtlas::Get();
    mMaterial->SetTexture(atlas.Texture());
    mBuilders.assign(cLayers * cSide * cSide, MeshBuilder(atlas.Plain()));
}

// Builders lie by layer, then z row, then x column: Props at x = 120, z = -180 is 2 * 25 + 0 * 5 +
// 3 = 53. The vector is never resized after construction, so the returned reference stays valid as
// long as this object does.
MeshBuilder& CityChunks::At(ChunkLayer layer, float x, float z) {
    const int index = static_cast<int>(layer) * cSide * cSide + SquareIndex(z) * cSide + SquareIndex(x);
    return mBuilders[static_cast<size_t>(index)];
}

void CityChunks::Finish(eng::Scene& scene, eng::Transform* parent) const {
    constexpr int squares = cSide * cSide;
    // Indexed by ChunkLayer's value, so the order must match the enum.
    static const char* const names[cLayers] = {"Building Blocks ", "Street Blocks ", "Street Props "};
    for (int square = 0; square < squares; ++square) {
        // The z row comes first, then the x column: square 3 is "0-3".
        const std::string where = std::to_string(square / cSide) + "-" + std::to_string(square % cSide);
        // Each square is a block whose pieces merge by material at start-up: its walls, streets and props
        // share the city's material and end up as one mesh, one draw a square.
        eng::GameObject* block = nullptr;
        for (int layer = 0; layer < cLayers; ++layer) {
            const MeshBuilder& builder = mBuilders[static_cast<size_t>(layer * squares + square)];
            if (builder.Empty()) {
                continue;
            }
            // Made on the first filled layer, so a square without geometry leaves no object
            // behind.
            if (block == nullptr) {
                block = scene.CreateGameObject("Block " + where, parent);
                block->AddComponent<game::SetCombine>();
            }
            const std::string name = names[layer] + where;
            eng::GameObject* go = scene.CreateGameObject(name, &block->GetTransform());
            go->SetLayer(static_cast<ChunkLayer>(layer) == ChunkLayer::Buildings ? GameLayers::Building
                                                                                 : GameLayers::Ground);
            go->AddComponent<eng::MeshFilter>(builder.Finish(name));
            go->AddComponent<eng::MeshRenderer>(mMaterial)->SetStatic(true);
        }
    }
}

} // namespace world
