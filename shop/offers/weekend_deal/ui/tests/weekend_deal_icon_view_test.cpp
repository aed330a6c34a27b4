// Which weekend deal icon may be placed and when it shows, by the activity's UI type and the
// offer, and what a press without an offer does.
#include "shop/offers/weekend_deal/ui/weekend_deal_icon_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/core/tests/activity_test_support.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "home/popup_stack/home_services.h"
#include "shop/offers/weekend_deal/weekend_deal_system.h"

namespace activitytest {
namespace {

using Corvane::Shop::Offers::WeekendDealIconView;
using Corvane::Shop::Offers::WeekendDealIconViewV2;
using Corvane::Shop::Offers::WeekendDealIconViewV3;

// Home services that record each tip and otherwise do nothing, so a press can be checked without a
// home screen.
class Tips final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    // Finishes at once, so a caller that waits for the animation still goes on.
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string& text, float seconds) override {
        // Text and whole seconds are joined, so "No Gift" shown for 3 seconds is kept as "No Gift
        // 3".
        shown.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
    }
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData&, std::function<void()>,
                         std::function<void()>) override {}
    std::vector<std::string> shown;
};

class WeekendDealIconTest : public ActivityTest {
protected:
    // The clock stands one hour into the only loop and level 6 passes the shop row's level 5, so
    // the shop switch alone decides whether there is an offer. The activity and shop rows are
    // still missing here: a test must call Offer before it makes an icon.
    WeekendDealIconTest() {
        SetLoops("1,first,,40,T,1,8,48,\n");
        tables->SetTableText("config_server_iap",
                             "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\n-\n-\n"
                             "wd_pack,weekend_deal,1,100_500,1.99,0\n");
        SetLevel(6);
        SetNow(DateTime(2026, 2, 23, 9));
        ActivityBiweeklyLoopManager::ResetForTests();
        Corvane::ServerData::Requests::ActivityRelated::System::RegisterWeekendDealActivity();
        Corvane::Home::IHomeServices::SetInstance(tips);
    }
    // The instance is global and would otherwise hand this test's tips object to whatever runs
    // next.
    ~WeekendDealIconTest() override { Corvane::Home::IHomeServices::SetInstance(nullptr); }
    // Writes uiType into the activity row and shopOpen into the shop row's switch, then launches.
    // The tables come first so that Launch works from them, and the stored records are cleared so
    // that no offer survives from the case before.
    void Offer(const char* uiType, bool shopOpen) {
        SetActivities(std::string("40,40,Weekend Deal,0,,1,T,,0,") + uiType + ",F\n");
        tables->SetTableText(
            "config_server_shop",
            std::string("GroupId,Switch,StartLevel,LtCount,StartTime,Duration,DurationCount,ResetCD,"
                        "IapUiType,ProductIdPickRules\n-\n-\nweekend_deal,") +
                (shopOpen ? "T" : "F") + ",5,0,0,0,0,0,weekend_deal_cinema_new,\n");
        storetest::Root().mutable_activity()->mutable_activity_records()->clear();
        Launch();
    }
    template <class Icon>
    Icon* Make() {
        return engine::GameObject::Create("icon")->AddComponent<Icon>();
    }
    std::shared_ptr<Tips> tips = std::make_shared<Tips>();
};

TEST_F(WeekendDealIconTest, TheUiTypeDecidesTheVariantAndTheOfferTheShowing) {
    struct Case {
        const char* uiType;
        bool offer;
        bool plain, second, third;
    };
    // With an offer, type 1 shows the plain and the third icon and type 3 only the third. The
    // second never shows for these types, and without an offer none does.
    const Case cases[] = {
        {"1", true, true, false, true},
        {"3", true, false, false, true},
        {"1", false, false, false, false},
        {"3", false, false, false, false},
    };
    for (const auto& c : cases) {
        Offer(c.uiType, c.offer);
        auto* plain = Make<WeekendDealIconView>();
        auto* second = Make<WeekendDealIconViewV2>();
        auto* third = Make<WeekendDealIconViewV3>();
        // IconEnabledAb depends on the UI type alone and gives the same answer with or without an
        // offer. IconEnabled needs both the type and the offer.
        EXPECT_EQ(plain->IconEnabledAb(), std::string(c.uiType) != "3") << c.uiType;
        EXPECT_FALSE(second->IconEnabledAb());
        EXPECT_TRUE(third->IconEnabledAb());
        EXPECT_EQ(plain->IconEnabled(), c.plain) << c.uiType << c.offer;
        EXPECT_EQ(second->IconEnabled(), c.second) << c.uiType << c.offer;
        EXPECT_EQ(third->IconEnabled(), c.third) << c.uiType << c.offer;
    }
}

TEST_F(WeekendDealIconTest, APressWithoutAnOfferSaysSoAndRefreshes) {
    Offer("1", false);
    auto* icon = Make<WeekendDealIconView>();
    auto* state = engine::GameObject::Create("state")->AddComponent<engine::ui::Text>();
    // The icon is made in code rather than from a view asset, so its text reference has to be set
    // by hand before the press.
    icon->stateText = engine::Ref<engine::ui::Text>(state);
    icon->IconPressed();
    EXPECT_EQ(tips->shown, std::vector<std::string>{"No Gift 3"});
    // The press refreshes the icon as well as showing the tip, which is how the text comes to read
    // "Finished".
    EXPECT_EQ(state->GetText(), "Finished");
    // The comparison covers order too, so a new update source for this icon has to be added here
    // in its place.
    EXPECT_EQ(icon->GetNeedUpdateSources(),
              (std::vector<ActivityUpdateSource>{ActivityUpdateSource::WeekendDealStart,
                                                 ActivityUpdateSource::WeekendDealStateChange}));
}

}  // namespace
}  // namespace activitytest
