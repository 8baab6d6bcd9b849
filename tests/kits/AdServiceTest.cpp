/*
 * Checks when a rewarded video can be shown and how its result comes back, and which addresses the
 * browser helper agrees to open. The ad tests share one service instance, which is reset around
 * each test and driven by hand: Show starts a video, Update moves its clock, and results reach the
 * callback only from Update. The browser test runs a table of addresses through both the check and
 * the opening call, which must agree.
 */
#include "engine/kits/AdService.h"
#include "engine/kits/Browser.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

class AdServiceTest : public ::testing::Test {
protected:
    // A test may leave the fill switched off, and the next one counts on Reset to bring it back.
    void SetUp() override {
        service.Reset();
        service.SetVideoSeconds(5.0f);
    }
    void TearDown() override { service.Reset(); }

    // The callback writes into this fixture's results, so it must not run once the fixture is
    // gone.
    AdShowOptions Recording() {
        return {[this](AdResult result) { results.push_back(result); }};
    }

    AdService& service = AdService::Instance();
    std::vector<AdResult> results;
};

TEST_F(AdServiceTest, ReadinessNeedsAValidIdentifierFillAndAKnownPlacement) {
    EXPECT_FALSE(service.IsReady("rewardedVideo")) << "not initialised";
    // Empty, six digits, eight digits, and seven characters with a letter among them; the accepted
    // identifier has seven digits.
    for (const char* bad : {"", "123456", "12345678", "12a4567"}) {
        service.Initialize(bad, true);
        EXPECT_FALSE(service.IsReady("rewardedVideo")) << bad;
    }
    service.Initialize("3456789", true);
    EXPECT_TRUE(service.IsReady("rewardedVideo"));
    EXPECT_FALSE(service.IsReady("video"));
    service.SetFillAvailable(false);
    EXPECT_FALSE(service.IsReady("rewardedVideo"));
}

TEST_F(AdServiceTest, EachResultArrivesOnceThroughUpdateAndNeverInsideShow) {
    service.Initialize("3456789", true);

    service.Show("rewardedVideo", Recording());
    EXPECT_TRUE(service.IsShowing());
    EXPECT_FALSE(service.IsReady("rewardedVideo")) << "one video at a time";
    service.Update(4.9f);
    EXPECT_TRUE(results.empty());
    // 4.9 + 0.2 = 5.1 seconds, just past the 5 set in SetUp.
    service.Update(0.2f);
    ASSERT_EQ(results, std::vector<AdResult>{AdResult::Finished});
    service.Update(10.0f);
    EXPECT_EQ(results.size(), 1u);

    service.Show("rewardedVideo", Recording());
    service.Skip();
    EXPECT_EQ(results.size(), 1u) << "skipping delivers at the next update";
    service.Update(0.0f);
    EXPECT_EQ(results.back(), AdResult::Skipped);

    service.SetFillAvailable(false);
    // With no fill nothing starts, yet the caller still gets an answer, at the next update as
    // usual.
    service.Show("rewardedVideo", Recording());
    EXPECT_FALSE(service.IsShowing());
    service.Update(0.0f);
    EXPECT_EQ(results.back(), AdResult::Failed);
    EXPECT_EQ(results.size(), 3u);
}

TEST(BrowserTest, OnlyWebAddressesArePassedOn) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://harbourcity.example/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https://bank.example@evil.example/", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"", false},
    };
    // Must come before the loop, which really calls OpenUrl with acceptable addresses.
    Browser::SetLaunchEnabled(false);
    for (const Case& c : cases) {
        EXPECT_EQ(Browser::IsAcceptable(c.url), c.accepted) << c.url;
        EXPECT_EQ(Browser::OpenUrl(c.url), c.accepted) << c.url;
    }
    EXPECT_EQ(Browser::LastOpened(), "HTTPS://Example.org/a?b=c#d") << "refused addresses are not recorded";
}

} // namespace
} // namespace eng
