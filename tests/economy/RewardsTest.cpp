// Money that comes in: the rewarded video (watched, skipped, none to show) on the way to a purchase, and
// every reward and count held at the limit of a signed 32-bit number instead of wrapping past it.
#include "economy/GunStoreScript.h"
#include "economy/LumoAds.h"
#include "economy/SaveGameScript.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/kits/AdService.h"
#include "engine/platform/Store.h"
#include "game/GUIControls.h"
#include "missions/CompleteMissions.h"
#include "tests/economy/EconomyCity.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using game::GUIControls;
using test::EconomyCity;

enum class Video { Watched, Skipped, NoneToShow };

// One way the video can go. The purchase is then tried again with whatever money the video left.
struct VideoCase {
    const char* name;
    Video video;
    int moneyAfterVideo;
    int totalAds;
    const char* message; // label and its text after the video
    const char* label;
    bool bought; // the car is then affordable and bought
};

// The player has 100 and the car costs 5000, so only the reward (100 + 5000 = 5100) makes it
// affordable. A skipped video still counts in TotalAds; when there is none to show, the count
// stays 0.
const VideoCase cVideoCases[] = {
    {"watched to the end", Video::Watched, 5100, 1, "+$5000", "LumoAdsText", true},
    {"skipped", Video::Skipped, 100, 1, "Don't skip the ad\nto earn the coins.", "LumoAdsText", false},
    {"no video to show", Video::NoneToShow, 100, 0, "No Ads Available", "AdsText", false},
};

TEST(Rewards, AVideoPaysForAPurchaseOnlyWhenWatched) {
    for (const VideoCase& c : cVideoCases) {
        SCOPED_TRACE(c.name);
        EconomyCity city({{"OwnHouse2", 1}, {"StartInHouse2", 1}, {"TotalCoins", 100}, {"TotalCars", 5}});
        // Set in both directions for each case, because the ad service is one shared instance and
        // an earlier setting could otherwise carry over.
        eng::AdService::Instance().SetFillAvailable(c.video != Video::NoneToShow);
        city.Enter("GarageEnter");
        city.Enter("BuyCar1");
        ASSERT_TRUE(city.Tap("BuyCarYes"));
        ASSERT_TRUE(city.Active("WatchVideo")) << "$100 is short of $5000: a video is offered";
        ASSERT_TRUE(city.Tap("WatchVideoYes"));
        // With no video to show, neither branch runs: there is nothing to skip or wait for.
        if (c.video == Video::Skipped) {
            ASSERT_TRUE(city.Tap("AdSkip"));
        } else if (c.video == Video::Watched) {
            // The bound keeps a video that does not end from hanging the test; the assertion after
            // the loop then reports it.
            for (int frame = 0; frame < 1200 && eng::AdService::Instance().IsShowing(); ++frame) {
                city.Step(1);
            }
            ASSERT_FALSE(eng::AdService::Instance().IsShowing()) << "the video ends";
        }
        city.Step(2);
        EXPECT_EQ(GUIControls::TotalCoins, c.moneyAfterVideo);
        EXPECT_EQ(eng::Store::Instance().GetInt("TotalAds"), c.totalAds) << "every video started counts";
        EXPECT_EQ(city.Label(c.label), c.message);
        // Whether the offer is still up differs with the outcome, so it is closed only if present,
        // to get back to the car dialog.
        if (city.Active("WatchVideo")) {
            ASSERT_TRUE(city.Tap("WatchVideoNo"));
        }
        // The car dialog stayed open behind the video: the player can now pay, or still cannot.
        ASSERT_TRUE(city.Active("BuyCar"));
        ASSERT_TRUE(city.Tap("BuyCarYes"));
        EXPECT_EQ(game::SaveGameScript::BoughtCar1, c.bought);
        // A watched video leaves 5100 - 5000 = 100 after the purchase. In the other cases the
        // second Yes must take nothing.
        EXPECT_EQ(GUIControls::TotalCoins, c.bought ? 100 : c.moneyAfterVideo);
        EXPECT_EQ(eng::Store::Instance().GetInt("TotalCars"), c.bought ? 6 : 5);
    }
}

// The result handler is called twice for a single showing. Only the first call may pay, so the
// total is 5000 and not 10000.
TEST(Rewards, TwoResultsForOneVideoPayOnce) {
    EconomyCity city;
    GUIControls::TotalCoins = 0;
    game::LumoAds* ads = game::LumoAds::RewardedVideo.Get();
    ASSERT_NE(ads, nullptr) << "the city has the ads bridge";
    ads->ShowRewardedAd();
    ads->HandleAdResult(eng::AdResult::Finished);
    ads->HandleAdResult(eng::AdResult::Finished);
    EXPECT_EQ(GUIControls::TotalCoins, 5000);
}

