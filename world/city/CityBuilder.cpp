/*
 * Assembles the static city scene in one pass and returns the roots and spots that gameplay needs.
 * Terrain and sea wall make their own objects, while the street, building and places builders also
 * share one CityChunks, which becomes meshes once they are done. The CityRefs value is threaded
 * through the same calls, each adding to it, so their order matters. Sun and global render
 * settings come last.
 */
#include "world/city/CityBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "scene/ReplaceShaders.h"
#include "world/GameLayers.h"
#include "world/city/BuildingBuilder.h"
#include "world/city/CityChunks.h"
#include "world/city/CityTerrain.h"
#include "world/city/PlacesBuilder.h"
#include "world/city/SeaWall.h"
#include "world/city/StreetBuilder.h"

namespace world {

using eng::Color;

CityRefs CityBuilder::Build(eng::Scene& scene) {
    // Layers are defined first because the steps below assign them to the objects they create.
    GameLayers::Define();
    CityRefs refs;
    eng::GameObject* city = scene.CreateGameObject("City");
    refs.city = city;
    eng::Transform* root = &city->GetTransform();

    const CityTerrain& terrain = CityTerrain::Get();
    refs.terrain = terrain.Build(scene, root);
    refs.mountainTrack = terrain.TrackLoop();
    refs.mountainSpur = terrain.TrackSpur();
    SeaWall::Build(scene, root);

    // Lives only for this call: it gathers geometry from the three builders below.
    CityChunks chunks;
    StreetBuilder::Build(scene, root, chunks, refs);
    eng::GameObject* buildings = BuildingBuilder::Build(scene, root, chunks, refs);
    refs.buildings = buildings;
    // Dereferences refs.roads and refs.furniture, which this function never sets itself, so the
    // builders above must have filled them by now.
    PlacesBuilder::Build(scene, &buildings->GetTransform(), &refs.roads->GetTransform(),
                         &refs.furniture->GetTransform(), chunks, refs);
    // Must follow every builder that adds to chunks, since geometry added later would reach no
    // mesh.
    chunks.Finish(scene, root);

    // The city's look can be switched wholesale between the lit, the flat and a see-through shader.
    auto* shaders = city->AddComponent<game::ReplaceShaders>();
    shaders->Shader1 = eng::Shader::Find("Standard");
    shaders->Shader2 = eng::Shader::Find("Unlit");
    shaders->Shader3 = eng::Shader::Find("Transparent");

    refs.sun = AddSun(scene);
    ApplyLooks();
    return refs;
}

eng::GameObject* CityBuilder::AddSun(eng::Scene& scene) {
    // Created without a parent, so the sun is not under the "City" root and must be reached
    // through refs.sun.
    eng::GameObject* sun = scene.CreateGameObject("Sun");
    // Low in the south-west, shining towards the north-east: long shadows across the avenues.
    sun->GetTransform().SetEulerAngles({34.0f, 52.0f, 0.0f});
    auto* light = sun->AddComponent<eng::Light>();
    light->SetColor(Color(1.0f, 0.87f, 0.7f));
    light->SetIntensity(1.15f);
    light->SetShadows(true);
    light->SetShadowStrength(0.95f);
    return sun;
}

void CityBuilder::ApplyLooks() {
    eng::RenderSettings::SetFog(true);
    // The same colour as the sky's horizon below, so distant ground fades into the sky without a
    // visible edge; change both together.
    eng::RenderSettings::SetFogColor(Color(0.9f, 0.86f, 0.8f));
    eng::RenderSettings::SetFogStartDistance(220.0f);
    eng::RenderSettings::SetFogEndDistance(950.0f);
    eng::RenderSettings::SetSkyTopColor(Color(0.27f, 0.48f, 0.82f));
    eng::RenderSettings::SetSkyHorizonColor(Color(0.9f, 0.86f, 0.8f));
    eng::RenderSettings::SetSkyGroundColor(Color(0.55f, 0.5f, 0.45f));
    eng::RenderSettings::SetAmbientSkyColor(Color(0.56f, 0.6f, 0.72f));
    eng::RenderSettings::SetAmbientGroundColor(Color(0.5f, 0.43f, 0.36f));
}

} // namespace world
