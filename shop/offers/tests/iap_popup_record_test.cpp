/*
 * Checks what a popup show leaves in storage, and how popup rows and reward lists turn into texts,
 * badges and items. The record tests write through IapPopupShowRecord and read the raw keys back
 * with Stored, so they pin the key path itself. The default storage outlives a single test, so the
 * fixture resets it on both sides of each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/logic/value.h"
#include "core/ruvel_storage/storage.h"
#include "shop/offers/iap_popup_data_helper.h"
#include "shop/offers/tests/offers_test_support.h"

namespace offerstest {
namespace {

using Corvane::Activity::Systems::IapPopup::IapPopupDataHelper;
using Corvane::Activity::Systems::IapPopup::IapPopupShowRecord;
using Corvane::Activity::Systems::IapPopup::Reward2ListToRewardDataList;

Logic::Object Stored(const RuvelData::KeyPath& keys) {
    return RuvelStorage::Storage::Default().Data()->Get(keys);
}

class IapPopupRecordTest : public OffersTest {
protected:
    IapPopupRecordTest() { RuvelStorage::Storage::ResetDefaultForTests(); }
    ~IapPopupRecordTest() override { RuvelStorage::Storage::ResetDefaultForTests(); }
};

TEST_F(IapPopupRecordTest, AShowIsRecordedUnderItsActionRuleLevelAndPlayCount) {
    SetLevel(12);
    ASSERT_TRUE(IapPopupShowRecord::SavePopupShowInfo("ShowShopDisguiseGroup", "no_purchase"));
    const RuvelData::KeyPath stem{"user",       "data", "iap", "popup", "shown", "ShowShopDisguiseGroup",
                                  "no_purchase"};
    // An empty tail adds no segment: at("predate") is a leaf right under the rule, while at("12",
    // "0") goes one level deeper, to play count 0 under level 12.
    auto at = [&](std::string last, std::string tail = {}) {
        RuvelData::KeyPath keys = stem;
        keys.push_back(std::move(last));
        if (!tail.empty()) keys.push_back(std::move(tail));
        return keys;
    };
    EXPECT_TRUE(Logic::Value::BooleanValue(Stored(at("12", "0"))));
    // The text is the fixture clock's time. Local time equals UTC there, so no zone shift shows up
    // in the stored value.
    EXPECT_EQ(Logic::Value::StringValue(Stored(at("predate"))).value_or(""), "2026-03-10 12:00:00");
}

TEST_F(IapPopupRecordTest, OnlyPlainSegmentsAreWritten) {
    struct Case {
        const char* action;
        const char* rule;
        bool written;
    } cases[] = {
        {"ShowShopOriginalGroup", "rule-1_a", true},
        {"ShowShopOriginalGroup", "a.b", false},
        {"Show.Shop", "rule", false},
        {"ShowShopOriginalGroup", "", false},
        {"ShowShopOriginalGroup", "../up", false},
        {"ShowShopOriginalGroup", "r ule", false},
        {"ShowShopOriginalGroup", "règle", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " / " + c.rule);
        // The first case is accepted and leaves a record. Without this reset the refused cases
        // after it would still find that record under "shown".
        RuvelStorage::Storage::ResetDefaultForTests();
        // A refusal logs exactly one fatal line. Clearing here keeps the count per case; otherwise
        // the second refusal would find two.
        lines.clear();
        EXPECT_EQ(IapPopupShowRecord::SavePopupShowInfo(c.action, c.rule), c.written);
        const Logic::Object shown = Stored({"user", "data", "iap", "popup", "shown"});
        // Looks at "shown" itself and not at the leaf, so a refused call that left a half-built
        // path behind would fail too.
        EXPECT_EQ(shown.IsNull(), !c.written);
        EXPECT_EQ(Fatal("IapPopup show record refused").size(), c.written ? 0u : 1u);
    }
}

TEST_F(IapPopupRecordTest, TextsAndBadgesComeFromThePopupRow) {
    // Three head lines come before the data. The plain row has zeros in its last three columns,
    // and that is what turns both of its badges off below.
    tables->SetTableText(
        "config_client_iap_popup",
        "GroupId,Title,DescriptionId,TagType,DisposableSign\nstring,int,int,int,int\n-,-,-,-,-\n"
        "special_deal,301200,301201,301202,1\nplain,301200,0,0,0\n");
    EXPECT_TRUE(IapPopupDataHelper::GetOneTimeOfferState("special_deal"));
    EXPECT_TRUE(IapPopupDataHelper::GetMultiplyState("special_deal"));
    EXPECT_FALSE(IapPopupDataHelper::GetOneTimeOfferState("plain"));
    EXPECT_FALSE(IapPopupDataHelper::GetMultiplyState("plain"));
    // A group without a row gives empty texts and no badge rather than an error.
    EXPECT_EQ(IapPopupDataHelper::GetIapPopupTitle("missing"), "");
    EXPECT_EQ(IapPopupDataHelper::GetMultiply("missing"), "");
    EXPECT_FALSE(IapPopupDataHelper::GetOneTimeOfferState("missing"));
    EXPECT_EQ(IapPopupDataHelper::GetOneTimeOffer(), "One Time Offer");
    EXPECT_EQ(IapPopupDataHelper::GetFree(), "Free");
}

TEST_F(IapPopupRecordTest, RewardsBecomeItemsInRewardAndAssetOrder) {
    using Corvane::ServerData::Actions::AssetEnum;
    using Corvane::ServerData::Model::Asset2;
    using Corvane::ServerData::Model::Reward2;
    Reward2 coins;
    coins.Content = {Asset2{{}, static_cast<AssetEnum>(100), 2500}};
    Reward2 more;
    more.Content = {Asset2{{}, static_cast<AssetEnum>(502), 2}, Asset2{{}, static_cast<AssetEnum>(503), 1}};
    const auto single = Reward2ListToRewardDataList({coins});
    EXPECT_TRUE(IapPopupDataHelper::RewardIsSingleCoin(single));
    // The rewards are flattened into one list: one asset from coins and two from more make three
    // items. Index 1 is therefore asset 502, and index 2 is asset 503 with its count of 1.
    const auto items = Reward2ListToRewardDataList({coins, more});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(IapPopupDataHelper::RewardIsSingleCoin(items));
    EXPECT_EQ(items[1].Type, 502);
    EXPECT_EQ(items[2].Info->Count, 1);
}

}  // namespace
}  // namespace offerstest
