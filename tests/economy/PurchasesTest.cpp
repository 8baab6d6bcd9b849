// What each purchase costs and gives in the city, played as a player buys: (money, price, already owned)
// -> money after, ownership, the stored keys after the next save, and the video offer when short.
#include "combat/GunIK.h"
#include "economy/SaveGameScript.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Store.h"
#include "game/GUIControls.h"
#include "tests/economy/EconomyCity.h"
#include "traffic/CarScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::GUIControls;
using game::SaveGameScript;
using test::EconomyCity;

// The store is a singleton that each EconomyCity opens on a file of its own, so these reads are
// only meaningful while a city is alive.
eng::Store& Stored() {
    return eng::Store::Instance();
}

/// The save dialog is open: save, and check that it closed and said so.
void SaveHere(EconomyCity& city) {
    // The ASSERTs end only this helper, not the calling test. The time scale is checked last
    // because the open dialog holds the game at 0, and saving has to set it running again.
    ASSERT_TRUE(city.Active("SaveGame"));
    ASSERT_TRUE(city.Tap("SaveGameYes"));
    EXPECT_FALSE(city.Active("SaveGame"));
    EXPECT_EQ(city.Label("MessageText"), "Game Saved");
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
}

// ownedAfter also selects the path through the test: when it is false the purchase must be refused
// and nothing is saved. A building owned before stays owned, so its money must not change.
struct BuildingCase {
    int building;
    int money;
    bool ownedBefore;
    int moneyAfter;
    bool ownedAfter;
};

// The rows imply prices of 10000 for building 2, 50000 for buildings 1 and 3, and 100000 for
// buildings 4 and 5. For building 4, 250000 - 100000 leaves 150000.
const BuildingCase cBuildingCases[] = {
    {2, 10000, false, 0, true},       // exactly the price
    {1, 49999, false, 49999, false},  // one short: the video offer
    {3, 50000, false, 0, true},       //
    {4, 250000, false, 150000, true}, //
    {5, 100000, false, 0, true},      //
    {5, 99999, false, 99999, false},  //
    {3, 60000, true, 60000, true},    // owned: the save dialog at once, nothing to pay
    {1, 0, true, 0, true},            // owned and broke: still saves
};

TEST(Purchases, Buildings) {
    for (const BuildingCase& c : cBuildingCases) {
        const std::string n = std::to_string(c.building);
        SCOPED_TRACE("building " + n + " with $" + std::to_string(c.money) +
                     (c.ownedBefore ? ", owned" : ""));
        EconomyCity::Keys keys;
        // Only the owned cases start from a saved game. The others load an empty store, and their
        // money is set directly once the city is running.
        if (c.ownedBefore) {
            keys = {{"OwnHouse" + n, 1}, {"StartInHouse" + n, 1}, {"TotalCoins", c.money}};
        }
        EconomyCity city(keys);
        GUIControls::TotalCoins = c.money;
        city.Enter("House " + n);
        EXPECT_EQ(eng::Time::TimeScale(), 0.0f) << "a dialog stops the game";
        if (!c.ownedBefore) {
            ASSERT_TRUE(city.Active("BuyBuilding"));
            EXPECT_EQ(city.Label("BuyBuildingText"),
                      "Buy this building\nfor $" +
                          std::to_string(SaveGameScript::cHousePrices[c.building - 1]) + "?");
            EXPECT_EQ(city.Label("BuyBuildingYes"), c.ownedAfter ? "Yes" : "Get Coins");
            ASSERT_TRUE(city.Tap("BuyBuildingYes"));
        }
        EXPECT_EQ(GUIControls::TotalCoins, c.moneyAfter);
        if (!c.ownedAfter) {
            EXPECT_TRUE(city.Active("BuyBuilding")) << "the dialog stays for the video";
            EXPECT_TRUE(city.Active("WatchVideo")) << "short of money: a video is offered";
            EXPECT_EQ(Stored().GetInt("OwnHouse" + n), 0);
            // The video offer lies on top of the purchase dialog, so it is declined first. Only
            // after both are dismissed may the time scale return to 1.
            ASSERT_TRUE(city.Tap("WatchVideoNo"));
            ASSERT_TRUE(city.Tap("BuyBuildingNo"));
            EXPECT_FALSE(city.Active("BuyBuilding"));
            EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
            EXPECT_EQ(GUIControls::TotalCoins, c.money) << "declining costs nothing";
            // A refused purchase opens no save dialog, so the checks below do not apply. Leaving
            // the iteration destroys the city, and the next case starts on a fresh store.
            continue;
        }
        EXPECT_FALSE(city.Active("BuyBuilding"));
        SaveHere(city);
        EXPECT_EQ(Stored().GetInt("TotalCoins"), c.moneyAfter);
        EXPECT_EQ(Stored().GetInt("OwnHouse" + n), 1);
        // Exactly one of the five start flags may be set after a save. For building 4 that means
        // StartInHouse4 is 1 and the flags for 1, 2, 3 and 5 read 0, so the game cannot find two
        // starting places.
        for (int other = 1; other <= 5; ++other) {
            EXPECT_EQ(Stored().GetInt("StartInHouse" + std::to_string(other)), other == c.building ? 1 : 0)
                << other;
        }
        EXPECT_EQ(Stored().GetInt("BuildingInt"), c.building);
    }
}

