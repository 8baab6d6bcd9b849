/*
 * Builds a temporary object with one audio source, starts it and schedules its removal in the same
 * call, so callers have nothing to clean up.
 */
#include "scene/OneShotSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace game {

eng::GameObject* OneShotSound::Play(eng::Scene& scene, const std::string& name, const eng::Vector3& position,
                                    std::shared_ptr<eng::AudioClip> clip, float minDistance) {
    eng::GameObject* object = scene.CreateGameObject(name);
    object->GetTransform().SetPosition(position);
    auto* source = object->AddComponent<eng::AudioSource>();
    source->SetMinDistance(minDistance);
    source->SetVolume(1.0f);
    source->SetClip(std::move(clip));
    source->SetLoop(false);
    source->Play();
    // Cuts off a longer clip; the returned pointer must not be used after this delay.
    scene.Destroy(object, cLifetime);
    return object;
}

} // namespace game
