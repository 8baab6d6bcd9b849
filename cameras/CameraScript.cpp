/*
 * Keeps a map camera centred over the player and places map icons around it. Start sizes the
 * per-icon arrays and looks up the scene objects; Update then moves the camera, turns the map
 * picture and arrow, and runs UpdateIcons from the new centre on a timer. An icon's visibility
 * lives in its renderer's enabled state, which the icon methods both read and write. Places and
 * icons pair up by index, and index 0 is left out of the loops that hide icons.
 */
#include "cameras/CameraScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "flags/CompleteMissions.h"
#include "flags/SaveGameScript.h"

namespace game {

using eng::Quaternion;
using eng::Vector3;

namespace {

eng::RectTransform* RectNamed(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<eng::RectTransform>() : nullptr;
}

// Dropping the height keeps the map camera's altitude out of the distance; otherwise a place 50
// units straight below it would count as off the map.
Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

/// Whether the player owns building `index` (icons 1 to 5 stand for the five buildings).
bool Owned(int index) {
    using Save = flags::SaveGameScript;
    // The flags are read afresh on each call, so a purchase counts from the next icon pass.
    const bool owned[] = {Save::OwnHouse1, Save::OwnHouse2, Save::OwnHouse3, Save::OwnHouse4,
                          Save::OwnHouse5};
    return index >= 1 && index <= 5 && owned[index - 1];
}

} // namespace

bool CameraScript::IconShown(const eng::Transform& icon) {
    // An icon without a renderer counts as hidden, and ShowIcon leaves it alone.
    auto* renderer = icon.GetGameObject().GetComponent<eng::MeshRenderer>();
    return renderer != nullptr && renderer->Enabled();
}

void CameraScript::ShowIcon(eng::Transform& icon, bool shown) {
    if (auto* renderer = icon.GetGameObject().GetComponent<eng::MeshRenderer>()) {
        renderer->SetEnabled(shown);
    }
}

void CameraScript::Start() {
    TotalTextures = static_cast<int>(Transforms.size());
    // UpdateIcons writes these arrays by icon index and stops at the size of `Distance`, so
    // entries added to `Transforms` after Start are not handled until the arrays grow too.
    TexturePos.assign(Transforms.size(), Vector3());
    DistanceF.assign(Transforms.size(), Vector3());
    Distance.assign(Transforms.size(), 0.0f);
    if (eng::GameObject* player = eng::GameObject::Find("Player")) {
        Target = &player->GetTransform();
    }
    if (eng::Camera* main = eng::Camera::Main()) {
        PlayerCamera = &main->GetGameObject().GetTransform();
    }
    CameraTexture = RectNamed("CameraTextures");
    Arrow = RectNamed("CameraArrow");
    for (auto& icon : Textures) {
        if (icon != nullptr) {
            // Showing and hiding touch only the renderer, so the objects themselves are made
            // active first.
            icon->GetGameObject().SetActive(true);
        }
    }
    eng::Store& store = eng::Store::Instance();
    BuildingInt = store.GetInt("BuildingInt");
    // With 0, UpdateIcons would skip every place beyond the radius, so 2 is used and stored
    // instead.
    if (BuildingInt == 0) {
        BuildingInt = 2;
        store.SetInt("BuildingInt", 2);
    }
    Camera = GetComponent<eng::Camera>();
    for (size_t i = 1; i < Textures.size(); ++i) {
        if (Textures[i] != nullptr) {
            ShowIcon(*Textures[i], false);
        }
    }
}

void CameraScript::RenderCamera(int SetRender) {
    Render = SetRender == 1;
    if (Camera == nullptr) {
        Camera = GetComponent<eng::Camera>();
    }
    if (Camera != nullptr) {
        // In on-demand mode the camera component is off and Update calls its Render; left on, it
        // would also draw by itself every frame.
        Camera->SetEnabled(!Render);
    }
}

// Kept buildings reappear with the next icon pass unless missions are completing.
void CameraScript::ResetTextures() {
    for (size_t i = 1; i < Textures.size(); ++i) {
        if (Textures[i] != nullptr && IconShown(*Textures[i])) {
            ShowIcon(*Textures[i], false);
        }
    }
}

void CameraScript::Update() {
    const float dt = eng::Time::DeltaTime();
    if (Render) {
        if (RenderTimer >= 0.0f) {
            RenderTimer -= dt;
        }
        // The timer starts at 0, so the first frame with time elapsed draws at once. The overshoot
        // is dropped: at 0.016 seconds a frame, seven frames pass between draws, or 0.112 seconds.
        if (RenderTimer < 0.0f) {
            if (Camera != nullptr) {
                Camera->Render();
            }
            RenderTimer = 0.1f;
        }
    }
    eng::Transform& self = GetGameObject().GetTransform();
    if (Target != nullptr) {
        const Vector3 p = Target->Position();
        // The camera keeps its own height and follows only across the ground.
        self.SetPosition(Vector3(p.x, self.Position().y, p.z));
    }
    if (CameraTexture != nullptr && PlayerCamera != nullptr) {
        // The picture is unturned at a view yaw of 90 degrees; a yaw of 180 turns it by 90.
        const float turn = PlayerCamera->EulerAngles().y - 90.0f;
        CameraTexture->SetRotationZ(turn);
        CameraTexture->GetGameObject().GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, turn));
    }
    if (Arrow != nullptr && Target != nullptr) {
        const float yaw = Target->EulerAngles().y;
        Arrow->GetGameObject().GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, yaw));
        // Seen from the front, a half turn about the vertical and then the yaw turn the arrow by -yaw.
        Arrow->SetRotationZ(-yaw);
    }
    const Vector3 centre = Flat(self.Position());
    Timer -= dt;
    // Icons refresh at most twenty times a second, after the camera has moved, so the centre is
    // this frame's.
    if (Timer <= 0.0f) {
        UpdateIcons(centre);
        Timer = 0.05f;
    }
}

