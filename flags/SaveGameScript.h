// The shared flags of the buildings, the car stands and saving.
#pragma once

#include "engine/core/Vector3.h"

namespace game::flags {

/// Read and written across the game; `SaveGameScript` inherits them, and the registry lists each as
/// "SaveGameScript.NAME" with its load value.
struct SaveGameScript {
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
};

} // namespace game::flags
