#include "world/hud/HudBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "world/hud/HudFactory.h"

#include <algorithm>
#include <string>

namespace world {

using eng::GameObject;
using eng::TextAnchor;
using eng::UiColor;
using eng::Vector2;
using S = HudSprite;

namespace {

// Anchor points of the parent rect.
constexpr Vector2 cBottomLeft{0.0f, 0.0f};
constexpr Vector2 cBottomRight{1.0f, 0.0f};
constexpr Vector2 cTopLeft{0.0f, 1.0f};
constexpr Vector2 cTopRight{1.0f, 1.0f};
constexpr Vector2 cTop{0.5f, 1.0f};
constexpr Vector2 cBottom{0.5f, 0.0f};
constexpr Vector2 cCentre{0.5f, 0.5f};
constexpr Vector2 cLeft{0.0f, 0.5f};
constexpr Vector2 cRight{1.0f, 0.5f};

// The top band for messages: clear of the money on the left and of the top-right button column in both of
// its places (the tall-screen one is 130 units further in), in units from the safe area's edges.
constexpr float cBandLeft = 340.0f;
// Measured from the widest button of the column: the 112-unit car button, centred 320 in, reaches
// 376 from the right edge, and the tall-screen shift of 130 makes that 506. The middle messages
// use the same limit, which also clears the weapon button, whose far side is at 420 + 88 = 508.
// Moving or enlarging either button means checking this number again.
constexpr float cBandRight = 510.0f;
// The middle of the screen is clear from the right of the stick's pad and of the left helicopter buttons.
constexpr float cMiddleLeft = 430.0f;

constexpr UiColor cAmberText{1.0f, 0.82f, 0.3f, 1.0f};
constexpr UiColor cSoftText{0.78f, 0.8f, 0.84f, 1.0f};
constexpr UiColor cDarkText{0.16f, 0.1f, 0.04f, 1.0f};

Vector2 Square(float side) {
    return {side, side};
}

GameObject* MakeCanvas(GameObject& controller, const std::string& name, int sortOrder) {
    GameObject* object = controller.GetScene().CreateGameObject(name, &controller.GetTransform());
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->SetReferenceResolution(HudBuilder::cReferenceResolution);
    canvas->SetFitsSafeArea(true);
    // The smallest controls (92 units) stay 44 CSS px or points across, about 7 mm, on the smallest phones.
    canvas->SetMinimumUnitSize(44.0f / 92.0f);
    canvas->SetSortOrder(sortOrder);
    return object;
}

/// A message label that starts hidden (its Text disabled).
eng::Text* Message(const HudFactory& f, const std::string& name, GameObject& parent, const std::string& text,
                   const HudFactory::Place& place, int fontSize, UiColor color = UiColor::White()) {
    // The label is created centred, and callers that want another alignment set it afterwards.
    // Hiding is done on the Text component while its object stays active, so showing a message
    // means enabling the Text, not activating the object.
    eng::Text* label = f.Label(name, parent, text, place, fontSize, TextAnchor::MiddleCenter, color);
    label->SetLineSpacing(1.1f);
    label->SetEnabled(false);
    return label;
}

// The map sits in the top-right corner, 135 units in from both edges; with half its 230-unit side
// taken off, that leaves a 20-unit margin. The frame is made after the disc and is 6 units larger,
// so its rim covers the disc's edge.
void BuildMap(const HudFactory& f, GameObject& hud, HudRefs& refs) {
    GameObject* map = f.Rect("Map", hud, {cTopRight, {-135, -135}, Square(230)});
    refs.CameraTextures = f.Image("CameraTextures", *map, S::MapDisc, {cCentre, {0, 0}, Square(224)});
    f.Image("MapFrame", *map, S::MapFrame, {cCentre, {0, 0}, Square(230)});
    // The arrow turns with the map: its frame inside the disc is a quarter turn on, so that the player's
    // yaw, which the map camera reads against the picture's +X top, points the arrow across the map.
    GameObject* arrowFrame =
        f.Rect("CameraArrowFrame", refs.CameraTextures->GetGameObject(), {cCentre, {0, 0}, Square(34)});
    arrowFrame->GetComponent<eng::RectTransform>()->SetRotationZ(90.0f);
    refs.CameraArrow = f.Image("CameraArrow", *arrowFrame, S::MapArrow, {cCentre, {0, 0}, Square(34)});
}

// Builds the walking controls and leaves their group active, whereas the driving and helicopter
// groups are switched off at the end of their builders. The HUD therefore starts on foot. The
// three groups use the same screen corners, so changing mode means turning one off as another is
// turned on.
void BuildOnFoot(const HudFactory& f, GameObject& hud, HudRefs& refs) {
    GameObject* onFoot = f.Stretch("PlayerControls", hud);
    refs.PlayerControls = onFoot;

    // The stick is centred wherever the finger lands inside its area; the knob shows where it is.
    eng::RawImage* stick =
        f.Image("StickControls", *onFoot, S::StickArea, {cBottomLeft, {210, 185}, {380, 330}}, true);
    refs.StickControls = &stick->GetGameObject();
    // The knob is a child of the pad, so its position is an offset from the pad's centre and zero
    // is the rest position. It also moves along when the pad is moved.
    refs.Controller =
        f.Image("Controller", stick->GetGameObject(), S::StickKnob, {cCentre, {0, 0}, Square(130)});

    refs.JumpButtonNewX =
        f.IconButton("JumpButtonNewX", *onFoot, S::Jump, {cBottomRight, {-95, 95}, Square(120)});
    refs.AimButton = f.IconButton("AimButton", *onFoot, S::Aim, {cBottomRight, {-245, 85}, Square(110)});
    refs.CrouchButton =
        f.IconButton("CrouchButton", *onFoot, S::RoundFace, {cBottomRight, {-95, 245}, Square(96)});
    refs.CrouchIcon = f.Image("CrouchIcon", refs.CrouchButton->GetGameObject(), S::CrouchIcon,
                              {cCentre, {0, -8.5f}, Square(54)});

    // The weapon selector: the button's face with the box of the three weapon pictures on it.
    refs.WeaponButton =
        f.IconButton("WeaponButton", *onFoot, S::WeaponFace, {cBottomRight, {-420, 70}, {176, 96}});
    eng::RawImage* box = f.Image("WeaponBox", refs.WeaponButton->GetGameObject(), S::WeaponFrame,
                                 {cCentre, {0, 0}, {176, 96}});
    // Refs keeps the box but not the three pictures inside it, so code that changes the shown
    // weapon has to reach them through this object. Keep their names and their order, pistol, M4,
    // AK, when editing here.
    refs.WeaponBox = &box->GetGameObject();
    f.Image("PistolIcon", box->GetGameObject(), S::Pistol, {cCentre, {-8, -4}, {150, 75}});
    // The three pictures share one place and size, so one at a time should be enabled. The pistol
    // is left on as the starting picture, and the other two have just their images disabled.
    f.Image("M4Icon", box->GetGameObject(), S::M4, {cCentre, {-8, -4}, {150, 75}})->SetEnabled(false);
    f.Image("AKIcon", box->GetGameObject(), S::AK, {cCentre, {-8, -4}, {150, 75}})->SetEnabled(false);

    // Shown while aiming.
    GameObject* weapons = f.Stretch("WeaponButtons", *onFoot);
    // Firing, reloading and the ammunition count share this parent, so a single SetActive shows or
    // hides them together. Being inside the on-foot group, they also vanish with it, whatever
    // their own state.
    refs.WeaponButtons = weapons;
    refs.FireButton = f.IconButton("FireButton", *weapons, S::Fire, {cBottomRight, {-245, 235}, Square(130)});
    refs.ReloadButton =
        f.IconButton("ReloadButton", *weapons, S::Reload, {cBottomRight, {-420, 195}, Square(96)});
    // The count completes a stack above the weapon button, all centred 420 units from the right:
    // the button spans 22 to 118 units up, reload 147 to 243, and this label 247 to 293. The text
    // is a sample until the game writes the real count.
    refs.AmmoText = f.Label("AmmoText", *weapons, "10/3", {cBottomRight, {-420, 270}, {180, 46}}, 34,
                            TextAnchor::MiddleCenter);
    weapons->SetActive(false);
}

void BuildDriving(const HudFactory& f, GameObject& hud, HudRefs& refs) {
    GameObject* driving = f.Stretch("DrivingControls", hud);
    refs.DrivingControls = driving;
    refs.SteerLeft =
        f.IconButton("SteerLeft", *driving, S::SteerLeft, {cBottomLeft, {110, 115}, Square(160)});
    refs.SteerRight =
        f.IconButton("SteerRight", *driving, S::SteerRight, {cBottomLeft, {300, 115}, Square(160)});
    refs.GasPedal = f.IconButton("GasPedal", *driving, S::GasPedal, {cBottomRight, {-95, 135}, {120, 200}});
    refs.BrakePedal =
        f.IconButton("BrakePedal", *driving, S::BrakePedal, {cBottomRight, {-250, 105}, {150, 140}});
    refs.Handbrake =
        f.IconButton("Handbrake", *driving, S::Handbrake, {cBottomRight, {-250, 258}, Square(100)});
    refs.SpeedText = f.Label("SpeedText", *driving, "0 km/h", {cBottom, {0, 60}, {260, 70}}, 44,
                             TextAnchor::MiddleCenter, UiColor::White());
    refs.RadioButton = f.IconButton("RadioButton", *driving, S::Radio, {cBottom, {215, 62}, Square(92)});
    refs.RadioText = f.Label("RadioText", *driving, "", {cBottom, {0, 135}, {420, 50}}, 30,
                             TextAnchor::MiddleCenter, cAmberText);
    driving->SetActive(false);
}

void BuildHelicopter(const HudFactory& f, GameObject& hud, HudRefs& refs) {
    GameObject* heli = f.Stretch("HelicopterControls", hud);
    refs.HelicopterControls = heli;
    // Left thumb: throttle up and down, yaw left and right; right thumb: forward over back, and fire.
    const HudFactory::Place places[6] = {
        {cBottomLeft, {230, 255}, Square(110)},   {cBottomLeft, {230, 85}, Square(110)},
        {cBottomLeft, {95, 170}, Square(110)},    {cBottomLeft, {365, 170}, Square(110)},
        {cBottomRight, {-140, 255}, Square(120)}, {cBottomRight, {-140, 95}, Square(120)},
    };
    const S faces[6] = {S::HeliUp, S::HeliDown, S::HeliYawLeft, S::HeliYawRight, S::HeliForward, S::HeliBack};
    for (int i = 0; i < 6; ++i) {
        refs.HelicopterButtons[static_cast<size_t>(i)] =
            f.IconButton("Helicopter" + std::to_string(i + 1), *heli, faces[i], places[i]);
    }
    refs.HelicopterFire =
        f.IconButton("HelicopterFire", *heli, S::HeliFire, {cBottomRight, {-320, 150}, Square(120)});
    heli->SetActive(false);
}

/// Pins a label to a band of the top edge that runs from the money's column to the left of the top-right
/// button column (wherever the tall-screen layout puts it), `top` units down and `height` units high.
void InTopBand(eng::Text& label, float top, float height) {
    // The anchors stretch the label across the parent's width, and the negative width takes both
    // margins off it: 340 + 510 = 850. As the margins differ, the centre moves by (340 - 510) / 2
    // = -85. In a parent 1280 units wide the label is 430 wide, centred at 555, and so runs from
    // 340 to 770. The pivot at the top edge makes `top` the distance down to the label's upper
    // side.
    label.GetGameObject().GetComponent<eng::RectTransform>()->Configure(
        {0, 1}, {1, 1}, {0.5f, 1.0f}, {(cBandLeft - cBandRight) * 0.5f, -top},
        {-(cBandLeft + cBandRight), height});
}

/// A top-band message that shrinks to fit its lines rather than losing one.
eng::Text* BandMessage(const HudFactory& f, const std::string& name, GameObject& parent,
                       const std::string& text, float top, float height, int fontSize,
                       UiColor color = UiColor::White()) {
    // The place given here is provisional: InTopBand replaces the anchors, position and size
    // straight away, so the width of 100 never shows.
    eng::Text* label = Message(f, name, parent, text, {cTop, {0, 0}, {100, height}}, fontSize, color);
    InTopBand(*label, top, height);
    label->SetBestFit(true);
    // The text may shrink by at most 8 points, so a size of 28 can go down to 20. A font size
    // passed in has to stay well above 8 for the lower bound to make sense.
    label->SetBestFitRange(fontSize - 8, fontSize);
    return label;
}

/// A message across the middle of the screen, in the column between the stick and the right-hand
/// controls, `up` units above the centre; it shrinks to fit its lines.
eng::Text* MiddleMessage(const HudFactory& f, const std::string& name, GameObject& parent,
                         const std::string& text, float up, float height, int fontSize,
                         UiColor color = UiColor::White()) {
    eng::Text* label = Message(f, name, parent, text, {cCentre, {0, 0}, {100, height}}, fontSize, color);
    // Works as in InTopBand, but about the parent's vertical centre and with a left margin of 430.
    // The margins total 940 and the centre shifts by -40, so a parent 1280 units wide gives a
    // column from 430 to 770. The parent must be wider than 940 units for the width to stay
    // positive.
    label->GetGameObject().GetComponent<eng::RectTransform>()->Configure(
        {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {(cMiddleLeft - cBandRight) * 0.5f, up},
        {-(cMiddleLeft + cBandRight), height});
    label->SetBestFit(true);
    // These messages may shrink to half their size, but not below 18: a size of 72 can go down to
    // 36, while 28 stops at 18 instead of 14. Sizes passed in must be at least 18, or the range
    // would be upside down.
    label->SetBestFitRange(std::max(18, fontSize / 2), fontSize);
    return label;
}

void BuildMessages(const HudFactory& f, GameObject& hud, HudRefs& refs) {
    GameObject* messages = f.Stretch("Messages", hud);
    refs.GameText = BandMessage(f, "GameText", *messages, "", 12.0f, 112.0f, 32);
    // The clock sits on its own dark badge so it reads over the sky and the goal's marker alike.
    refs.ClockBadge = f.Image("ClockBadge", *messages, S::ClockBadge,
                              {cTop, {(cBandLeft - cBandRight) * 0.5f, -150.0f}, {236, 58}});
    refs.ClockBadge->SetEnabled(false);
    refs.TimeLeftText =
        BandMessage(f, "TimeLeftText", *messages, "Time: 5:00", 126.0f, 48.0f, 32, cAmberText);
    refs.CarMissionsText = BandMessage(f, "CarMissionsText", *messages,
                                       "Get out of the car to start the mission.", 176.0f, 70.0f, 28);
    refs.HelicopterText = BandMessage(f, "HelicopterText", *messages, "", 250.0f, 70.0f, 28);
    refs.GarageText = BandMessage(f, "GarageText", *messages, "", 250.0f, 70.0f, 28);
    refs.StuntsText = MiddleMessage(f, "StuntsText", *messages, "+$100", 140.0f, 100.0f, 72, cAmberText);
    refs.MessageText = MiddleMessage(f, "MessageText", *messages, "Game Saved", 60.0f, 60.0f, 40);
    refs.BoughtCarText = MiddleMessage(f, "BoughtCarText", *messages, "", 60.0f, 110.0f, 32);
    refs.WeaponLockedText = MiddleMessage(f, "WeaponLockedText", *messages, "", 40.0f, 150.0f, 32);
    refs.AdsText = MiddleMessage(f, "AdsText", *messages, "No Ads Available", -40.0f, 60.0f, 36);
    refs.LumoAdsText = MiddleMessage(f, "LumoAdsText", *messages, "", -110.0f, 100.0f, 34, cAmberText);
    refs.EnterText =
        MiddleMessage(f, "EnterText", *messages, "Drive into a marker to use it", -180.0f, 50.0f, 28);
    refs.TimeText =
        Message(f, "TimeText", *messages, "Time: 20.0s", {cLeft, {180, 150}, {300, 50}}, 32, cAmberText);
    refs.TimeText->SetAlignment(TextAnchor::MiddleLeft);
    refs.ScoreText = Message(f, "ScoreText", *messages, "Score: 0", {cLeft, {180, 100}, {300, 50}}, 32);
    refs.ScoreText->SetAlignment(TextAnchor::MiddleLeft);
    refs.LevelText = MiddleMessage(f, "LevelText", *messages, "Level 1\nScore 500 points", 60.0f, 170.0f, 48);

    // The end of a mission: a ribbon across the upper middle, clear of the controls below it.
    eng::RawImage* ribbon = f.Image("MissionBanner", *messages, S::Banner, {cCentre, {0, 0}, {100, 210}});
    ribbon->GetGameObject().GetComponent<eng::RectTransform>()->Configure({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f},
                                                                          {0, 95}, {0, 210});
    refs.MissionBanner = &ribbon->GetGameObject();
    refs.BannerTitle = f.Label("BannerTitle", ribbon->GetGameObject(), "", {cCentre, {0, 45}, {1000, 80}}, 60,
                               TextAnchor::MiddleCenter, cAmberText);
    refs.BannerDetail =
        f.Label("BannerDetail", ribbon->GetGameObject(), "", {cCentre, {0, -40}, {1000, 96}}, 34);
    refs.BannerDetail->SetBestFit(true);
    refs.BannerDetail->SetBestFitRange(24, 40);
    refs.BannerDetail->SetLineSpacing(1.1f);
    ribbon->GetGameObject().SetActive(false);
}

/// The car offer leaves the upper half of the screen to the car turning on its stand: a light backdrop,
/// the panel low, and the car's name and figures over the question.
void LayOutCarOffer(const HudFactory& f, const HudFactory::Dialog& car, HudRefs& refs) {
    if (auto* backdrop = car.root->GetComponent<eng::RawImage>()) {
        backdrop->SetColor({0.0f, 0.0f, 0.0f, 0.12f});
    }
    constexpr float cDown = 175.0f;
    const auto lower = [](eng::Component* element, float by) {
        auto* rect = element->GetGameObject().GetComponent<eng::RectTransform>();
        rect->SetAnchoredPosition(rect->AnchoredPosition() - eng::Vector2(0.0f, by));
    };
    eng::GameObject& panel = car.text->GetTransform().Parent()->GetGameObject();
    auto* panelRect = panel.GetComponent<eng::RectTransform>();
    panelRect->SetAnchoredPosition(panelRect->AnchoredPosition() - eng::Vector2(0.0f, cDown - 30.0f));
    panelRect->SetSizeDelta({660.0f, 420.0f});
    lower(car.yes, cDown);
    lower(car.no, cDown);
    auto* question = car.text->GetGameObject().GetComponent<eng::RectTransform>();
    question->SetAnchoredPosition({0.0f, 10.0f});
    question->SetSizeDelta({600.0f, 110.0f});
    const eng::Vector2 centre(0.5f, 0.5f);
    refs.BuyCarName = f.Label("BuyCarName", panel, "", {centre, {0.0f, 150.0f}, {600.0f, 64.0f}}, 46,
                              eng::TextAnchor::MiddleCenter, eng::UiColor(1.0f, 0.82f, 0.3f, 1.0f));
    refs.BuyCarFigures = f.Label("BuyCarFigures", panel, "", {centre, {0.0f, 95.0f}, {600.0f, 40.0f}}, 28,
                                 eng::TextAnchor::MiddleCenter, eng::UiColor(0.8f, 0.84f, 0.9f, 1.0f));
}

void BuildDialogs(const HudFactory& f, GameObject& hud, HudRefs& refs) {
    HudFactory::Dialog ammo = f.MakeDialog("BuyAmmo", hud, "Buy ammo for $1000?", "BuyAmmoText", "BuyAmmoYes",
                                           "Yes", "BuyAmmoNo", "No");
    refs.BuyAmmo = ammo.root;
    refs.BuyAmmoText = ammo.text;
    refs.BuyAmmoYes = ammo.yes;
    refs.BuyAmmoNo = ammo.no;

    HudFactory::Dialog building =
        f.MakeDialog("BuyBuilding", hud, "Buy this building\nfor $50000?", "BuyBuildingText",
                     "BuyBuildingYes", "Yes", "BuyBuildingNo", "No");
    refs.BuyBuilding = building.root;
    refs.BuyBuildingText = building.text;
    refs.BuyBuildingYes = building.yes;
    refs.BuyBuildingNo = building.no;

    HudFactory::Dialog car = f.MakeDialog("BuyCar", hud, "Buy this car\nfor $5000?", "BuyCarText",
                                          "BuyCarYes", "Yes", "BuyCarNo", "No");
    refs.BuyCar = car.root;
    refs.BuyCarText = car.text;
    refs.BuyCarYes = car.yes;
    refs.BuyCarNo = car.no;
    LayOutCarOffer(f, car, refs);

    HudFactory::Dialog weapon = f.MakeDialog("BuyWeapon", hud, "Buy this weapon\nfor $1000?", "BuyWeaponText",
                                             "BuyWeaponYes", "Yes", "BuyWeaponNo", "No");
    refs.BuyWeapon = weapon.root;
    refs.BuyWeaponText = weapon.text;
    refs.BuyWeaponYes = weapon.yes;
    refs.BuyWeaponNo = weapon.no;

    HudFactory::Dialog save =
        f.MakeDialog("SaveGame", hud, "Save the game here?\nThe next game starts in this building.",
                     "SaveGameText", "SaveGameYes", "Save", "SaveGameNo", "No");
    refs.SaveGame = save.root;
    refs.SaveGameYes = save.yes;
    refs.SaveGameNo = save.no;

    HudFactory::Dialog video =
        f.MakeDialog("WatchVideo", hud, "Not enough coins.\nWatch a video to earn $5000?", "WatchVideoText",
                     "WatchVideoYes", "Watch", "WatchVideoNo", "No");
    refs.WatchVideo = video.root;
    refs.WatchVideoYes = video.yes;
    refs.WatchVideoNo = video.no;
}

void BuildPauseMenu(const HudFactory& f, GameObject& hud, HudRefs& refs) {
    GameObject* pause = f.Backdrop("PauseMenu", hud, 0.45f);
    refs.PauseMenu = pause;
    eng::RawImage* panel = f.Image("PausePanel", *pause, S::PausePanel, {cCentre, {0, 0}, {460, 540}});
    f.Label("PauseTitle", panel->GetGameObject(), "Paused", {cCentre, {0, 205}, {400, 70}}, 48);
    // The buttons are children of the backdrop, not of the panel, and are made after the panel so
    // that they lie on top of it. A step of 100 with a height of 80 leaves 20 units between them;
    // the last ends at -235, inside the panel's lower edge at -270.
    const auto item = [&](const std::string& name, const std::string& label, float y) {
        return f.TextButton(name, *pause, S::MenuPill, label, {cCentre, {0, y}, {360, 80}}, 34);
    };
    refs.PauseResume = item("PauseResume", "Resume", 105);
    refs.PauseGraphics = item("PauseGraphics", "Settings", 5);
    refs.PauseRestart = item("PauseRestart", "Restart", -95);
    refs.PauseMainMenu = item("PauseMainMenu", "Main Menu", -195);
    pause->SetActive(false);
}

void BuildSettings(const HudFactory& f, const HudArt& art, GameObject& hud, HudRefs& refs) {
    GameObject* graphics = f.Backdrop("Graphics", hud, 0.45f);
    refs.Graphics = graphics;
    // Child 0: the settings themselves.
    eng::RawImage* content =
        f.Image("GraphicsContent", *graphics, S::SettingsPanel, {cCentre, {0, 0}, {820, 620}});
    GameObject& panel = content->GetGameObject();
    f.Label("GraphicsTitle", panel, "Settings", {cCentre, {0, 255}, {500, 70}}, 46);
    refs.GraphicsX = f.IconButton("GraphicsX", panel, S::Close, {cCentre, {355, 255}, Square(80)});

    const auto rowLabel = [&](const std::string& name, const std::string& text, float y) {
        f.Label(name, panel, text, {cCentre, {-282, y}, {180, 56}}, 30, TextAnchor::MiddleLeft, cSoftText);
    };
    const auto choice = [&](const std::string& name, const std::string& label, float x, float y) {
        return f.ChoiceButton(name, panel, art.UnselectedFace(), label, {cCentre, {x, y}, {180, 68}});
    };
    rowLabel("GraphicsQualityLabel", "Graphics", 155);
    refs.Graphics1 = choice("Graphics1", "Low", -95, 155);
    refs.Graphics2 = choice("Graphics2", "Medium", 100, 155);
    refs.Graphics3 = choice("Graphics3", "High", 295, 155);
    rowLabel("VSyncLabel", "V-Sync", 60);
    refs.VSync0 = choice("VSync0", "Off", -95, 60);
    refs.VSync1 = choice("VSync1", "On", 100, 60);
    refs.VSync2 = choice("VSync2", "Half", 295, 60);
    rowLabel("CameraSpeedLabel", "Camera", -45);
    refs.CameraSlider =
        f.MakeSlider("CameraSlider", panel, {cCentre, {100, -45}, {470, 30}}, 0.7f, 3.0f, 1.5f);
    rowLabel("TrafficLabel", "Traffic", -140);
    refs.CarsSlider = f.MakeSlider("CarsSlider", panel, {cCentre, {100, -140}, {470, 30}}, 0.3f, 2.3f, 1.7f);
    f.Label("SettingsHint", panel, "Changes are kept for your next game", {cCentre, {0, -198}, {700, 34}}, 22,
            TextAnchor::MiddleCenter, cSoftText);
    refs.ResetProgress = f.TextButton("ResetProgress", panel, S::NoPill, "Reset progress",
                                      {cCentre, {0, -256}, {320, 72}}, 28);

    refs.SoundButton =
        f.TextButton("SoundButton", panel, S::MenuPill, "Sound", {cCentre, {205, 255}, {190, 72}}, 28);

    // Child 1: shown while a new quality level is being applied.
    eng::RawImage* waiting =
        f.Image("GraphicsLoading", *graphics, S::SettingsPanel, {cCentre, {0, 0}, {820, 620}});
    f.Label("GraphicsLoadingText", waiting->GetGameObject(), "Applying graphics settings...",
            {cCentre, {0, 0}, {700, 80}}, 38);
    waiting->GetGameObject().SetActive(false);
    graphics->SetActive(false);

    // Above the settings, a page of its own: the music and effects volumes.
    GameObject* sound = f.Backdrop("SoundSettings", hud, 0.45f);
    refs.SoundSettings = sound;
    eng::RawImage* soundPanel =
        f.Image("SoundContent", *sound, S::SettingsPanel, {cCentre, {0, 0}, {820, 400}});
    GameObject& soundPage = soundPanel->GetGameObject();
    f.Label("SoundTitle", soundPage, "Sound", {cCentre, {0, 145}, {500, 70}}, 46);
    refs.SoundX = f.IconButton("SoundX", soundPage, S::Close, {cCentre, {355, 145}, Square(80)});
    f.Label("MusicLabel", soundPage, "Music", {cCentre, {-282, 30}, {180, 56}}, 30, TextAnchor::MiddleLeft,
            cSoftText);
    refs.MusicSlider =
        f.MakeSlider("MusicSlider", soundPage, {cCentre, {100, 30}, {470, 30}}, 0.0f, 1.0f, 0.8f);
    f.Label("EffectsLabel", soundPage, "Effects", {cCentre, {-282, -80}, {180, 56}}, 30,
            TextAnchor::MiddleLeft, cSoftText);
    refs.EffectsSlider =
        f.MakeSlider("EffectsSlider", soundPage, {cCentre, {100, -80}, {470, 30}}, 0.0f, 1.0f, 1.0f);
    sound->SetActive(false);

    // Above the settings: erasing the progress asks first.
    HudFactory::Dialog reset =
        f.MakeDialog("ResetDialog", hud, "Erase your money, missions and\nbuildings and start again?",
                     "ResetDialogText", "ResetYes", "Reset", "ResetNo", "Keep");
    refs.ResetDialog = reset.root;
    refs.ResetYes = reset.yes;
    refs.ResetNo = reset.no;
}

void BuildInGame(const HudFactory& f, const HudArt& art, GameObject& hud, HudRefs& refs) {
    // A light shade along the top keeps the money, map and messages readable over a bright sky.
    eng::RawImage* shade = f.Image("TopShade", hud, S::TopShade, {cTop, {0, 0}, {0, 150}});
    shade->GetGameObject().GetComponent<eng::RectTransform>()->Configure({0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0},
                                                                         {0, 150});
    // The camera drag area lies under every control: a drag anywhere else turns the view.
    GameObject* drag = f.Stretch("CameraGUI", hud);
    drag->AddComponent<eng::RawImage>()->SetColor(UiColor::Clear());
    refs.CameraGUI = drag;

    // Everything a player reads or touches stays inside the screen's safe area, which the canvas scale
    // keeps at least as large as the reference resolution.
    GameObject& area = *f.Stretch("SafeArea", hud);
    area.GetComponent<eng::RectTransform>()->SetFitsSafeArea(true);

    BuildMap(f, area, refs);
    // The money reads from its left edge, so a longer amount grows away from the screen's edge; the box
    // holds every digit of the largest and the smallest amount.
    refs.CoinsText = f.Label("CoinsText", area, "$0", {cTopLeft, {30, -42}, {320, 56}}, 40,
                             TextAnchor::MiddleLeft, cAmberText);
    refs.CoinsText->GetGameObject().GetComponent<eng::RectTransform>()->SetPivot({0.0f, 0.5f});
    refs.ObjectiveText = Message(f, "ObjectiveText", area, "", {cTopLeft, {30, -116}, {300, 84}}, 24);
    refs.ObjectiveText->SetBestFit(true);
    refs.ObjectiveText->SetBestFitRange(16, 24);
    refs.ObjectiveText->GetGameObject().GetComponent<eng::RectTransform>()->SetPivot({0.0f, 0.5f});
    refs.ObjectiveText->SetAlignment(TextAnchor::UpperLeft);
    BuildOnFoot(f, area, refs);
    BuildDriving(f, area, refs);
    BuildHelicopter(f, area, refs);

    refs.PauseButtonNewX =
        f.IconButton("PauseButtonNewX", area, S::Pause, {cTopRight, {-320, -55}, Square(92)});
    refs.ChangeCamNewX =
        f.IconButton("ChangeCamNewX", area, S::Camera, {cTopRight, {-320, -165}, Square(92)});
    refs.SwitchCarNewX =
        f.IconButton("SwitchCarNewX", area, S::CarDoor, {cTopRight, {-320, -285}, Square(112)});
    // Shown only next to a car or at the helicopter pad.
    refs.SwitchCarNewX->GetGameObject().GetComponent<eng::RawImage>()->SetEnabled(false);
    refs.BlowBomb = f.IconButton("BlowBomb", area, S::Bomb, {cRight, {-95, 40}, Square(110)});
    refs.BlowBomb->GetGameObject().GetComponent<eng::RawImage>()->SetEnabled(false);
    refs.AimTexture = f.Image("AimTexture", area, S::Crosshair, {cCentre, {0, 0}, Square(56)});
    refs.AimTexture->SetEnabled(false);
    refs.GoalPointer = f.Image("GoalPointer", area, S::GoalPointer, {cCentre, {0, 0}, Square(72)});
    refs.GoalPointer->GetGameObject().SetActive(false);

    BuildMessages(f, area, refs);
    BuildDialogs(f, area, refs);
    BuildPauseMenu(f, area, refs);
    BuildSettings(f, art, area, refs);
}

// Fills the start canvas with three children in a fixed order: start screen, loading panel,
// privacy prompt. The start screen is left active and the loading panel is switched off, so the
// game opens on the title.
void BuildStart(const HudFactory& f, GameObject& canvas, HudRefs& refs) {
    // Child 0: the start screen over the city view.
    GameObject* start = f.Stretch("StartScreen", canvas);
    f.Image("StartShade", *start, S::StartShade, {cCentre, {0, 0}, {0, 0}})
        ->GetGameObject()
        .GetComponent<eng::RectTransform>()
        ->Configure({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    refs.StartScreen = start;
    // Titles carry a soft drop shadow so they read over a bright sky.
    const UiColor shadow(0.0f, 0.0f, 0.0f, 0.45f);
    // Each shadow is the same text made just before its title, so it lies behind it. It is moved
    // right and down by 4 units for the title and by 2 for the smaller subtitle; a change of
    // wording has to be made in both labels of a pair.
    f.Label("TitleShadow", *start, "HARBOUR CITY", {cCentre, {4, 171}, {1100, 140}}, 104,
            TextAnchor::MiddleCenter, shadow);
    f.Label("Title", *start, "HARBOUR CITY", {cCentre, {0, 175}, {1100, 140}}, 104, TextAnchor::MiddleCenter,
            UiColor(1.0f, 0.93f, 0.8f, 1.0f));
    f.Label("SubtitleShadow", *start, "Drive. Fly. Take the city.", {cCentre, {2, 83}, {900, 50}}, 34,
            TextAnchor::MiddleCenter, shadow);
    f.Label("Subtitle", *start, "Drive. Fly. Take the city.", {cCentre, {0, 85}, {900, 50}}, 34,
            TextAnchor::MiddleCenter, cAmberText);
    refs.PlayButton =
        f.TextButton("Play", *start, S::PlayPill, "PLAY", {cCentre, {0, -95}, {400, 112}}, 52, cDarkText);
    refs.PrivacyPolicy = f.TextButton("PrivacyPolicy", *start, S::LinkPill, "Privacy Policy",
                                      {cCentre, {0, -250}, {320, 68}}, 28, cSoftText);

    // Child 1: the loading panel, with the first-run performance check's progress.
    GameObject* loading = f.Backdrop("Loading", canvas, 0.6f);
    refs.LoadingPanel = loading;
    f.Label("LoadingText", *loading, "Loading...", {cCentre, {0, 20}, {800, 80}}, 48);
    refs.PerformanceSlider =
        f.MakeSlider("PerformanceSlider", *loading, {cCentre, {0, -80}, {600, 26}}, 0.0f, 100.0f, 0.0f);
    // The slider serves as a progress bar, so it must not react to touch. Its disabled colour is
    // set to white so that switching off interaction does not tint it.
    refs.PerformanceSlider->SetInteractable(false);
    refs.PerformanceSlider->SetDisabledColor(UiColor::White());
    f.Label("PerformanceText", refs.PerformanceSlider->GetGameObject(),
            "Checking your device for the best settings", {cCentre, {0, -50}, {800, 40}}, 26,
            TextAnchor::MiddleCenter, cSoftText);
    // Hidden on its own inside the loading panel, so that ordinary loading shows just the text
    // above. The explanation is a child of the slider and appears and disappears with it.
    refs.PerformanceSlider->GetGameObject().SetActive(false);
    loading->SetActive(false);

    // Child 2: the privacy prompt; its children 1 and 2 are Yes and No.
    HudFactory::Dialog privacy =
        f.MakeDialog("OpenPrivacyPolicy", canvas, "Read our privacy policy\nin your browser?",
                     "PrivacyPolicyText", "PrivacyPolicyYes", "Open", "PrivacyPolicyNo", "Close");
    refs.OpenPrivacyPolicy = privacy.root;
    refs.PrivacyPolicyYes = privacy.yes;
    refs.PrivacyPolicyNo = privacy.no;
}

} // namespace

// The art is painted on the first call to Shared, so the first build also pays for that. Each call
// creates two new canvases under the controller, so calling it twice for one controller would
// leave two sets of controls.
HudRefs HudBuilder::Build(GameObject& controller) {
    const HudArt& art = HudArt::Shared();
    const HudFactory factory(art);
    HudRefs refs;
    // The two faces go into refs so that the game can swap them on the settings buttons: Button1
    // is the chosen look and Button2 the other one.
    refs.Button1 = art.SelectedFace();
    refs.Button2 = art.UnselectedFace();

    GameObject* hud = MakeCanvas(controller, "HUD", 0);
    refs.HudCanvas = hud;
    BuildInGame(factory, art, *hud, refs);

    // The start canvas gets sort order 10 against the HUD's 0, which places the start and loading
    // screens over the HUD even though both canvases are active after the build.
    GameObject* start = MakeCanvas(controller, "StartScreenCanvas", 10);
    refs.StartScreenCanvas = start;
    BuildStart(factory, *start, refs);
    return refs;
}

} // namespace world
