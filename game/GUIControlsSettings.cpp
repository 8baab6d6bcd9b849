// GUIControls: the settings panel (quality, vertical sync, sliders) and the progress reset.
#include "game/GUIControls.h"

#include "cameras/CameraScript.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/kits/VehicleController.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "flags/CameraControls.h"
#include "flags/CarSpawnScript.h"
#include "flags/CompleteMissions.h"
#include "game/ControlBindings.h"
#include "game/GUIControlsParts.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace game {

using eng::Store;
using eng::Time;
using gui_parts::ChildOf;
using gui_parts::Show;

void GUIControls::SetQuality(int level) {
    eng::QualitySettings::SetQualityLevel(level, true);
}

// Only the button at index selected gets Button1; the other two get Button2. A null button is
// skipped, and a selected outside 0 to 2 gives Button2 to all three.
void GUIControls::SetFaces(eng::Button* a, eng::Button* b, eng::Button* c, int selected) {
    eng::Button* buttons[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i] == nullptr) {
            continue;
        }
        if (auto* image = buttons[i]->GetComponent<eng::RawImage>()) {
            image->SetTexture(i == selected ? Button1 : Button2);
        }
    }
}

// Works from the stored level, not from GraphicsInt, so ApplyPendingQuality writes the store
// before this runs. Level 0 is the one that puts the map in render mode 1. A stored value outside
// 0 to 2 leaves faces and map as they are.
void GUIControls::GraphicsClicked() {
    Store& store = Store::Instance();
    if (store.GetInt("GraphicsQuality") == 0) {
        SetFaces(Graphics1, Graphics2, Graphics3, 0);
        SetMapRenderMode(1);
    } else if (store.GetInt("GraphicsQuality") == 1) {
        SetFaces(Graphics1, Graphics2, Graphics3, 1);
        SetMapRenderMode(0);
    } else if (store.GetInt("GraphicsQuality") == 2) {
        SetFaces(Graphics1, Graphics2, Graphics3, 2);
        SetMapRenderMode(0);
    }
    // Leaves the timer loaded for the next change: ApplyPendingQuality then finds it above zero
    // and puts the waiting page up before it touches the level.
    LoadingTimer = 0.1f;
}

void GUIControls::SetMapRenderMode(int mode) {
    if (CameraTexture == nullptr) {
        return;
    }
    if (auto* map = CameraTexture->GetComponent<CameraScript>()) {
        map->RenderCamera(mode);
    }
}

void GUIControls::VSyncClicked() {
    const int vsync = Store::Instance().GetInt("VSync");
    // A stored count outside 0 to 2 changes neither the engine nor the faces. Within the range the
    // count is also the button's index, so 1 marks VSync1.
    if (vsync < 0 || vsync > 2) {
        return;
    }
    eng::QualitySettings::SetVSyncCount(vsync);
    SetFaces(VSync0, VSync1, VSync2, vsync);
}

// Only records the request. ApplyPendingQuality changes the level later and clears SetGraphics
// once the engine reports the level in GraphicsInt.
void GUIControls::OnGraphics1Click() {
    SetGraphics = true;
    GraphicsInt = 0;
    eng::VehicleController::ShowDrift = false;
    Click();
}

void GUIControls::OnGraphics2Click() {
    SetGraphics = true;
    GraphicsInt = 1;
    eng::VehicleController::ShowDrift = true;
    Click();
}

void GUIControls::OnGraphics3Click() {
    SetGraphics = true;
    GraphicsInt = 2;
    eng::VehicleController::ShowDrift = true;
    Click();
}

// Goes back to the pause menu and sets the sound pause, the time scale and GamePaused together, so
// the three agree whatever they held before.
void GUIControls::OnGraphicsXClick() {
    Show(Graphics, false);
    Show(PauseMenu, true);
    eng::AudioListener::SetPause(true);
    Time::SetTimeScale(0.0f);
    GamePaused = true;
    Click();
}

void GUIControls::OnVSync0Click() {
    // Must come before VSyncClicked, which reads the count back from the store.
    Store::Instance().SetInt("VSync", 0);
    VSyncClicked();
    Click();
}

void GUIControls::OnVSync1Click() {
    Store::Instance().SetInt("VSync", 1);
    VSyncClicked();
    Click();
}

void GUIControls::OnVSync2Click() {
    Store::Instance().SetInt("VSync", 2);
    VSyncClicked();
    Click();
}

