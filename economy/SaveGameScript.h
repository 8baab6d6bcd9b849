// Saved progress on the player: the owned buildings and cars, the buy and save dialogs, and the save.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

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
class SaveGameScript : public eng::Component {
public:
    /// Prices of buildings 1 to 5 and of garage cars 1 to 3.
    static constexpr int cHousePrices[5] = {50000, 10000, 50000, 100000, 100000};
    static constexpr int cCarPrices[3] = {5000, 50000, 100000};
    /// Money after a fresh start.
    static constexpr int cFreshStartCoins = 10000;
    static constexpr float cBuyWeaponLockout = 0.5f;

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
    /// The lock message's countdown.
    bool StartWeaponLockedTimer = false;
    float WeaponLockedTimer = 2.0f;
    eng::Ref<eng::GameObject> SaveGame;
    eng::Ref<eng::Button> SaveGameYes;
    eng::Ref<eng::Button> SaveGameNo;
    eng::Ref<eng::Text> MessageText;
    eng::Ref<eng::Text> BoughtCarText;

    /// The player is inside the garage.
    static inline bool EnteredGarage = false;
    static inline eng::Vector3 House1Start;
    static inline eng::Vector3 House2Start;
    static inline eng::Vector3 House3Start;
    static inline eng::Vector3 House4Start;
    static inline eng::Vector3 House5Start;
    static inline eng::Vector3 GarageExitPositionV3;
    // The stored values as loaded at start-up.
    static inline int StartInHouse1Int = 0;
    static inline int StartInHouse2Int = 0;
    static inline int StartInHouse3Int = 0;
    static inline int StartInHouse4Int = 0;
    static inline int StartInHouse5Int = 0;
    static inline int OwnHouse1Int = 0;
    static inline int OwnHouse2Int = 0;
    static inline int OwnHouse3Int = 0;
    static inline int OwnHouse4Int = 0;
    static inline int OwnHouse5Int = 0;
    static inline int OwnCar1Int = 0;
    static inline int OwnCar2Int = 0;
    static inline int OwnCar3Int = 0;
    /// Building n is owned.
    static inline bool OwnHouse1 = false;
    static inline bool OwnHouse2 = false;
    static inline bool OwnHouse3 = false;
    static inline bool OwnHouse4 = false;
    static inline bool OwnHouse5 = false;
    /// Car n was bought in this run.
    static inline bool BoughtCar1 = false;
    static inline bool BoughtCar2 = false;
    static inline bool BoughtCar3 = false;
    /// Car n was owned at start-up.
    static inline bool OwnCar1 = false;
    static inline bool OwnCar2 = false;
    static inline bool OwnCar3 = false;
    /// The run started in building n.
    static inline bool StartInHouse1 = false;
    static inline bool StartInHouse2 = false;
    static inline bool StartInHouse3 = false;
    static inline bool StartInHouse4 = false;
    static inline bool StartInHouse5 = false;
    /// The player last entered building n's zone.
    static inline bool InHouse1Area = false;
    static inline bool InHouse2Area = false;
    static inline bool InHouse3Area = false;
    static inline bool InHouse4Area = false;
    static inline bool InHouse5Area = false;
    /// The player last entered car stand n's zone.
    static inline bool InCar1Area = false;
    static inline bool InCar2Area = false;
    static inline bool InCar3Area = false;
    /// Dialog requests; the frame loop opens them.
    static inline bool ShowBuyHouse = false;
    static inline bool ShowSaveGame = false;
    static inline bool ShowBuyCar = false;
    static inline float MessageTime = 1.5f;
    static inline float BoughtCarTextTime = 3.0f;
    static inline bool StartTextTimer = false;
    static inline bool StartBoughtCarTextTimer = false;
    /// The game was saved in building 2 while the mission of kind 2 ran.
    static inline bool SavedInHouse2 = false;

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
    void ShowWeaponLocked(const std::string& message);
};

} // namespace game
