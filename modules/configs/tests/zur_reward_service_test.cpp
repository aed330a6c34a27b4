/*
 * Checks how reward text such as 100_50;200_1 becomes a list of items, and that claiming a reward
 * moves the player's coin balance only when the grant succeeds. Conversion cases flatten the
 * resulting items into one line of text, while claim cases compare the balance before and after.
 * Both run the service's coroutine under a blocking wait of 0.1 seconds and read what the callback
 * left in a local variable. The tables and the store have to be up before a service is made, which
 * the fixtures see to.
 */
#include "modules/configs/zur_reward_service.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/configs/tests/configs_support.h"
#include "state/rules/game_actions.h"
#include "state/store/user_asset.h"

namespace configstest {
namespace {

using Corvane::AppBootstrap::ZurRewardService;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using ZurRewardInterface::Reward;
using ZurRewardInterface::RewardItem;

// Items as "type:count" with a box's items in brackets, for one comparable text.
std::string Shape(const std::vector<RewardItem>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += " ";
        text += std::to_string(item.CurrencyType);
        text += ":";
        text += std::to_string(item.Count);
        // The id appears only when it is not 0: type 100 with count 7 reads 100:7, and with id 3
        // it would read 100:7#3.
        if (item.CurrencyId != 0) {
            text += "#";
            text += std::to_string(item.CurrencyId);
        }
        // Calls itself for a box, so nesting of any depth is shown. A box with 50 of type 100 and
        // one of type 502 reads 901:0[100:50 502:1], where 0 is the box's own count.
        if (!item.Items.empty()) text += "[" + Shape(item.Items) + "]";
    }
    return text;
}

struct ConvertCase {
    const char* name;
    const char* text;
    const char* items;
};

// Uses WithParamInterface because ConfigsTest is already a test fixture; TestWithParam would bring
// in a second Test base.
class RewardConvertTest : public ConfigsTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(RewardConvertTest, ItemsFollowTheText) {
    ZurRewardService& service = Make<ZurRewardService>();
    std::shared_ptr<Reward> got;
    auto routine = service.ConvertToReward(
        [&got](std::exception_ptr error, std::shared_ptr<Reward> reward) {
            EXPECT_FALSE(error);
            got = std::move(reward);
        },
        nullptr, GetParam().text);
    RuvelCoroutine::WaitBlockForSeconds(std::move(routine), 0.1f, nullptr);
    ASSERT_TRUE(got);
    // The given text is kept even when it cannot be read: for "nonsense" RewardStr stays as it
    // was, while the items are the default 100:100.
    EXPECT_EQ(got->RewardStr, GetParam().text);
    EXPECT_EQ(Shape(got->RewardItems), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Texts, RewardConvertTest,
                         ::testing::Values(ConvertCase{"CoinsAndALife", "100_50;200_1", "100:50 200:1"},
                                           ConvertCase{"Box", "901|100_50;502_1", "901:0[100:50 502:1]"},
                                           ConvertCase{"UnreadableGivesTheDefault", "nonsense", "100:100"}),
                         [](const ::testing::TestParamInfo<ConvertCase>& info) { return info.param.name; });

class RewardClaimTest : public ConfigsTest {
protected:
    // The game's own actions, so that the grant runs as in the game.
    void SetUp() override {
        // ConfigsTest::SetUp is not called here. This body does the whole start itself, and the
        // order matters: resets, then tables, then the store.
        Corvane::Assets::Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
        tables = Corvane::Config::CsvTableSource::Install();
        ASSERT_EQ(tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables"),
                  tables->Tables().size());
        auto config = MakeConfig();
        // Set before Start, which takes the config over by move.
        config.ActionCollectionType = [] {
            return std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        };
        Start(std::move(config));
    }

    // The callback's outcome, or none when it was not called.
    std::optional<bool> Claim(Reward reward) {
        ZurRewardService& service = Make<ZurRewardService>();
        std::optional<bool> outcome;
        bool errorMatches = false;
        auto routine = service.DoClaimReward(
            [&](std::exception_ptr error, bool granted) {
                outcome = granted;
                // An error must come exactly when nothing was granted. The flag starts as false,
                // so a callback that never ran fails the check as well.
                errorMatches = (error != nullptr) == !granted;
            },
            nullptr, std::move(reward), "props_carnival");
        RuvelCoroutine::WaitBlockForSeconds(std::move(routine), 0.1f, nullptr);
        EXPECT_TRUE(errorMatches);
        return outcome;
    }
};

TEST_F(RewardClaimTest, GrantsTheTextOrTheItems) {
    const int before = UserAsset::GetAssetCount(AssetEnum::coin);
    EXPECT_EQ(Claim(ZurRewardService::ToReward("100_50")), std::optional<bool>(true));
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), before + 50);

    Reward itemsOnly;
    // RewardStr stays empty, so the 7 coins can come only from the item list; with the 50 from
    // before that makes 57.
    itemsOnly.RewardItems.push_back(RewardItem{100, 0, 7, {}});
    EXPECT_EQ(Claim(itemsOnly), std::optional<bool>(true));
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), before + 57);
}

TEST_F(RewardClaimTest, ATextThatDoesNotReadGrantsNothing) {
    // Converting still shows the parser's default; claiming it pays nothing.
    const int before = UserAsset::GetAssetCount(AssetEnum::coin);
    // Three ways to be unreadable: no underscore, a count that is no number, and a box with
    // nothing after its bar.
    for (const char* text : {"nonsense", "100_x", "901|"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Claim(ZurRewardService::ToReward(text)), std::optional<bool>(false));
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), before);
    }
}

TEST_F(RewardClaimTest, AFailedGrantIsReportedAsAFailure) {
    // A balance that cannot hold the amount: the action refuses and is set back.
    ASSERT_EQ(Claim(ZurRewardService::ToReward("100_2000000000")), std::optional<bool>(true));
    // Read after the first grant, when the balance already holds 2,000,000,000. The same amount
    // again would make at least 4,000,000,000, above the 2,147,483,647 a 32-bit int can hold.
    const int before = UserAsset::GetAssetCount(AssetEnum::coin);
    EXPECT_EQ(Claim(ZurRewardService::ToReward("100_2000000000")), std::optional<bool>(false));
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), before);
}

}  // namespace
}  // namespace configstest