// One source of money set close to a limit. `earn` drives the city until the source has paid, and
// `moneyAfter` is the limit itself.
struct LimitCase {
    const char* name;
    int money;
    std::function<void(EconomyCity&)> earn;
    int moneyAfter;
};

/// Holds a developer key down for three frames.
void HoldKey(EconomyCity& city, eng::KeyCode key) {
    // The key stays down until it is released by a second call; the step after the release lets
    // the game run a frame with it up.
    eng::Input::InjectKey(key, true);
    city.Step(3);
    eng::Input::InjectKey(key, false);
    city.Step(1);
}

TEST(Rewards, MoneyStopsAtTheLimitsOfItsCount) {
    // Each start leaves less room than the source moves: a video pays 5000 with room for 10, so
    // plain addition would pass INT_MAX by 4990. The spend key checks the other end, where money
    // is far below zero.
    const LimitCase cases[] = {
        {"the money key", INT_MAX - 15000, [](EconomyCity& city) { HoldKey(city, eng::KeyCode::Q); },
         INT_MAX},
        {"the spend key", INT_MIN + 15000, [](EconomyCity& city) { HoldKey(city, eng::KeyCode::E); },
         INT_MIN},
        {"a watched video", INT_MAX - 10,
         [](EconomyCity&) {
             game::LumoAds* ads = game::LumoAds::RewardedVideo.Get();
             ads->ShowRewardedAd();
             ads->HandleAdResult(eng::AdResult::Finished);
         },
         INT_MAX},
        {"a stunt", INT_MAX - 1,
         [](EconomyCity& city) {
             // Puts a finished stunt in place by hand: the reward and the flag are set, and the
             // following steps pay it out.
             GUIControls::StuntReward = 1000;
             GUIControls::ShowStuntsText = true;
             city.Step(2);
         },
         INT_MAX},
        {"a mission", INT_MAX - 100,
         [](EconomyCity& city) {
             city.Component<game::CompleteMissions>().MissionCompleted(5000);
             city.Step(1);
         },
         INT_MAX},
        {"the shooting range", INT_MAX - 5,
         [](EconomyCity& city) {
             // The store is entered first, then the round is put at its end by hand instead of
             // being played. The timer is left at 0.01 so that it can run out within the three
             // steps that follow.
             city.Enter("GunStoreEnter");
             game::GunStoreScript* range = &city.Component<game::GunStoreScript>();
             game::GunStoreScript::TargetEntered = true;
             game::GunStoreScript::Level = 8;
             range->GameOver = true;
             range->ShowLevelText = true;
             game::GunStoreScript::MoveTargets = false;
             range->LevelTextTimer = 0.01f;
             city.Step(3);
         },
         INT_MAX},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh city for each source; the money is set after it is built, so that loading cannot
        // replace the starting value.
        EconomyCity city;
        GUIControls::TotalCoins = c.money;
        c.earn(city);
        EXPECT_EQ(GUIControls::TotalCoins, c.moneyAfter);
    }
}

// Both stored counts start at INT_MAX, where one more would overflow. The video and the purchase
// must still work, with the counts left as they are.
TEST(Rewards, StoredCountsStopAtTheirLimit) {
    EconomyCity city({{"OwnHouse2", 1},
                      {"StartInHouse2", 1},
                      {"TotalCoins", 10000},
                      {"TotalAds", INT_MAX},
                      {"TotalCars", INT_MAX}});
    // The count is raised when the video starts, so it is checked here, before any result comes
    // in.
    game::LumoAds::RewardedVideo->ShowRewardedAd();
    EXPECT_EQ(eng::Store::Instance().GetInt("TotalAds"), INT_MAX);
    // Ends the video before the player goes on to the garage. Nothing has to be earned, as 10000
    // already covers the 5000 car.
    eng::AdService::Instance().Skip();
    city.Step(2);
    city.Enter("GarageEnter");
    city.Enter("BuyCar1");
    ASSERT_TRUE(city.Tap("BuyCarYes"));
    EXPECT_TRUE(game::SaveGameScript::BoughtCar1);
    EXPECT_EQ(eng::Store::Instance().GetInt("TotalCars"), INT_MAX);
}

} // namespace