// bought tells whether this visit makes a purchase, not whether the player owns the car. A car
// owned before therefore has bought false and keeps its money.
struct CarCase {
    int car;
    int money;
    bool ownedBefore;
    int moneyAfter;
    bool bought;
};

// The prices that follow are 5000, 50000 and 100000. The last comes from 300000 - 100000 = 200000.
const CarCase cCarCases[] = {
    {1, 5000, false, 0, true},        // exactly the price
    {1, 4999, false, 4999, false},    // one short
    {2, 50000, false, 0, true},       //
    {2, 49999, false, 49999, false},  //
    {3, 300000, false, 200000, true}, //
    {1, 10000, true, 10000, false},   // owned at start-up: Yes refuses it
};

TEST(Purchases, GarageCars) {
    for (const CarCase& c : cCarCases) {
        const std::string n = std::to_string(c.car);
        SCOPED_TRACE("car " + n + " with $" + std::to_string(c.money) + (c.ownedBefore ? ", owned" : ""));
        // A saved game in building 2, so that the purchase can be saved there afterwards.
        EconomyCity::Keys keys = {
            {"OwnHouse2", 1}, {"StartInHouse2", 1}, {"TotalCoins", c.money}, {"TotalCars", 5}};
        // The ownership key is added only for the owned case; in the others it is absent, as for a
        // player who never bought the car.
        if (c.ownedBefore) {
            keys["OwnCar" + n] = 1;
        }
        EconomyCity city(keys);
        // Unlike in the building test, the money comes from the store here, so this also checks
        // that loading works before any sum is compared.
        ASSERT_EQ(GUIControls::TotalCoins, c.money) << "the saved money is loaded";
        auto* save = city.Player().GetComponent<SaveGameScript>();
        ASSERT_NE(save, nullptr);
        eng::GameObject* car = (c.car == 1 ? save->Car1 : c.car == 2 ? save->Car2 : save->Car3).Get();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->ActiveSelf(), c.ownedBefore) << "an owned car stands outside from the start";

        city.Enter("GarageEnter");
        city.Enter("BuyCar" + n);
        ASSERT_TRUE(city.Active("BuyCar")) << "the dialog opens even for an owned car";
        EXPECT_EQ(city.Label("BuyCarText"),
                  "Buy this car\nfor $" + std::to_string(SaveGameScript::cCarPrices[c.car - 1]) + "?");
        ASSERT_TRUE(city.Tap("BuyCarYes"));
        EXPECT_EQ(GUIControls::TotalCoins, c.moneyAfter);
        // The car count is read before any save, since the purchase writes it straight to the
        // store. Money and ownership are compared in the store only after SaveHere.
        EXPECT_EQ(Stored().GetInt("TotalCars"), c.bought ? 6 : 5) << "a purchase counts at once";
        if (c.bought) {
            EXPECT_FALSE(city.Active("BuyCar"));
            EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
            EXPECT_TRUE(car->ActiveSelf()) << "the bought car stands outside";
            EXPECT_FALSE(city.Active("BuyCar" + n + "Pointred"));
            EXPECT_EQ(city.Label("BoughtCarText"), "You bought this car.\nYou can now find it outside");
        } else {
            EXPECT_TRUE(city.Active("BuyCar"));
            // The two refusals differ. With 4999 for car 1 the money is short and a video is
            // offered; with 10000 and the car already owned the dialog just stays open.
            EXPECT_EQ(city.Active("WatchVideo"), !c.ownedBefore) << "a video is offered only when short";
            if (city.Active("WatchVideo")) {
                ASSERT_TRUE(city.Tap("WatchVideoNo"));
            }
            ASSERT_TRUE(city.Tap("BuyCarNo"));
        }
        EXPECT_FALSE(city.Active("BuyCar"));

        // Building 2 is owned from the prepared store, so entering it opens the save dialog at
        // once instead of an offer to buy.
        city.Enter("GarageExit");
        city.Enter("House 2");
        SaveHere(city);
        EXPECT_EQ(Stored().GetInt("TotalCoins"), c.moneyAfter);
        // The conditional operator binds more loosely than ||, so this reads as (bought or owned
        // before) ? 1 : 0.
        EXPECT_EQ(Stored().GetInt("OwnCar" + n), c.bought || c.ownedBefore ? 1 : 0);

        // The car the player now has can be driven away.
        if (car->ActiveSelf()) {
            ASSERT_NE(car->GetComponent<game::CarScript>(), nullptr);
            EXPECT_TRUE(city.Board(*car)) << "a car the player owns must take him in";
        }
    }
}

