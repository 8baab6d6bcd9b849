// Saved progress on the player: the owned buildings and cars, the buy and save dialogs, and the save.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "flags/SaveGameScript.h"

#include <string>

namespace eng {
class Button;
class Collider;
class GameObject;
class Text;
} // namespace eng

namespace game {

/// On the player. At start-up restores the owned buildings and cars and puts the player in the building
/// of the last save (or gives a fresh start with 10000); walking into the named zones opens the dialogs
/// to buy a building, a garage car or a weapon, moves the player in and out of the garage, and saving
/// inside an owned building writes the progress to the store.
class SaveGameScript : public eng::Component, public flags::SaveGameScript {
public:
    /// Prices of buildings 1 to 5 and of garage cars 1 to 3.
    static constexpr int cHousePrices[5] = {50000, 10000, 50000, 100000, 100000};
    static constexpr int cCarPrices[3] = {5000, 50000, 100000};
    /// Money after a fresh start.
    static constexpr int cFreshStartCoins = 10000;
    static constexpr float cBuyWeaponLockout = 0.5f;
    /// How long "Could not save: ..." stays, in seconds of game time: longer than "Game Saved", to be read.
    static constexpr float cFailedSaveMessageSeconds = 4.0f;
    /// Shown in place of "Game Saved" while the browser is still copying the save to its storage.
    static constexpr const char* cSavingMessage = "Saving...";
    /// Shown at start-up when the store cannot be written, for as long in seconds of play.
    static constexpr const char* cNotKeptMessage = "Progress cannot be saved here:\nchanges will not be kept";
    static constexpr float cNotKeptMessageSeconds = 5.0f;

    // Set in the scene.
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::GameObject> Car1;
    eng::Ref<eng::GameObject> Car2;
    eng::Ref<eng::GameObject> Car3;
    eng::Ref<eng::GameObject> BuyCar1Pointred;
    eng::Ref<eng::GameObject> BuyCar2Pointred;
    eng::Ref<eng::GameObject> BuyCar3Pointred;
    eng::Ref<eng::GameObject> House1StartPosition;
    eng::Ref<eng::GameObject> House2StartPosition;
    eng::Ref<eng::GameObject> House3StartPosition;
    eng::Ref<eng::GameObject> House4StartPosition;
    eng::Ref<eng::GameObject> House5StartPosition;
    eng::Ref<eng::GameObject> GarageExitPosition;
    eng::Ref<eng::GameObject> GarageEnterPosition;
    eng::Ref<eng::GameObject> GarageCars;
    eng::Ref<eng::GameObject> BuyBuilding;
    eng::Ref<eng::Text> BuyBuildingText;
    eng::Ref<eng::Button> BuyBuildingYes;
    eng::Ref<eng::Button> BuyBuildingNo;
    eng::Ref<eng::GameObject> BuyCar;
    eng::Ref<eng::Text> BuyCarText;
    eng::Ref<eng::Button> BuyCarYes;
    eng::Ref<eng::Button> BuyCarNo;
    eng::Ref<eng::GameObject> BuyWeapon;
    eng::Ref<eng::Text> BuyWeaponText;
    eng::Ref<eng::Text> WeaponLockedText;
    eng::Ref<eng::Button> BuyWeaponYes;
    eng::Ref<eng::Button> BuyWeaponNo;
    /// The weapon (1 pistol, 2 M4, 3 AK) and the price of the open weapon dialog.
    int WeaponInt = 0;
    int WeaponPrice = 0;
    /// The M4 or the AK was bought in this run.
    bool OwnWeapon2 = false;
    bool OwnWeapon3 = false;
    /// The half-second lockout between weapon stands; the timer rests at 0.5.
    bool StartBuyWeaponTimer = false;
    float BuyWeaponTimer = cBuyWeaponLockout;
    /// A save is made but still being copied to the browser's storage: "Game Saved" waits for the copy.
    bool AwaitingCopy = false;
    /// The lock message's countdown.
    bool StartWeaponLockedTimer = false;
    float WeaponLockedTimer = 2.0f;
    eng::Ref<eng::GameObject> SaveGame;
    eng::Ref<eng::Button> SaveGameYes;
    eng::Ref<eng::Button> SaveGameNo;
    eng::Ref<eng::Text> MessageText;
    eng::Ref<eng::Text> BoughtCarText;

    /// Writes the owned buildings, the cars bought in this run, the weapons and the mission progress.
    void SaveGameStats();
    /// Opens the weapon dialog for `Weapon` (1 to 3) at `Price`.
    void ShowBuyWeapon(int Weapon, int Price);

    void OnSaveGameYesClick();
    void OnSaveGameNoClick();
    void OnBuyBuildingYesClick();
    void OnBuyBuildingNoClick();
    void OnBuyCarYesClick();
    void OnBuyCarNoClick();
    void OnBuyWeaponYesClick();
    void OnBuyWeaponNoClick();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void Register();

private:
    struct House;
    struct GarageCar;
    static const House& Houses(int index);
    static const GarageCar& Cars(int index);

    void ClearHouseAreas();
    /// Time back to 1 and the audio on after a dialog closes.
    static void ResumeGame();
    void MovePlayer(const eng::Vector3& position);
    /// Turns the player and the orbit camera the way a building's start spot faces.
    void FaceOut(const eng::GameObject* start);
    void ShowWeaponLocked(const std::string& message);
    /// "Game Saved" for its 1.5 s, or why the browser could not keep the save.
    void ShowSaved();
};

} // namespace game
