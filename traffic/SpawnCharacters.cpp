/*
 * Fills the waypoint loops with pedestrians once, at start-up. Each attempt picks a random loop
 * and a random spot on it and, if no earlier pedestrian holds that spot, clones a random template
 * there and hands it the loop and the index of its next point. A rejected attempt is not repeated,
 * so fewer pedestrians than attempts may appear.
 */
#include "traffic/SpawnCharacters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "traffic/CharacterAnimation.h"

namespace game {

void SpawnCharacters::Start() {
    if (Characters1.empty() || WayPoints1.size() < static_cast<size_t>(cLoops)) {
        return;
    }
    eng::Transform& self = GetGameObject().GetTransform();
    for (int attempt = 0; attempt < cAttempts; ++attempt) {
        const int g = eng::Random::Range(0, cLoops);
        eng::GameObject* group = WayPoints1[static_cast<size_t>(g)].Get();
        if (group == nullptr) {
            continue;
        }
        const auto points = group->GetComponentsInChildren<eng::BoxCollider>(true);
        const int n = static_cast<int>(points.size());
        if (n < 2) {
            continue;
        }
        // The upper bound is exclusive, so i stops at n - 2 and i + 1 stays a valid index: with 6
        // points, i is 0 to 4 and CurrentWaypoint becomes 1 to 5.
        const int i = eng::Random::Range(0, n - 1);
        bool taken = false;
        for (CharacterAnimation* walker : GetGameObject().GetComponentsInChildren<CharacterAnimation>(true)) {
            if (walker->CurrentWaypoint == i + 1 && walker->WaypointsObject.Get() == group) {
                taken = true;
                break;
            }
        }
        if (taken) {
            continue;
        }
        const eng::PrefabRef& template_ =
            Characters1[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(Characters1.size())))];
        const eng::Vector3 at = points[static_cast<size_t>(i)]->GetGameObject().GetTransform().Position();
        eng::GameObject* pedestrian = template_->Instantiate(at, eng::Quaternion::Identity());
        if (pedestrian == nullptr) {
            continue;
        }
        // The occupancy check searches this object's children, so an unparented pedestrian would
        // not block its spot in later attempts.
        pedestrian->GetTransform().SetParent(&self, true);
        if (auto* walker = pedestrian->GetComponent<CharacterAnimation>()) {
            walker->CurrentWaypoint = i + 1 < n ? i + 1 : 0;
            walker->WaypointsObject = group;
        }
        pedestrian->SetActive(true);
    }
}

} // namespace game