void CameraScript::UpdateIcons(const Vector3& centre) {
    const size_t count = std::min(Transforms.size(), Textures.size());
    for (size_t i = 0; i < count && i < Distance.size(); ++i) {
        if (Transforms[i] == nullptr || Textures[i] == nullptr) {
            continue;
        }
        eng::Transform& icon = *Textures[i];
        const int index = static_cast<int>(i);
        const Vector3 p = Flat(Transforms[i]->Position());
        TexturePos[i] = p;
        Distance[i] = Vector3::Distance(p, centre);
        // This points from the place back to the centre, which is why the rim placement below
        // subtracts it. With the centre and player at x 0 and a place at x 100, it is -45 and the
        // icon lands at x 45.
        DistanceF[i] = (centre - p).Normalized() * cMapRadius;
        const float height = icon.Position().y;
        // A building the player has bought stays on the map like the one he saved in.
        const bool kept = index == BuildingInt || Owned(index);
        // Within the radius the icon sits on the place itself; exactly 45 already counts as off
        // the map.
        if (Distance[i] < cMapRadius) {
            icon.SetPosition(Vector3(p.x, height, p.z));
            // Only kept buildings are switched on here; other icons in range keep the state they
            // have. While missions are completing, every icon in range but index 0 is hidden.
            if (!flags::CompleteMissions::MissionsCompleting) {
                if (kept && !IconShown(icon)) {
                    ShowIcon(icon, true);
                }
            } else if (index > 0 && IconShown(icon)) {
                ShowIcon(icon, false);
            }
            continue;
        }
        if (BuildingInt <= 0) {
            continue;
        }
        if (index == 0 || kept) {
            const Vector3 player = Target != nullptr ? Target->Position() : centre;
            icon.SetPosition(Vector3(player.x - DistanceF[i].x, height, player.z - DistanceF[i].z));
            // Index 0 is moved to the rim but, unless it is kept, not switched on here, so a
            // hidden marker stays hidden.
            if (!IconShown(icon) && !flags::CompleteMissions::MissionsCompleting && kept) {
                ShowIcon(icon, true);
            }
        } else if (IconShown(icon)) {
            ShowIcon(icon, false);
        }
    }
}

void CameraScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    // Each key is a plain string, so renaming a member does not rename its key.
    registry.Field("CameraScript", "TotalTextures", &CameraScript::TotalTextures);
    registry.Field("CameraScript", "Timer", &CameraScript::Timer);
    registry.Field("CameraScript", "Render", &CameraScript::Render);
    registry.Field("CameraScript", "RenderTimer", &CameraScript::RenderTimer);
}

} // namespace game