void GUIControls::OnSliderClick() {
    if (CameraSlider == nullptr) {
        return;
    }
    Store::Instance().SetFloat("CameraVelocity", CameraSlider->Value());
    flags::CameraControls::CameraVelocity = CameraSlider->Value();
}

void GUIControls::OnCarsSliderClick() {
    if (CarsSlider == nullptr) {
        return;
    }
    // The slider runs against the interval: 0.8 gives 2.0 and 1.8 gives 1.0. The interval is what
    // gets stored, so a slider position has to be worked back as 2.8 minus the stored value.
    const float interval = 2.8f - CarsSlider->Value();
    Store::Instance().SetFloat("SpawnTimer", interval);
    flags::CarSpawnScript::SpawnTimerFloat = interval;
}

void GUIControls::OnResetProgressClick() {
    Show(ResetDialog, true);
    Click();
}

void GUIControls::OnResetNoClick() {
    Show(ResetDialog, false);
    Click();
}

void GUIControls::OnResetYesClick() {
    // The player's choices of settings outlive the reset; everything earned goes.
    // One commit: a kill part-way leaves the old progress or the reset one, never the settings half lost.
    Store& store = Store::Instance();
    static const char* const intSettings[] = {"GraphicsQuality", "VSync", "TotalCars", "SetPerformance"};
    static const char* const floatSettings[] = {"CameraVelocity", "SpawnTimer"};
    std::vector<std::pair<std::string, int>> keptInts;
    std::vector<std::pair<std::string, float>> keptFloats;
    std::vector<std::string> ints(std::begin(intSettings), std::end(intSettings));
    std::vector<std::string> floats(std::begin(floatSettings), std::end(floatSettings));
    // The keyboard and controller bindings are settings too.
    for (int i = 0; i < ControlBindings::cActionCount; ++i) {
        const std::string name = ControlBindings::Name(static_cast<ControlAction>(i));
        // Each action owns two integer keys, its name after "Key" and its name after "Pad"; a key
        // missing from these lists is lost in the reset.
        ints.push_back("Key" + name);
        ints.push_back("Pad" + name);
    }
    floats.insert(floats.end(), {"PadDeadZone", "PadLookSpeed"});
    for (const std::string& key : ints) {
        // A key the store lacks is not copied, so the reset does not turn an unset setting into a
        // stored 0.
        if (store.HasKey(key)) {
            keptInts.emplace_back(key, store.GetInt(key));
        }
    }
    for (const std::string& key : floats) {
        if (store.HasKey(key)) {
            keptFloats.emplace_back(key, store.GetFloat(key));
        }
    }
    store.BeginBatch();
    // Everything to be kept has to be in the two lists by now, since this removes those keys too.
    store.DeleteAll();
    for (const auto& [key, value] : keptInts) {
        store.SetInt(key, value);
    }
    for (const auto& [key, value] : keptFloats) {
        store.SetFloat(key, value);
    }
    store.CommitBatch();
    Show(ResetDialog, false);
    // A new game opens with its first hint again.
    flags::CompleteMissions::ShownMissionsText = false;
    // Comes after the commit and the flag. CompleteMissions::Start gives its first hint only when
    // ShownMissionsText is false and the stored ShownMissionsTextInt, wiped above, reads 0.
    ReloadCity();
    Click();
}

// Child 0 of Graphics is the normal page and child 1 the waiting page. The change is spread over
// several calls: with LoadingTimer at 0.1 and a step of 0.02, the waiting page stays for about
// five calls, then one call sets the level and a later one finds it in force and brings the normal
// page back. Without a waiting page the level is not changed.
void GUIControls::ApplyPendingQuality() {
    eng::GameObject* content = ChildOf(Graphics, 0);
    eng::GameObject* waiting = ChildOf(Graphics, 1);
    if (LoadingTimer > 0.0f) {
        LoadingTimer -= Time::FixedDeltaTime();
        if (waiting != nullptr && !waiting->ActiveSelf()) {
            Show(content, false);
            Show(waiting, true);
        }
    }
    if (LoadingTimer <= 0.0f && waiting != nullptr && waiting->ActiveSelf()) {
        if (eng::QualitySettings::GetQualityLevel() == GraphicsInt) {
            SetGraphics = false;
            Show(content, true);
            Show(waiting, false);
            GraphicsClicked();
        } else {
            // The level is checked on the next call, not here. Storing it now means
            // GraphicsClicked will read the new level when that check succeeds.
            eng::QualitySettings::SetQualityLevel(GraphicsInt, false);
            Store::Instance().SetInt("GraphicsQuality", GraphicsInt);
        }
    }
}

} // namespace game
