/*
 * Turns a car's lost health and its crashes into one wear value and shows it on the body. Crash
 * adds to Dents and pushes the mesh in at the point of impact, while Update follows CarTotals of
 * the CarScript and dents the preset panels as it falls. Both end in ShowWear, which combines the
 * two sources and sets the smoke, the fire and the paint. Start has to run first, because the
 * darkening is worked out from the colours it stores.
 */
#include "traffic/CarDamageLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "traffic/CarScript.h"

#include <array>
#include <vector>

namespace game {

using eng::Vector3;

namespace {

/// The panels weapon damage dents in turn, as shares of the body's half size: front corners, flanks,
/// rear corners.
constexpr std::array<Vector3, 6> cPanels{{{-0.6f, 0.3f, 1.0f},
                                          {1.0f, 0.2f, 0.3f},
                                          {0.6f, 0.3f, -1.0f},
                                          {-1.0f, 0.2f, -0.3f},
                                          {0.6f, 0.3f, 1.0f},
                                          {1.0f, 0.2f, -0.5f}}};

/// Radius of one dent, m, and its depth at full strength.
constexpr float cDentRadius = 0.75f;
constexpr float cDentDepth = 0.16f;

// Wear 0.5 keeps 0.7 of each colour channel and wear 1 keeps 0.4; alpha is left alone.
eng::Color Darkened(const eng::Color& paint, float wear) {
    const float keep = 1.0f - CarDamageLook::cDarkest * wear;
    return eng::Color(paint.r * keep, paint.g * keep, paint.b * keep, paint.a);
}

void Emit(eng::ParticleSystem* system, bool on, float rate) {
    if (system == nullptr) {
        return;
    }
    system->SetEmissionRate(rate);
    // Play and Stop are called only on a change of state, so the call made each frame does not
    // restart a running system.
    if (on && !system->IsPlaying()) {
        system->Play();
    } else if (!on && system->IsPlaying()) {
        system->Stop();
    }
}

} // namespace

void CarDamageLook::Start() {
    if (eng::MeshFilter* body = Body.Get()) {
        if (auto* renderer = body->GetGameObject().GetComponent<eng::MeshRenderer>()) {
            // Kept as the undamaged colour. ShowWear scales from this and not from the colour on
            // show, so repeated darkening does not build up.
            mPaint = renderer->GetSharedMaterial() != nullptr ? renderer->GetSharedMaterial()->GetColor()
                                                              : eng::Color::White();
        }
    }
    if (eng::MeshRenderer* door = Door.Get()) {
        mDoorPaint = door->GetSharedMaterial() != nullptr ? door->GetSharedMaterial()->GetColor()
                                                          : eng::Color::White();
    }
    Emit(Smoke.Get(), false, 0.0f);
    Emit(Fire.Get(), false, 0.0f);
}

void CarDamageLook::Crash(const Vector3& worldPoint, float strength) {
    strength = eng::Mathf::Clamp01(strength);
    // Full-strength crashes bring Dents to 0.2, 0.4, 0.6 and then the cap of 0.7, so crashes alone
    // can reach the smoke threshold but not the fire.
    Dents = eng::Mathf::Min(cMaxCrashWear, Dents + cWearPerCrash * strength);
    if (eng::MeshFilter* body = Body.Get()) {
        // Even the lightest crash dents to 0.4 of the full depth; strength 0.5 gives 0.16 × 0.7 =
        // 0.112.
        DentAt(body->GetTransform().InverseTransformPoint(worldPoint), cDentDepth * (0.4f + 0.6f * strength));
    }
    ShowWear();
}

void CarDamageLook::Update() {
    const CarScript* script = Script.Get();
    if (script == nullptr) {
        return;
    }
    // CarTotals can fall far below 0; the clamp keeps damage at 1 and so the panel count at 6.
    const float damage = eng::Mathf::Clamp01(1.0f - script->CarTotals / 100.0f);
    // Weapon damage dents the panels in turn, one at each sixth of the way to a wreck.
    const int panels = static_cast<int>(damage * static_cast<float>(cPanels.size()));
    eng::MeshFilter* body = Body.Get();
    // One heavy hit can pass several steps at once: a drop from 100 to 40 gives damage 0.6 and
    // three dents in this frame. Without a mesh the count stays put and the dents are tried again
    // later.
    while (DentedPanels < panels && body != nullptr && body->GetMesh() != nullptr) {
        // Fetched again on each pass, because DentAt may replace the body's mesh with a copy.
        const eng::Bounds& box = body->GetMesh()->GetBounds();
        const Vector3 share = cPanels[static_cast<size_t>(DentedPanels) % cPanels.size()];
        DentAt(box.center +
                   Vector3(share.x * box.extents.x, share.y * box.extents.y, share.z * box.extents.z),
               cDentDepth);
        ++DentedPanels;
    }
    ShowWear();
}

void CarDamageLook::ShowWear() {
    const CarScript* script = Script.Get();
    const float damage = script != nullptr ? eng::Mathf::Clamp01(1.0f - script->CarTotals / 100.0f) : 0.0f;
    // The larger source wins and they are not added: damage 0.3 with Dents 0.5 shows 0.5.
    Wear = eng::Mathf::Max(damage, Dents);
    const bool burnt = script != nullptr && script->DidExplode;
    Smoking = !burnt && Wear >= cSmokeFrom;
    Burning = !burnt && Wear >= cFireFrom;
    // The smoke thickens from a rate of 8 at wear 0.5 to 23 at wear 1.
    Emit(Smoke.Get(), Smoking, 8.0f + 30.0f * (Wear - cSmokeFrom));
    Emit(Fire.Get(), Burning, 25.0f);
    // mShownWear starts at -1, so the first call paints unless the car is burnt. A burnt car is
    // left alone, since CarScript::Explode may have given its renderers the wreck material, which
    // should not be tinted with the old paint.
    if (Wear == mShownWear || burnt) {
        return;
    }
    mShownWear = Wear;
    if (eng::MeshFilter* body = Body.Get()) {
        if (auto* renderer = body->GetGameObject().GetComponent<eng::MeshRenderer>()) {
            renderer->GetMaterial()->SetColor(Darkened(mPaint, Wear));
        }
    }
    if (eng::MeshRenderer* door = Door.Get()) {
        door->GetMaterial()->SetColor(Darkened(mDoorPaint, Wear));
    }
}

void CarDamageLook::DentAt(const Vector3& localPoint, float depth) {
    eng::MeshFilter* body = Body.Get();
    if (body == nullptr || body->GetMesh() == nullptr) {
        return;
    }
    // The shape is shared by every car of its kind; a dented car gets a copy of its own.
    if (mOwnMesh == nullptr) {
        // Copied on the first dent only; later dents work on the same copy and so add up.
        mOwnMesh = std::make_shared<eng::Mesh>(*body->GetMesh());
        body->SetMesh(mOwnMesh);
    }
    const Vector3 centre = mOwnMesh->GetBounds().center;
    std::vector<Vector3> vertices = mOwnMesh->Vertices();
    for (Vector3& v : vertices) {
        const float d = Vector3::Distance(v, localPoint);
        if (d >= cDentRadius) {
            continue;
        }
        // Squaring makes the dent fade smoothly to nothing at its rim: halfway out, at 0.375, a
        // vertex moves a quarter of the depth.
        const float fall = 1.0f - d / cDentRadius;
        Vector3 in = centre - v;
        // Flattens the direction to the centre, so that panels go inward more than up or down.
        in.y *= 0.3f;
        v += in.Normalized() * (depth * fall * fall);
    }
    mOwnMesh->SetVertices(std::move(vertices));
    // The moved vertices no longer match the old normals, and the lighting would not show the
    // dent.
    mOwnMesh->RecalculateNormals();
}

void CarDamageLook::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CarDamageLook", "Wear", &CarDamageLook::Wear);
    registry.Field("CarDamageLook", "Dents", &CarDamageLook::Dents);
    registry.Field("CarDamageLook", "DentedPanels", &CarDamageLook::DentedPanels);
    registry.Field("CarDamageLook", "Smoking", &CarDamageLook::Smoking);
    registry.Field("CarDamageLook", "Burning", &CarDamageLook::Burning);
}

} // namespace game
