/*
 * Polls the offer's flags each frame and turns a change of stand into a close followed by an open.
 * While a stand is showing, Bearing drives the camera: Open derives it from the current view,
 * Update advances it, and Place turns it into a position and a look direction. Showing is the
 * shared state, and Place may run only while it is 1 to 3, because it indexes the cars with it.
 */
#include "economy/GarageShowroom.h"

#include "cameras/CameraOrbit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "flags/SaveGameScript.h"

#include <cmath>
#include <string>

namespace game {

using eng::Vector3;

namespace {

int OfferedStand() {
    using Save = flags::SaveGameScript;
    if (!Save::ShowBuyCar) {
        return 0;
    }
    // If several area flags are set, the lowest stand wins; an offer with no area counts as none.
    return Save::InCar1Area ? 1 : Save::InCar2Area ? 2 : Save::InCar3Area ? 3 : 0;
}

} // namespace

void GarageShowroom::Update() {
    const int stand = OfferedStand();
    // Open leaves Showing at 0 when the car or camera is missing, so the attempt repeats each
    // frame while the offer lasts.
    if (stand != Showing) {
        if (Showing != 0) {
            Close();
        }
        if (stand != 0) {
            Open(stand);
        }
    }
    if (Showing == 0) {
        return;
    }
    // At 24 degrees a second a full circle takes 15 seconds; the wrap keeps the angle small, so
    // 361 becomes 1.
    Bearing = std::fmod(Bearing + cTurnRate * eng::Time::UnscaledDeltaTime(), 360.0f);
    Place();
}

void GarageShowroom::OnDisable() {
    if (Showing != 0) {
        Close();
    }
}

void GarageShowroom::Open(int stand) {
    eng::GameObject* car = Cars[static_cast<size_t>(stand - 1)].Get();
    eng::Transform* camera = Camera.Get();
    if (car == nullptr || camera == nullptr) {
        return;
    }
    Showing = stand;
    if (CameraOrbit* orbit = Orbit.Get()) {
        orbit->SetEnabled(false);
    }
    // Start from where the camera stands, so the view swings round from the player's side.
    const Vector3 from = camera->Position() - car->GetTransform().Position();
    // Passing x before z puts 0 degrees along +z and 90 along +x, matching the sine and cosine in
    // Place. A camera 3 m away along +x gives 90 and is then placed 6 m out on the same side.
    Bearing = std::atan2(from.x, from.z) * eng::Mathf::Rad2Deg;
    if (eng::Text* name = NameText.Get()) {
        name->SetText(Names[static_cast<size_t>(stand - 1)]);
    }
    if (eng::Text* figures = FiguresText.Get()) {
        const auto* controller = car->GetComponent<eng::VehicleController>();
        const auto* body = car->GetComponent<eng::Rigidbody>();
        const int top = controller != nullptr ? static_cast<int>(std::lround(controller->TopSpeed)) : 0;
        const int mass = body != nullptr ? static_cast<int>(std::lround(body->Mass())) : 0;
        figures->SetText("Top speed " + std::to_string(top) + " km/h   Weight " + std::to_string(mass) +
                         " kg");
    }
    Place();
}

void GarageShowroom::Close() {
    Showing = 0;
    if (CameraOrbit* orbit = Orbit.Get()) {
        orbit->SetEnabled(true);
    }
}

void GarageShowroom::Place() {
    eng::GameObject* car = Cars[static_cast<size_t>(Showing - 1)].Get();
    eng::Transform* camera = Camera.Get();
    if (car == nullptr || camera == nullptr) {
        return;
    }
    const float a = Bearing * eng::Mathf::Deg2Rad;
    const Vector3 centre = car->GetTransform().Position();
    const Vector3 eye = centre + Vector3(std::sin(a) * cReach, cHeight, std::cos(a) * cReach);
    // 0.7 minus 1.8 puts the aim 1.1 m below the car's origin.
    const Vector3 aim = centre + Vector3(0.0f, cCarMiddle - cAimDrop, 0.0f);
    camera->SetPositionAndRotation(eye, eng::Quaternion::LookRotation(aim - eye, Vector3::Up()));
}

void GarageShowroom::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GarageShowroom", "Showing", &GarageShowroom::Showing);
    registry.Field("GarageShowroom", "Bearing", &GarageShowroom::Bearing);
}

} // namespace game
