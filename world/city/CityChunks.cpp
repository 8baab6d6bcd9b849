/*
 * Collects static geometry by position and turns it into a small number of mesh objects. Builders
 * ask At for the mesh builder of a place and append to it; Finish then makes one object for each
 * builder that received anything. All of them share one material with the atlas texture, which is
 * what lets different surfaces be merged.
 */
#include "world/city/CityChunks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/GameLayers.h"
#include "world/city/CityAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace world {

namespace {

constexpr float cSquare = 100.0f;
constexpr float cFirst = -250.0f;

int SquareIndex(float v) {
    // Squares are 100 wide from -250: 30 gives floor(2.8) = 2, while -260 gives -1 and is clamped
    // to 0, so outlying geometry joins the border squares.
    return std::clamp(static_cast<int>(std::floor((v - cFirst) / cSquare)), 0, CityChunks::cSide - 1);
}

} // namespace

CityChunks::CityChunks() : mMaterial(std::make_shared<eng::Material>("City")) {
    const CityAtlas& atlas = CityAtlas::Get();
    mMaterial->SetTexture(atlas.Texture());
    // The list gets its full size here and is not resized afterwards, so references returned by At
    // stay valid while the chunks live.
    mBuilders.assign(cLayers * cSide * cSide, MeshBuilder(atlas.Plain()));
}

MeshBuilder& CityChunks::At(ChunkLayer layer, float x, float z) {
    const int index =
        (layer == ChunkLayer::Buildings ? 0 : cSide * cSide) + SquareIndex(z) * cSide + SquareIndex(x);
    return mBuilders[static_cast<size_t>(index)];
}

void CityChunks::Finish(eng::Scene& scene, eng::Transform* buildings, eng::Transform* streets) const {
    for (size_t i = 0; i < mBuilders.size(); ++i) {
        const MeshBuilder& builder = mBuilders[i];
        if (builder.Empty()) {
            continue;
        }
        // Undoes the flat index: 31 is layer 1, square 6, which is named "1-1" for row (z) and
        // column (x).
        const auto layer = static_cast<ChunkLayer>(i / static_cast<size_t>(cSide * cSide));
        const size_t square = i % static_cast<size_t>(cSide * cSide);
        static const char* const names[cLayers] = {"Building Blocks ", "Street Blocks ", "Street Props "};
        const std::string name = std::string(names[static_cast<int>(layer)]) +
                                 std::to_string(square / cSide) + "-" + std::to_string(square % cSide);
        const bool isBuilding = layer == ChunkLayer::Buildings;
        eng::GameObject* go = scene.CreateGameObject(name, isBuilding ? buildings : streets);
        go->SetLayer(isBuilding ? GameLayers::Building : GameLayers::Ground);
        go->AddComponent<eng::MeshFilter>(builder.Finish(name));
        auto* renderer = go->AddComponent<eng::MeshRenderer>(mMaterial);
        renderer->SetStatic(true);
        renderer->SetCastShadows(layer != ChunkLayer::Streets);
    }
}

} // namespace world