TEST(Purchases, TheCarsAMissionHandsOverCanBeDriven) {
    struct Case {
        const char* car;
        int missionIndex;
        float missionKind;
    };
    // The mission is stored under two keys of different types, an integer and a float, which is
    // why the city takes two maps. In both rows the float is one above the index: 0 with 1 and 8
    // with 9.
    const Case cases[] = {{"Mission1Car", 0, 1.0f}, {"Buggy", 8, 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        EconomyCity city({{"CurrentMission", c.missionIndex}}, {{"CurrentMissionInt", c.missionKind}});
        city.Enter("MissionPoint");
        // The car is not expected at once; the mission gets 130 steps to bring it out before the
        // check.
        city.Step(130);
        ASSERT_TRUE(city.Active(c.car)) << "the mission shows its car";
        EXPECT_TRUE(city.Board(city.Object(c.car)));
    }
}

// The purchase costs 120000 - 70000 = 50000 and raises the car count from 5 to 6. Entering the
// zone again reopens the dialog, and No then clears the BoughtCar2 flag while money and count stay
// as they are. The save that follows works from the cleared flag.
TEST(Purchases, ACarBoughtAndThenDeclinedIsNotSaved) {
    EconomyCity city({{"OwnHouse2", 1}, {"StartInHouse2", 1}, {"TotalCoins", 120000}, {"TotalCars", 5}});
    city.Enter("GarageEnter");
    city.Enter("BuyCar2");
    ASSERT_TRUE(city.Tap("BuyCarYes"));
    EXPECT_EQ(GUIControls::TotalCoins, 70000);
    EXPECT_TRUE(SaveGameScript::BoughtCar2);
    city.Enter("BuyCar2");
    ASSERT_TRUE(city.Tap("BuyCarNo"));
    EXPECT_FALSE(SaveGameScript::BoughtCar2);
    EXPECT_EQ(GUIControls::TotalCoins, 70000) << "the money is not given back";
    EXPECT_EQ(Stored().GetInt("TotalCars"), 6);
    city.Enter("GarageExit");
    city.Enter("House 2");
    SaveHere(city);
    // HasKey is stricter than reading the value: a stored 0 would fail here too, so the save must
    // not write the key at all.
    EXPECT_FALSE(Stored().HasKey("OwnCar2"));
}

struct WeaponCase {
    int weapon;
    int gunLevel;
    int money;
    bool ownedBefore;
    int moneyAfter;
    const char* locked; // the lock message, or nullptr when the dialog opens
    int magazine;       // cartridges in the magazine afterwards (a purchase fills it at most); -1: as before
    int clips;          // spare clips the purchase adds
};

// The rows stand on both sides of each limit: level 4 and 5 for weapon 2, level 9 and 10 for
// weapon 3, and 999 against 1000 for weapon 1. Weapons 2 and 3 cost 5000, so 12000 leaves 7000
// even when the weapon is already owned.
const WeaponCase cWeaponCases[] = {
    {1, 0, 1000, false, 0, nullptr, 10, 3},
    {1, 0, 999, false, 999, nullptr, -1, 0},
    {2, 4, 10000, false, 10000, "Reach level 5 at the\ntarget shoot to unlock\nthis weapon", -1, 0},
    {2, 5, 5000, false, 0, nullptr, 30, 2},
    {2, 5, 12000, true, 7000, nullptr, 30, 2}, // owned: charged again, more cartridges
    {3, 9, 50000, false, 50000, "Reach level 10 at the\ntarget shoot to unlock\nthis weapon", -1, 0},
    {3, 10, 4999, false, 4999, nullptr, -1, 0},
    {3, 10, 8000, false, 3000, nullptr, 30, 2},
};

TEST(Purchases, Weapons) {
    for (const WeaponCase& c : cWeaponCases) {
        const std::string n = std::to_string(c.weapon);
        SCOPED_TRACE("weapon " + n + " at level " + std::to_string(c.gunLevel) + " with $" +
                     std::to_string(c.money) + (c.ownedBefore ? ", owned" : ""));
        EconomyCity::Keys keys = {
            {"OwnHouse2", 1}, {"StartInHouse2", 1}, {"TotalCoins", c.money}, {"GunLevel", c.gunLevel}};
        if (c.ownedBefore) {
            keys["OwnWeapon" + n + "Int"] = 1;
        }
        EconomyCity city(keys);
        // ammo and clips are references to the live counters, so they follow the purchase. The
        // copies below are taken after the city has loaded and before the zone is entered, which
        // makes them the state just before buying.
        int& ammo = c.weapon == 1   ? game::GunIK::PistolAmmo
                    : c.weapon == 2 ? game::GunIK::M4Ammo
                                    : game::GunIK::AKAmmo;
        int& clips = c.weapon == 1   ? game::GunIK::PistolClips
                     : c.weapon == 2 ? game::GunIK::M4Clips
                                     : game::GunIK::AKClips;
        const int ammoBefore = ammo;
        const int clipsBefore = clips;
        // A purchase needs both an unlocked weapon and enough money. Weapon 3 at level 9 with
        // 50000 fails on the lock, and at level 10 with 4999 on the price. Prior ownership plays
        // no part, since an owned weapon is charged again.
        const bool bought = c.locked == nullptr && c.money >= (c.weapon == 1 ? 1000 : 5000);

        city.Enter("BuyWeapon" + n);
        if (c.locked != nullptr) {
            EXPECT_FALSE(city.Active("BuyWeapon"));
            EXPECT_EQ(city.Label("WeaponLockedText"), c.locked);
            // A locked weapon only shows its message. No dialog opens, so the game keeps running.
            EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
        } else {
            ASSERT_TRUE(city.Active("BuyWeapon"));
            EXPECT_EQ(city.Label("BuyWeaponText"),
                      "Buy this weapon\nfor $" + std::string(c.weapon == 1 ? "1000" : "5000") + "?");
            EXPECT_EQ(city.Label("BuyWeaponYes"), bought ? "Yes" : "Get Coins");
            ASSERT_TRUE(city.Tap("BuyWeaponYes"));
            EXPECT_EQ(city.Active("BuyWeapon"), !bought);
            EXPECT_EQ(city.Active("WatchVideo"), !bought);
            if (!bought) {
                // The video offer has to be closed before the weapon dialog can be declined, in
                // the same order as for buildings and cars.
                ASSERT_TRUE(city.Tap("WatchVideoNo"));
                ASSERT_TRUE(city.Tap("BuyWeaponNo"));
            }
        }
        EXPECT_EQ(GUIControls::TotalCoins, c.moneyAfter);
        EXPECT_EQ(ammo, c.magazine < 0 ? ammoBefore : c.magazine);
        // Clips are compared as a difference, because the player may already hold some at the
        // start. The magazine is compared as a total.
        EXPECT_EQ(clips - clipsBefore, c.clips);
        // Weapon 1 counts as owned in every case, so neither an ownership flag nor a stored key is
        // checked for it.
        const bool owns = c.weapon == 1 || c.ownedBefore || bought;
        if (c.weapon == 2) {
            EXPECT_EQ(game::GunIK::OwnWeapon2, owns);
        } else if (c.weapon == 3) {
            EXPECT_EQ(game::GunIK::OwnWeapon3, owns);
        }

        city.Step(40);
        city.Enter("House 2");
        SaveHere(city);
        EXPECT_EQ(Stored().GetInt("TotalCoins"), c.moneyAfter);
        if (c.weapon != 1) {
            EXPECT_EQ(Stored().GetInt("OwnWeapon" + n + "Int"), owns ? 1 : 0);
        }
        const char* ammoKey = c.weapon == 1 ? "PistolAmmoInt" : c.weapon == 2 ? "M4AmmoInt" : "AKAmmoInt";
        // The stored ammunition must equal the live counter whether or not anything was bought, so
        // a save after a refusal is covered as well.
        EXPECT_EQ(Stored().GetInt(ammoKey), ammo);
    }
}

} // namespace
