/*
 * Restores the player's progress when the scene starts, sells buildings, cars and weapons through
 * dialogs, and writes a save from inside an owned building. Shared flags link the steps:
 * OnTriggerEnter marks the zone walked into and requests a dialog, Update opens it and stops the
 * game, and the button handlers act on the marked entry and lower the request. The weapon dialog
 * is the exception, opened straight from the trigger. Start has to run first, because it fills the
 * positions, flags and timers the rest relies on. A bought building stays in memory until
 * OnSaveGameYesClick stores it together with the coins.
 */
#include "economy/SaveGameScript.h"

#include "combat/GunIK.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flags/CameraOrbit.h"
#include "flags/CameraScript.h"
#include "flags/CompleteMissions.h"
#include "flags/GUIControls.h"
#include "flags/GunIK.h"

namespace game {

/// One building: its zone, price, flags, stored keys and start position.
struct SaveGameScript::House {
    // Compared exactly with the name of the object walked into, so renaming that object in the
    // scene cuts the zone off.
    const char* zone;
    bool* own;
    bool* inArea;
    bool* startIn;
    // Start fills the two ints from the keys below and derives own and startIn from them. Buying a
    // building changes own alone.
    int* ownInt;
    int* startInt;
    eng::Vector3* start;
    // A pointer to member, because the scene object belongs to an instance while the flags above
    // are static. It is applied with this->*.
    eng::Ref<eng::GameObject> SaveGameScript::*startPosition;
    const char* ownKey;
    const char* startKey;
};

/// One garage car: its stand's zone, flags, stored key, object and marker.
struct SaveGameScript::GarageCar {
    const char* zone;
    bool* inArea;
    // bought is raised by the purchase and tells SaveGameStats to store the car. own comes from
    // the stored key, which Start reads.
    bool* bought;
    bool* own;
    int* ownInt;
    eng::Ref<eng::GameObject> SaveGameScript::*car;
    eng::Ref<eng::GameObject> SaveGameScript::*marker;
    const char* ownKey;
};

namespace {

// These counts bound the loops over the tables and over cHousePrices and cCarPrices. The index is
// not checked anywhere, so a new building or car needs its table row, its price and the count
// changed together.
constexpr int cHouseCount = 5;
constexpr int cCarCount = 3;
constexpr const char* cBoughtCarMessage = "You bought this car.\nYou can now find it outside";

void SetButtonLabel(eng::Button* button, const std::string& text) {
    if (button == nullptr) {
        return;
    }
    if (auto* label = button->GetGameObject().GetComponentInChildren<eng::Text>(true)) {
        // Update comes here every frame while a zone is marked, so the text is set only when it
        // differs.
        if (label->GetText() != text) {
            label->SetText(text);
        }
    }
}

const char* PriceLabel(int price) {
    // Having exactly the price is enough: 50000 coins give "Yes" for a 50000 building, 49999 give
    // "Get Coins".
    return flags::GUIControls::TotalCoins >= price ? "Yes" : "Get Coins";
}

void Show(eng::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void ShowLabel(eng::Text* label, bool shown) {
    if (label != nullptr) {
        label->SetEnabled(shown);
    }
}

void SetLabel(eng::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

/// Opens a dialog that stops the game; true when it was closed before.
bool OpenDialog(eng::GameObject* dialog) {
    // Update calls this every frame while a request flag is up. An already open dialog returns
    // false here, so time and audio are stopped once per opening. A missing dialog must not stop
    // the game either, since there would be no button to resume it.
    if (dialog == nullptr || dialog->ActiveSelf()) {
        return false;
    }
    dialog->SetActive(true);
    eng::Time::SetTimeScale(0.0f);
    eng::AudioListener::SetPause(true);
    return true;
}

eng::Vector3 PositionOf(const eng::GameObject* object) {
    return object != nullptr ? object->GetTransform().Position() : eng::Vector3();
}

} // namespace

// The table is built on the first call and holds addresses of static flags, so one table serves
// any instance. Row i belongs to cHousePrices[i] and to building number i + 1; the order of the
// rows must not change on its own.
const SaveGameScript::House& SaveGameScript::Houses(int index) {
    static const House houses[cHouseCount] = {
        {"House 1", &OwnHouse1, &InHouse1Area, &StartInHouse1, &OwnHouse1Int, &StartInHouse1Int, &House1Start,
         &SaveGameScript::House1StartPosition, "OwnHouse1", "StartInHouse1"},
        {"House 2", &OwnHouse2, &InHouse2Area, &StartInHouse2, &OwnHouse2Int, &StartInHouse2Int, &House2Start,
         &SaveGameScript::House2StartPosition, "OwnHouse2", "StartInHouse2"},
        {"House 3", &OwnHouse3, &InHouse3Area, &StartInHouse3, &OwnHouse3Int, &StartInHouse3Int, &House3Start,
         &SaveGameScript::House3StartPosition, "OwnHouse3", "StartInHouse3"},
        {"House 4", &OwnHouse4, &InHouse4Area, &StartInHouse4, &OwnHouse4Int, &StartInHouse4Int, &House4Start,
         &SaveGameScript::House4StartPosition, "OwnHouse4", "StartInHouse4"},
        {"House 5", &OwnHouse5, &InHouse5Area, &StartInHouse5, &OwnHouse5Int, &StartInHouse5Int, &House5Start,
         &SaveGameScript::House5StartPosition, "OwnHouse5", "StartInHouse5"},
    };
    return houses[index];
}

// Works like Houses(): row i goes with cCarPrices[i].
const SaveGameScript::GarageCar& SaveGameScript::Cars(int index) {
    static const GarageCar cars[cCarCount] = {
        {"BuyCar1", &InCar1Area, &BoughtCar1, &OwnCar1, &OwnCar1Int, &SaveGameScript::Car1,
         &SaveGameScript::BuyCar1Pointred, "OwnCar1"},
        {"BuyCar2", &InCar2Area, &BoughtCar2, &OwnCar2, &OwnCar2Int, &SaveGameScript::Car2,
         &SaveGameScript::BuyCar2Pointred, "OwnCar2"},
        {"BuyCar3", &InCar3Area, &BoughtCar3, &OwnCar3, &OwnCar3Int, &SaveGameScript::Car3,
         &SaveGameScript::BuyCar3Pointred, "OwnCar3"},
    };
    return cars[index];
}

void SaveGameScript::Start() {
    const std::pair<eng::Button*, void (SaveGameScript::*)()> listeners[] = {
        {BuyBuildingYes.Get(), &SaveGameScript::OnBuyBuildingYesClick},
        {BuyBuildingNo.Get(), &SaveGameScript::OnBuyBuildingNoClick},
        {BuyCarYes.Get(), &SaveGameScript::OnBuyCarYesClick},
        {BuyCarNo.Get(), &SaveGameScript::OnBuyCarNoClick},
        {BuyWeaponYes.Get(), &SaveGameScript::OnBuyWeaponYesClick},
        {BuyWeaponNo.Get(), &SaveGameScript::OnBuyWeaponNoClick},
        {SaveGameYes.Get(), &SaveGameScript::OnSaveGameYesClick},
        {SaveGameNo.Get(), &SaveGameScript::OnSaveGameNoClick},
    };
    // The listeners hold a Ref and test it on each click, because the button may still be there
    // when this component is gone.
    eng::Ref<SaveGameScript> self = this;
    for (const auto& [button, handler] : listeners) {
        if (button != nullptr) {
            // The handler is copied into the lambda by an init capture. The listeners array is
            // local to Start, so a reference into it would dangle by the time of a click.
            button->OnClick().AddListener([self, handler = handler] {
                if (self != nullptr) {
                    (self.Get()->*handler)();
                }
            });
        }
    }

    // The start positions are read before the restore loop below, which moves the player to one of
    // them.
    for (int i = 0; i < cHouseCount; ++i) {
        const House& house = Houses(i);
        *house.start = PositionOf((this->*house.startPosition).Get());
    }
    GarageExitPositionV3 = PositionOf(GarageExitPosition.Get());

    eng::Store& store = eng::Store::Instance();
    for (int i = 0; i < cHouseCount; ++i) {
        *Houses(i).startInt = store.GetInt(Houses(i).startKey);
    }
    for (int i = 0; i < cHouseCount; ++i) {
        *Houses(i).ownInt = store.GetInt(Houses(i).ownKey);
    }
    for (int i = 0; i < cCarCount; ++i) {
        *Cars(i).ownInt = store.GetInt(Cars(i).ownKey);
    }

    ShowLabel(MessageText.Get(), false);
    ShowLabel(BoughtCarText.Get(), false);
    // A store that cannot be written still shows the saved progress; the player must know that what
    // happens now is not kept. Said once, in the first run of the city on that store.
    if (!store.TakeNotKeptNotice().empty()) {
        // This has to come after the label was hidden above, or the notice would vanish at once.
        // The longer MessageTime replaces the usual 1.5 s for this one message.
        ShowLabel(MessageText.Get(), true);
        SetLabel(MessageText.Get(), cNotKeptMessage);
        MessageTime = cNotKeptMessageSeconds;
        StartTextTimer = true;
    }
    SetLabel(BoughtCarText.Get(), cBoughtCarMessage);

    ShowBuyHouse = false;
    ShowSaveGame = false;
    ShowBuyCar = false;
    ClearHouseAreas();
    for (int i = 0; i < cCarCount; ++i) {
        *Cars(i).inArea = false;
    }
    // The timer must rest at exactly this constant, because OnTriggerEnter compares it for
    // equality before it looks at the weapon stands.
    BuyWeaponTimer = cBuyWeaponLockout;

    // A stored value other than 0 or 1 leaves a flag as it was.
    for (int i = 0; i < cHouseCount; ++i) {
        const House& house = Houses(i);
        if (*house.ownInt == 1) {
            *house.own = true;
        } else if (*house.ownInt == 0) {
            *house.own = false;
        }
    }
    for (int i = 0; i < cCarCount; ++i) {
        const GarageCar& car = Cars(i);
        if (*car.ownInt == 1) {
            *car.own = true;
            Show((this->*car.car).Get(), true);
        } else if (*car.ownInt == 0) {
            *car.own = false;
            Show((this->*car.car).Get(), false);
        }
    }
    for (int i = 0; i < cHouseCount; ++i) {
        const House& house = Houses(i);
        // A save sets one start key to 1 and the other four to 0, so one building matches. With
        // StartInHouse3 at 1, for example, the player is put at House3Start and turned to face out
        // of that building.
        if (*house.startInt == 1) {
            *house.startIn = true;
            MovePlayer(*house.start);
            FaceOut((this->*house.startPosition).Get());
        } else if (*house.startInt == 0) {
            *house.startIn = false;
        }
    }
    for (int i = 0; i < cCarCount; ++i) {
        // Only cars not owned yet get their marker shown; OnBuyCarYesClick hides it after a
        // purchase.
        if (!*Cars(i).own) {
            Show((this->*Cars(i).marker).Get(), true);
        }
    }

    // A start flag is the sign that a save exists. It is read from the flags set just above, so
    // this has to follow the restore loop.
    bool savedSomewhere = false;
    for (int i = 0; i < cHouseCount; ++i) {
        savedSomewhere = savedSomewhere || *Houses(i).startIn;
    }
    if (savedSomewhere) {
        flags::GUIControls::TotalCoins = store.GetInt("TotalCoins");
    } else {
        // With no start flag up, the run begins with 10000 coins, and the building and mission
        // keys are put back to 0. The coins themselves are not stored here; that happens with the
        // first save.
        flags::GUIControls::TotalCoins = cFreshStartCoins;
        for (int i = 0; i < cHouseCount; ++i) {
            store.SetInt(Houses(i).ownKey, 0);
        }
        for (int i = 0; i < cHouseCount; ++i) {
            store.SetInt(Houses(i).startKey, 0);
        }
        for (const char* key : {"CompletedMission1", "CompletedMission1x", "CompletedMission2",
                                "CompletedMission3", "CompletedMission4", "CompletedMission5"}) {
            store.SetInt(key, 0);
        }
    }
    EnteredGarage = false;
}

// Keeps the dialogs and messages going. The countdowns use game time, so they stand still while an
// open dialog holds the time scale at 0.
void SaveGameScript::Update() {
    const float dt = eng::Time::DeltaTime();

    for (int i = 0; i < cHouseCount; ++i) {
        // The coins can change while the dialog is open, for instance through a rewarded video, so
        // the label is worked out anew each frame. With 46000 coins a 50000 building shows "Get
        // Coins"; 5000 more turn it into "Yes".
        if (*Houses(i).inArea) {
            SetButtonLabel(BuyBuildingYes.Get(), PriceLabel(cHousePrices[i]));
        }
    }
    for (int i = 0; i < cCarCount; ++i) {
        if (*Cars(i).inArea) {
            SetButtonLabel(BuyCarYes.Get(), PriceLabel(cCarPrices[i]));
        }
    }

    if (StartBuyWeaponTimer) {
        BuyWeaponTimer -= dt;
        // Going back to the exact resting value is what ends the lockout; a small remainder would
        // keep the weapon stands shut.
        if (BuyWeaponTimer <= 0.0f) {
            StartBuyWeaponTimer = false;
            BuyWeaponTimer = cBuyWeaponLockout;
        }
    }
    if (StartWeaponLockedTimer) {
        WeaponLockedTimer -= dt;
        if (WeaponLockedTimer <= 0.0f) {
            ShowLabel(WeaponLockedText.Get(), false);
            StartWeaponLockedTimer = false;
        }
    }
    // OnSaveGameYesClick leaves AwaitingCopy up when the copy is still running. The flag is
    // lowered before ShowSaved, so the result is announced once.
    if (AwaitingCopy && !eng::Store::Copying()) {
        AwaitingCopy = false;
        ShowSaved();
    }
    if (StartTextTimer) {
        MessageTime -= dt;
    }
    // The reset to 1.5 s gives the length of the next message that sets no time of its own, such
    // as "Game Saved". A longer time, like the 4 s of a failed save, therefore lasts for one
    // message only.
    if (MessageTime <= 0.0f) {
        ShowLabel(MessageText.Get(), false);
        StartTextTimer = false;
        MessageTime = 1.5f;
    }
    if (StartBoughtCarTextTimer) {
        ShowLabel(BoughtCarText.Get(), true);
        BoughtCarTextTime -= dt;
        if (BoughtCarTextTime <= 0.0f) {
            ShowLabel(BoughtCarText.Get(), false);
            StartBoughtCarTextTimer = false;
            BoughtCarTextTime = 3.0f;
        }
    }

    // The request flag stays up while the dialog is open, so whoever hides the dialog must lower
    // the flag too, or the next Update opens it again. OpenDialog returns true only on the opening
    // frame, and just then a pending save request is dropped.
    if (ShowBuyHouse && OpenDialog(BuyBuilding.Get())) {
        ShowSaveGame = false;
    }
    if (ShowBuyCar) {
        OpenDialog(BuyCar.Get());
    }
    if (ShowSaveGame) {
        OpenDialog(SaveGame.Get());
    }
}

// Finds the zone by name, first among the buildings, then the cars, then the garage doors, and
// last the weapon stands. Buildings and cars only raise a request here, which Update turns into a
// dialog.
void SaveGameScript::OnTriggerEnter(eng::Collider& other) {
    const std::string& name = other.GetGameObject().Name();

    bool matched = false;
    for (int i = 0; i < cHouseCount && !matched; ++i) {
        if (name != Houses(i).zone) {
            continue;
        }
        matched = true;
        // Marks this building and unmarks the others, since the button handlers act on whichever
        // entry is marked. For "House 3", i is 2 and only InHouse3Area ends up true.
        for (int j = 0; j < cHouseCount; ++j) {
            *Houses(j).inArea = j == i;
        }
        SetLabel(BuyBuildingText.Get(), "Buy this building\nfor $" + std::to_string(cHousePrices[i]) + "?");
        // The same zone serves two dialogs: an unowned building is offered for sale, an owned one
        // offers to save. Raising one request lowers the other, so the two dialogs are not asked
        // for together.
        if (!*Houses(i).own) {
            SetButtonLabel(BuyBuildingYes.Get(), PriceLabel(cHousePrices[i]));
            ShowBuyHouse = true;
            ShowSaveGame = false;
        } else {
            ShowSaveGame = true;
            ShowBuyHouse = false;
        }
    }
    for (int i = 0; i < cCarCount && !matched; ++i) {
        if (name != Cars(i).zone) {
            continue;
        }
        matched = true;
        for (int j = 0; j < cCarCount; ++j) {
            *Cars(j).inArea = j == i;
        }
        ShowBuyCar = true;
        SetLabel(BuyCarText.Get(), "Buy this car\nfor $" + std::to_string(cCarPrices[i]) + "?");
        SetButtonLabel(BuyCarYes.Get(), PriceLabel(cCarPrices[i]));
    }
    if (!matched && name == "GarageEnter") {
        MovePlayer(PositionOf(GarageEnterPosition.Get()));
        Show(GarageCars.Get(), true);
        EnteredGarage = true;
    } else if (!matched && name == "GarageExit") {
        // Uses the position read in Start, while the way in reads its object at the moment of
        // entering.
        MovePlayer(GarageExitPositionV3);
        Show(GarageCars.Get(), false);
        EnteredGarage = false;
    }

    // Exact comparison works because the timer is only ever put back to this same constant. Once
    // Update has taken a frame off it, say 0.5 down to 0.48, the stands are ignored until the
    // countdown has finished.
    if (BuyWeaponTimer != cBuyWeaponLockout) {
        return;
    }
    const int gunLevel = eng::Store::Instance().GetInt("GunLevel");
    if (name == "BuyWeapon1") {
        ShowBuyWeapon(1, 1000);
    } else if (name == "BuyWeapon2") {
        // The level is read from the store on each visit. Level 4 still gets the lock message,
        // level 5 opens the dialog.
        if (gunLevel < 5) {
            ShowWeaponLocked("Reach level 5 at the\ntarget shoot to unlock\nthis weapon");
        } else {
            ShowBuyWeapon(2, 5000);
        }
    } else if (name == "BuyWeapon3") {
        if (gunLevel < 10) {
            ShowWeaponLocked("Reach level 10 at the\ntarget shoot to unlock\nthis weapon");
        } else {
            ShowBuyWeapon(3, 5000);
        }
    }
    // Reached by any trigger that gets past the lockout test, whether or not it was a weapon
    // stand.
    StartBuyWeaponTimer = true;
}

void SaveGameScript::ShowBuyWeapon(int Weapon, int Price) {
    if (BuyWeapon != nullptr && !BuyWeapon->ActiveSelf()) {
        BuyWeapon->SetActive(true);
    }
    // OnBuyWeaponYesClick has no zone to look up; these two fields tell it what to hand over and
    // what to charge, so they must be set whenever the dialog is shown.
    WeaponInt = Weapon;
    WeaponPrice = Price;
    SetButtonLabel(BuyWeaponYes.Get(), PriceLabel(Price));
    SetLabel(BuyWeaponText.Get(), "Buy this weapon\nfor $" + std::to_string(Price) + "?");
    eng::Time::SetTimeScale(0.0f);
}

void SaveGameScript::ShowWeaponLocked(const std::string& message) {
    ShowLabel(WeaponLockedText.Get(), true);
    SetLabel(WeaponLockedText.Get(), message);
    // Set on every call, so walking into a locked stand again gives the new message its full 2 s.
    WeaponLockedTimer = 2.0f;
    StartWeaponLockedTimer = true;
}

// Runs straight from OnSaveGameYesClick when no copy is under way, otherwise from Update once the
// copy has ended. Only the failure sets its own time; success uses what MessageTime rests at.
void SaveGameScript::ShowSaved() {
    const std::string copyError = eng::Store::CopyError();
    ShowLabel(MessageText.Get(), true);
    if (copyError.empty()) {
        SetLabel(MessageText.Get(), "Game Saved");
    } else {
        SetLabel(MessageText.Get(), "Could not save: " + copyError);
        MessageTime = cFailedSaveMessageSeconds;
    }
    StartTextTimer = true;
}

// Saves in the marked building, provided it is owned and the save dialog was requested. Clearing
// the request and the areas at the end also keeps the remaining passes of the loop from saving
// twice.
void SaveGameScript::OnSaveGameYesClick() {
    eng::Store& store = eng::Store::Instance();
    for (int i = 0; i < cHouseCount; ++i) {
        const House& house = Houses(i);
        if (!*house.inArea || !ShowSaveGame || !*house.own) {
            continue;
        }
        const int building = i + 1;
        // One commit: a kill or a full disk leaves the whole save or the one before it, never a building
        // paid for and not owned.
        store.BeginBatch();
        store.SetInt("TotalCoins", flags::GUIControls::TotalCoins);
        store.SetInt(house.startKey, 1);
        // The other start keys are cleared in the same batch, so that the next Start finds a
        // single building to begin in.
        for (int j = 0; j < cHouseCount; ++j) {
            if (j != i) {
                store.SetInt(Houses(j).startKey, 0);
            }
        }
        // Has to be set before SaveGameStats, which stores BuildingInt from this flag.
        flags::CameraScript::BuildingInt = building;
        SaveGameStats();
        const bool saved = store.CommitBatch();
        Show(SaveGame.Get(), false);
        ShowSaveGame = false;
        // Saving in building 2 completes the mission of kind 2, which shows its own message.
        const bool completesMission = building == 2 && flags::CompleteMissions::CurrentMissionInt == 2.0f &&
                                      flags::CompleteMissions::MissionsCompleting;
        if (!saved) {
            // The player must know that this save is not kept, whatever the mission.
            ShowLabel(MessageText.Get(), true);
            SetLabel(MessageText.Get(), "Could not save: " + store.LastError());
            MessageTime = cFailedSaveMessageSeconds;
            StartTextTimer = true;
        } else if (!completesMission) {
            ShowLabel(MessageText.Get(), true);
            // A tab closed before the browser's copy ends would lose the save, so it is not called saved yet.
            AwaitingCopy = eng::Store::Copying();
            if (AwaitingCopy) {
                // The countdown is not started here; ShowSaved starts it once the outcome of the
                // copy is known.
                SetLabel(MessageText.Get(), cSavingMessage);
            } else {
                ShowSaved();
            }
        }
        ClearHouseAreas();
        ResumeGame();
        if (completesMission) {
            SavedInHouse2 = true;
        }
    }
}

void SaveGameScript::OnSaveGameNoClick() {
    for (int i = 0; i < cHouseCount; ++i) {
        if (*Houses(i).inArea && ShowSaveGame && *Houses(i).own) {
            Show(SaveGame.Get(), false);
            ShowSaveGame = false;
            ClearHouseAreas();
            ResumeGame();
        }
    }
}

// Opens no batch of its own: OnSaveGameYesClick calls it between BeginBatch and CommitBatch, so
// these values are kept or lost together with the coins. Ownership is only ever written as 1. A
// false flag leaves the key alone, which matters for bought and OwnWeapon2, since they cover this
// run and not earlier ones.
void SaveGameScript::SaveGameStats() {
    eng::Store& store = eng::Store::Instance();
    for (int i = 0; i < cHouseCount; ++i) {
        if (*Houses(i).own) {
            store.SetInt(Houses(i).ownKey, 1);
        }
    }
    for (int i = 0; i < cCarCount; ++i) {
        if (*Cars(i).bought) {
            store.SetInt(Cars(i).ownKey, 1);
        }
    }
    if (OwnWeapon2) {
        store.SetInt("OwnWeapon2Int", 1);
    }
    store.SetInt("PistolAmmoInt", flags::GunIK::PistolAmmo);
    store.SetInt("PistolClipsInt", flags::GunIK::PistolClips);
    store.SetInt("M4AmmoInt", flags::GunIK::M4Ammo);
    store.SetInt("M4ClipsInt", flags::GunIK::M4Clips);
    store.SetInt("AKAmmoInt", flags::GunIK::AKAmmo);
    store.SetInt("AKClipsInt", flags::GunIK::AKClips);
    if (OwnWeapon3) {
        store.SetInt("OwnWeapon3Int", 1);
    }
    store.SetInt("BuildingInt", flags::CameraScript::BuildingInt);
    // Stored as a float, unlike its neighbours, because this mission value is a float in the
    // flags.
    store.SetFloat("CurrentMissionInt", flags::CompleteMissions::CurrentMissionInt);
    store.SetInt("CurrentMission", flags::CompleteMissions::CurrentMission);
}

void SaveGameScript::OnBuyBuildingYesClick() {
    for (int i = 0; i < cHouseCount; ++i) {
        const House& house = Houses(i);
        if (!*house.inArea || !ShowBuyHouse || *house.own) {
            continue;
        }
        // Too few coins bring up the video offer and leave the buy dialog and its request as they
        // are, so the player can press Yes again after earning more.
        if (flags::GUIControls::TotalCoins < cHousePrices[i]) {
            flags::GUIControls::ShowWatchVideo = true;
            continue;
        }
        flags::GUIControls::TotalCoins -= cHousePrices[i];
        *house.own = true;
        // The purchase leads straight to the save dialog, which Update opens next. Time stays
        // stopped, and the building stays marked on purpose: OnSaveGameYesClick needs inArea to
        // find it. With 60000 coins, a 50000 building leaves 10000 to be saved.
        ShowSaveGame = true;
        Show(BuyBuilding.Get(), false);
        ShowBuyHouse = false;
    }
}

void SaveGameScript::OnBuyBuildingNoClick() {
    for (int i = 0; i < cHouseCount; ++i) {
        if (*Houses(i).inArea && ShowBuyHouse && !*Houses(i).own) {
            Show(BuyBuilding.Get(), false);
            ShowBuyHouse = false;
            // Without a marked building the dialog's handlers have nothing to act on until the
            // player enters a zone again.
            ClearHouseAreas();
            ResumeGame();
        }
    }
}

void SaveGameScript::OnBuyCarYesClick() {
    for (int i = 0; i < cCarCount; ++i) {
        const GarageCar& car = Cars(i);
        if (!*car.inArea || !ShowBuyCar || *car.own) {
            continue;
        }
        if (flags::GUIControls::TotalCoins < cCarPrices[i]) {
            flags::GUIControls::ShowWatchVideo = true;
            continue;
        }
        *car.bought = true;
        Show(BuyCar.Get(), false);
        ResumeGame();
        Show((this->*car.marker).Get(), false);
        ShowBuyCar = false;
        StartBoughtCarTextTimer = true;
        Show((this->*car.car).Get(), true);
        SetLabel(BoughtCarText.Get(), cBoughtCarMessage);
        flags::GUIControls::TotalCoins -= cCarPrices[i];
        eng::Store& store = eng::Store::Instance();
        store.BeginBatch();
        // Unlike the car itself, this total is committed at once and does not wait for a save.
        store.SetInt("TotalCars", eng::Mathf::SaturatingAdd(store.GetInt("TotalCars"), 1));
        store.CommitBatch();
    }
}

void SaveGameScript::OnBuyCarNoClick() {
    for (int i = 0; i < cCarCount; ++i) {
        if (*Cars(i).inArea && ShowBuyCar) {
            *Cars(i).bought = false;
            Show(BuyCar.Get(), false);
            ResumeGame();
            ShowBuyCar = false;
        }
    }
}

void SaveGameScript::OnBuyWeaponYesClick() {
    // The goods depend on WeaponInt as set by ShowBuyWeapon. Weapon 1 adds only ammunition, 10
    // rounds and 3 clips; 2 and 3 also set the ownership flag twice, here for SaveGameStats and in
    // flags::GunIK.
    if (flags::GUIControls::TotalCoins >= WeaponPrice) {
        flags::GUIControls::TotalCoins -= WeaponPrice;
        Show(BuyWeapon.Get(), false);
        if (WeaponInt == 3) {
            OwnWeapon3 = true;
            flags::GunIK::OwnWeapon3 = true;
            flags::GunIK::AKAmmo += 30;
            flags::GunIK::AKClips += 2;
        } else if (WeaponInt == 2) {
            OwnWeapon2 = true;
            flags::GunIK::OwnWeapon2 = true;
            flags::GunIK::M4Ammo += 30;
            flags::GunIK::M4Clips += 2;
        } else if (WeaponInt == 1) {
            flags::GunIK::PistolAmmo += 10;
            flags::GunIK::PistolClips += 3;
        }
        // Called after the ammunition counts have changed. A missing player or GunIK component
        // skips this step, but the purchase stands.
        if (GunIK* guns = Player != nullptr ? Player->GetComponent<GunIK>() : nullptr) {
            guns->ResetAmmo();
        }
    } else {
        flags::GUIControls::ShowWatchVideo = true;
    }
    eng::Time::SetTimeScale(1.0f);
}

void SaveGameScript::OnBuyWeaponNoClick() {
    Show(BuyWeapon.Get(), false);
    eng::Time::SetTimeScale(1.0f);
}

void SaveGameScript::ClearHouseAreas() {
    for (int i = 0; i < cHouseCount; ++i) {
        *Houses(i).inArea = false;
    }
}

void SaveGameScript::ResumeGame() {
    // Undoes both things OpenDialog does. The weapon dialog stops only the time, so its handlers
    // reset the time scale themselves.
    eng::Time::SetTimeScale(1.0f);
    eng::AudioListener::SetPause(false);
}

void SaveGameScript::MovePlayer(const eng::Vector3& position) {
    if (Player != nullptr) {
        Player->GetTransform().SetPosition(position);
    }
}

void SaveGameScript::FaceOut(const eng::GameObject* start) {
    if (start == nullptr) {
        return;
    }
    // The start spot faces out of the building's door: the player and the camera behind him look that
    // way, at the street, from the first frame.
    const float yaw = start->GetTransform().EulerAngles().y;
    if (Player != nullptr) {
        Player->GetTransform().SetRotation(eng::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    flags::CameraOrbit::x = yaw;
}

void SaveGameScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    // The registered names are plain strings, so renaming a member does not change the name it is
    // registered under.
    registry.Field("SaveGameScript", "WeaponInt", &SaveGameScript::WeaponInt);
    registry.Field("SaveGameScript", "WeaponPrice", &SaveGameScript::WeaponPrice);
    registry.Field("SaveGameScript", "OwnWeapon2", &SaveGameScript::OwnWeapon2);
    registry.Field("SaveGameScript", "OwnWeapon3", &SaveGameScript::OwnWeapon3);
    registry.Field("SaveGameScript", "StartBuyWeaponTimer", &SaveGameScript::StartBuyWeaponTimer);
    registry.Field("SaveGameScript", "BuyWeaponTimer", &SaveGameScript::BuyWeaponTimer);
    registry.Field("SaveGameScript", "StartWeaponLockedTimer", &SaveGameScript::StartWeaponLockedTimer);
    registry.Field("SaveGameScript", "WeaponLockedTimer", &SaveGameScript::WeaponLockedTimer);
}

} // namespace game
