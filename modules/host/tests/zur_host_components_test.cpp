/*
 * Covers the host pieces that card and race modules use directly: the TileDurnel component on a
 * module's object, CardConfig with its exchange texts, the remain config, and TileReward, which
 * turns reward texts into view records and opens the card book popup. The component reads and
 * changes the same store as the host and stops observing it when its object is destroyed. The
 * texts share a small format: id_count for one reward, with semicolons between several.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "modules/host/tests/host_support.h"
#include "modules/host/tile_durnel.h"
#include "modules/host/zur/card_config.h"
#include "modules/host/zur/tile_reward.h"
#include "shop/retention/zur_remain_interface_config.h"

namespace {

using Corvane::Launch::Modules::Zur::CardConfig;
using ModuleDurnel = Corvane::Launch::Modules::Zur::TileDurnel;
using hosttest::AssetEnum;

class ZurHostComponentsTest : public hosttest::HostTest {
protected:
    // Adds the component the way a module would. The frame lets it start, and it is at its start
    // that it registers with the store.
    ModuleDurnel* AddDurnel(const std::string& name) {
        auto* module = engine::GameObject::Create(name);
        auto* durnel = module->AddComponent<ModuleDurnel>();
        engine.RunFrames(1);
        return durnel;
    }
};

TEST_F(ZurHostComponentsTest, TheStoreObserverGoesWithItsModuleSoARelaunchCallsOnlyTheNewOne) {
    int first = 0;
    int second = 0;
    ModuleDurnel* durnel = AddDurnel("ZurCard");
    EXPECT_TRUE(durnel->Observing()) << "registered when the component starts";
    durnel->OnLevelChange([&first] { ++first; });
    ASSERT_TRUE(Run("level_jump", {Logic::Object(20)}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(durnel->GetCurrentLevel(), 20);

    // A relaunch: the module goes, a new one comes.
    engine::Object::Destroy(durnel->GetGameObject());
    // Finishes the destruction, so the old component no longer observes when the new one is added.
    engine.RunFrames(1);
    ModuleDurnel* again = AddDurnel("ZurCard");
    again->OnLevelChange([&second] { ++second; });
    // Both counters are told apart here: the first stays at 1 from the earlier jump, and the
    // second gets only this one.
    ASSERT_TRUE(Run("level_jump", {Logic::Object(21)}));
    EXPECT_EQ(first, 1) << "nothing reaches the destroyed module";
    EXPECT_EQ(second, 1) << "called once, not once per launch";
}

TEST_F(ZurHostComponentsTest, TheModuleComponentReadsAndChangesTheStoreLikeTheHost) {
    ModuleDurnel* durnel = AddDurnel("ActivityRaceStats");
    SetCount(AssetEnum::coin, 70);
    EXPECT_EQ(durnel->GetAssetCount(ZurTile::AssetEnum::coin), 70);
    durnel->ChangeAssetByCount(ZurTile::AssetEnum::coin, 5, "card");
    EXPECT_EQ(durnel->GetAssetCount(ZurTile::AssetEnum::coin), 75);
    // triple_clock is a module-only id: nothing changes.
    durnel->ChangeAssetByCount(ZurTile::AssetEnum::triple_clock, 5, "card");
    // A module-only id has no counterpart in the game store, so the change is dropped without an
    // error and the count reads as zero.
    EXPECT_EQ(durnel->GetAssetCount(ZurTile::AssetEnum::triple_clock), 0);
    durnel->SaveBytes("ZurKey_RaceStats", "abc");
    EXPECT_EQ(durnel->LoadBytes("ZurKey_RaceStats"), std::string("abc"));
}

// The exchange text and the three values read from it: the stars to pay, the reward text and the
// card pack id.
struct ExchangeCase {
    std::string name;
    std::string text;
    std::int32_t count;
    std::string reward;
    std::int32_t pack;
};

class CardExchangeTest : public ::testing::TestWithParam<ExchangeCase> {};

// The three readers work on the same text independently, so one part can fall back to its default
// while another is still read.
TEST_P(CardExchangeTest, SplitsTheExchangeText) {
    const ExchangeCase& c = GetParam();
    EXPECT_EQ(CardConfig::ExchangeCount(c.text), c.count);
    EXPECT_EQ(CardConfig::ExchangeRewardStr(c.text), c.reward);
    EXPECT_EQ(CardConfig::ExchangeCardPackId(c.text), c.pack);
}

// In "30#1002_1" the count is what stands before the hash, the reward is all that follows it, and
// the pack is the number before the underscore. A count that cannot be read, or a text without a
// hash, gives 99999, a price out of practical reach. A pack that is unknown, such as 1005, or that
// lacks the underscore gives 1003, though the reward text itself is kept unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, CardExchangeTest,
                         ::testing::Values(ExchangeCase{"Pack", "30#1002_1", 30, "1002_1", 1002},
                                           ExchangeCase{"UnknownPack", "30#1005_1", 30, "1005_1", 1003},
                                           ExchangeCase{"BadCount", "abc#1001_1", 99999, "1001_1", 1001},
                                           ExchangeCase{"Empty", "", 99999, "", 1003},
                                           ExchangeCase{"NoHash", "30", 99999, "", 1003},
                                           ExchangeCase{"NothingAfterHash", "30#", 30, "", 1003},
                                           ExchangeCase{"NoUnderscore", "30#1002", 30, "1002", 1003}),
                         [](const ::testing::TestParamInfo<ExchangeCase>& info) { return info.param.name; });

TEST_F(ZurHostComponentsTest, ConfigsReadTheGameValuesWithTheirDefaults) {
    CardConfig card;
    // With no values configured the features are off, and the start level and exchange count take
    // the defaults checked below.
    EXPECT_FALSE(card.CardCollectionSwitch());
    EXPECT_EQ(card.CardCollectionStartLevel(), 100);
    EXPECT_EQ(card.BlueStarExchangeCount(), 99999);
    EXPECT_EQ(card.AllCardPackIds(), (std::vector<std::int32_t>{1001, 1002, 1003}));
    // An unknown card id gives null, so callers have to check before they read the record.
    EXPECT_EQ(card.CardRawMeta(424242), nullptr);
    Corvane::Launch::Modules::Zur::ZurRemainInterfaceConfig remain;
    EXPECT_FALSE(remain.FirstStepSwitch());
    EXPECT_FALSE(remain.SecondStepSwitch());
    EXPECT_EQ(remain.ProgressLimit(), 0);
}

}  // namespace

namespace {

using Corvane::Launch::Modules::Zur::TileReward;

TEST_F(ZurHostComponentsTest, RewardTextsBecomeTheModulesViewRecords) {
    TileReward reward;
    const std::string atlas =
        "Packages/art.addressable.image/Assets/SpriteAtlas/"
        "Asset_AddressableResources_SpriteAtlas_Common.spriteatlas#";

    // A single reward is shown as a prop: an icon path made of the atlas and a sprite name, and a
    // count. The box path stays empty.
    auto coins = reward.GetRewardData("100_50");
    EXPECT_EQ(coins.ShowType, "red");
    EXPECT_EQ(coins.PropPath, atlas + "gold_coin_prop");
    EXPECT_EQ(coins.PropContent, "x50");
    EXPECT_EQ(coins.BoxPath, "");
    auto undo = reward.GetRewardData("502_2");
    EXPECT_EQ(undo.ShowType, "green");
    EXPECT_EQ(undo.PropPath, atlas + "undo_prop");
    // This id is a timed reward, so its 90 is read as minutes and shown as hours and minutes
    // instead of "x90".
    EXPECT_EQ(reward.GetRewardData("300_90").PropContent, "<sprite=0> 1h30m");
    // With more than one reward the roles swap: a box picture stands for all of them and the prop
    // path is empty.
    auto two = reward.GetRewardData("100_50;502_2");
    EXPECT_EQ(two.BoxPath, atlas + "treasure_box_reward_box_small");
    EXPECT_EQ(two.PropPath, "");

    auto art = reward.GetArtRewardData("100_50;502_2");
    // For several rewards the type is 999 and there is no info record, so Info must be tested
    // before use; a single reward carries its own id as the type.
    EXPECT_EQ(art.Type, 999);
    EXPECT_FALSE(art.Info);
    art = reward.GetArtRewardData("502_2");
    EXPECT_EQ(art.Type, 502);
    ASSERT_TRUE(art.Info);
    EXPECT_EQ(art.Info->Count, 2);

    std::int32_t id = -1, count = -1;
    EXPECT_TRUE(reward.IsSingleReward("502_2", id, count));
    EXPECT_EQ(id, 502);
    EXPECT_EQ(count, 2);
    // On failure both outputs are set to 0. They still hold 502 and 2 from the call above, so
    // stale values would show.
    EXPECT_FALSE(reward.IsSingleReward("100_50;502_2", id, count));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(count, 0);
}

// Parts that are zero are left out: 60 minutes gives "1h" without minutes, and 30 gives "30m"
// without hours.
TEST(TileRewardContent, TimesInHoursAndMinutes) {
    EXPECT_EQ(TileReward::PropContent(false, 5), "x5");
    EXPECT_EQ(TileReward::PropContent(true, 90), "<sprite=0> 1h30m");
    EXPECT_EQ(TileReward::PropContent(true, 60), "<sprite=0> 1h");
    EXPECT_EQ(TileReward::PropContent(true, 30), "<sprite=0> 30m");
}

}  // namespace

namespace {

using Corvane::Home::Popup::Assets::AssetsCardBookPopup;
using Corvane::Home::Popup::Assets::AssetsPopupType;

class CardBookPath final : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    // Answers for the card book popup only; for other types nullopt says that this provider has no
    // path.
    std::optional<std::string> GetPrefabPath(const Corvane::Home::Popup::PopupType& type) override {
        if (type == typeid(AssetsCardBookPopup)) return std::string("card_book.view");
        return std::nullopt;
    }
    bool IsAddressable(const Corvane::Home::Popup::PopupType&) override { return true; }
};

TEST_F(ZurHostComponentsTest, TheCardBookRewardOpensItsPopupOrClosesAtOnceWhenItCannot) {
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    TileReward reward;
    int taps = 0, closes = 0;

    // No template for the popup yet: the module is told the popup closed.
    popups.Init({});
    // Without a path the popup cannot open, so the close callback runs within this call, before
    // any frame.
    reward.ShowCardBookRewardPopup(
        "100_50", "book_1", [&] { ++taps; }, [&] { ++closes; });
    EXPECT_EQ(closes, 1);

    popups.Init({std::make_shared<CardBookPath>()});
    // Takes the place of a packaged view: it creates an object under the given parent with just
    // the popup component on it.
    popups.SetTemplateLoader(
        [](const std::string& path, bool, engine::GameObject* parent) -> engine::GameObject* {
            if (path != "card_book.view") return nullptr;
            auto* object = engine::GameObject::Create("card_book", parent);
            object->AddComponent<AssetsCardBookPopup>();
            return object;
        });
    reward.ShowCardBookRewardPopup(
        "100_50", "book_1", [&] { ++taps; }, [&] { ++closes; });
    // Gives the opening time to finish before the stack is inspected.
    engine.RunFrames(2);
    ASSERT_EQ(popups.Stack().size(), 1u);
    auto* popup = dynamic_cast<AssetsCardBookPopup*>(popups.Stack().back());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Param(), nullptr);
    EXPECT_EQ(popup->Param()->PopupType, AssetsPopupType::CardAssets);
    EXPECT_EQ(popup->Param()->CardBookIconPath, "book_1");
    EXPECT_EQ(popup->Param()->TitleId, 130010);
    EXPECT_EQ(popup->Param()->TipId, 800008);
    ASSERT_EQ(popup->Param()->Reward.Content.size(), 1u);
    // Calls the callbacks stored in the popup's parameter directly, which shows that they are the
    // module's own.
    popup->Param()->OnClick();
    popup->Param()->OnClose();
    EXPECT_EQ(taps, 1);
    // One close from the failed opening at the start and one from this popup.
    EXPECT_EQ(closes, 2);
}

}  // namespace
