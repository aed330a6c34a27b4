// The card collection in the whole game, started by the game's own start-up on an empty data
// folder: a reward popup holding a card pack is claimed on the home screen with a tap, the pack's
// cards are in the player's card record and "card_pack_open" is sent; after a relaunch of the
// modules the new card module opens packs; a new process on the same folder finds the record as
// it was. A card pack bought at the sandbox store through the shop's card-pack cell opens once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_pack_service.h"
#include "cards/i_card_logic_script.h"
#include "cards/logic/card_data_query_system.h"
#include "cards/logic/card_user_event_system.h"
#include "core/logic/convert.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "home/home_services.h"
#include "home/popup/popup_manager.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/strategy/zur_shop_interface.h"
#include "remote_config/brindex/brindex_table_source.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/shop_view/art/art_iap_cell_views.h"
#include "shop/shop_view/iap_art_cells.h"
#include "state/config/csv_table_source.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"
#include "testing/child_process.h"
#include "testing/files.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRoad;

// Set for the second process: the data folder the first one left, and its owned card count.
constexpr const char* kCardData = "CORVANE_E2E_CARD_DATA";
constexpr const char* kCardCount = "CORVANE_E2E_CARD_COUNT";

class PackOpens final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit PackOpens(std::shared_ptr<std::vector<Logic::Dictionary>> seen) : seen_(std::move(seen)) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        if ((platform & Infrastructure::ServerLogs::ES) && eventName == "card_pack_open")
            seen_->push_back(param);
    }
    void DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) override {
        DoLog(platform, eventName, param);
    }

private:
    std::shared_ptr<std::vector<Logic::Dictionary>> seen_;
};

ZurCard::IDataSystemEntry* Cards() {
    auto* script = Zur::ZurHelper::GetZurLogic<Corvane::Cards::ICardLogicScript>();
    return script ? script->DataSystemEntry() : nullptr;
}

// Copies of every card of the first book.
std::int32_t OwnedInTheFirstBook() {
    std::int32_t owned = 0;
    for (const auto* card : Cards()->QuerySystem()->GetCardBook(1).Cards()) owned += card->Count();
    return owned;
}

engine::GameObject* ShownButton() {
    auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    if (!parent) return nullptr;
    for (auto* button : parent->GetComponentsInChildren<engine::ui::Button>(false))
        if (button->GetGameObject()->ActiveInHierarchy()) return button->GetGameObject();
    return nullptr;
}

class HeadlessCardRoad : public ::testing::Test {
protected:
    engine::Engine engine_;
    GameRoad road_{engine_};
};

TEST_F(HeadlessCardRoad, AClaimedRewardPackGivesCardsThatAStartLaterStillHolds) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "cards" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(Cards()) << "the card module opened from its packaged asset";
    auto opens = std::make_shared<std::vector<Logic::Dictionary>>();
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<PackOpens>(opens));

    // A gift granted, then shown: the popup opens its pack at the claim.
    Corvane::ServerData::Durnel::DoAction("gain_reward_and_report",
                                          Logic::List{Logic::Object("1001_1"), Logic::Object("gift")});
    Corvane::Home::AssetPopupData gift;
    gift.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward("1001_1");
    bool finished = false;
    Corvane::Home::IHomeServices::Instance().PushAssetsPopup(
        gift, [&finished] { finished = true; }, nullptr);
    for (int taps = 0; taps < 6 && !finished; ++taps) {
        ASSERT_TRUE(road_.RunUntil([] { return ShownButton() != nullptr; }, 5) || finished)
            << "no popup to tap";
        if (finished) break;
        road_.RunFor(1);
        if (auto* button = ShownButton()) {
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(button));
        }
        road_.RunFor(1);
    }
    ASSERT_TRUE(road_.RunUntil([&finished] { return finished; }, 10)) << "the popup never finished";

    ASSERT_EQ(opens->size(), 1u) << "one pack, opened once";
    EXPECT_EQ(RuvelConvert::Convert::IntValue(opens->front().Get("card_pack_id")), 1001);
    EXPECT_EQ(Cards()->QuerySystem()->GetBlueStarCount(), 0) << "first copies pay no blue stars";
    EXPECT_EQ(OwnedInTheFirstBook(), 2) << "the low pack's two cards, from the book open at level 1";
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::low_card_pack), 0) << "the pack was spent";
    const std::int32_t owned = OwnedInTheFirstBook();

    // A relaunch of the modules, as after an account sync: the new module takes the pack service
    // and the old one, going, leaves it so.
    auto* before = Zur::ZurHelper::GetZurLogic<Corvane::Cards::ICardLogicScript>();
    bool relaunched = false;
    RuvelCoroutine::StartCoroutine([](bool* done) -> engine::Routine {
        engine::Routine relaunch = Zur::ZurLaunchModule::ReLaunchZur();
        co_yield std::move(relaunch);
        *done = true;
    }(&relaunched));
    ASSERT_TRUE(road_.RunUntil([&relaunched] { return relaunched; }, 10));
    road_.RunFrames(2);
    auto* after = Zur::ZurHelper::GetZurLogic<Corvane::Cards::ICardLogicScript>();
    ASSERT_TRUE(after && after->DataSystemEntry());
    EXPECT_NE(after, before);
    Corvane::ServerData::Durnel::DoAction("gain_reward_and_report",
                                          Logic::List{Logic::Object("1001_1"), Logic::Object("gift")});
    EXPECT_EQ(Corvane::Cards::ICardPackService::Instance().OpenCardPack(1001, "gift").OpenIndex, 2)
        << "the new module opens the second pack";
    EXPECT_EQ(opens->size(), 2u);
    road_.RunFor(0.5);
    road_.Quit();

    ::setenv(kCardData, data.c_str(), 1);
    ::setenv(kCardCount, std::to_string(owned).c_str(), 1);
    std::string out;
    bool passed = false;
    {
        corvane::testing::ChildProcess child(
            "/proc/self/exe", {"--gtest_filter=HeadlessCardRoad.TheNextStartKeepsTheCardRecord"});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kCardData);
    ::unsetenv(kCardCount);
    EXPECT_TRUE(passed) << out;
}

namespace Brindex = Infrastructure::Brindex::ArchCode::Brindex;

// The remote configuration's tables, some of them replaced.
class Overridden final : public Corvane::Config::IConfigTableSource {
public:
    void Replace(const std::string& table, const std::string& csv) {
        csv_->SetTableText(table, csv);
        replaced_.push_back(table);
    }
    std::uint64_t Generation() const override { return base_.Generation() + 1; }
    bool CheckCsvNameValid(std::string_view table) override { return base_.CheckCsvNameValid(table); }
    std::shared_ptr<const Corvane::Config::IPrimaryKey> GetRawMeta(
        std::string_view table, const Corvane::Config::PrimaryKey& key) override {
        return Replaced(table) ? csv_->GetRawMeta(table, key) : base_.GetRawMeta(table, key);
    }
    std::shared_ptr<const Corvane::Config::RawMetaRows> GetRawMetas(std::string_view table) override {
        return Replaced(table) ? csv_->GetRawMetas(table) : base_.GetRawMetas(table);
    }
    Corvane::Config::GameValue GroupConfigResult(const Corvane::Config::RawMetaType& rowType,
                                                 std::string_view key,
                                                 const Corvane::Config::GroupPredicate& predicate,
                                                 const Corvane::Config::GameValue& defaultValue) override {
        return base_.GroupConfigResult(rowType, key, predicate, defaultValue);
    }

private:
    bool Replaced(std::string_view table) const {
        return std::find(replaced_.begin(), replaced_.end(), table) != replaced_.end();
    }
    Brindex::BrindexTableSource base_;
    std::shared_ptr<Corvane::Config::CsvTableSource> csv_ =
        std::make_shared<Corvane::Config::CsvTableSource>(Corvane::Config::CsvTableSource::FacadeTables());
    std::vector<std::string> replaced_;
};

// The shipped table with `from` replaced by `to` on every line that has it.
std::string Switched(const std::string& table, const std::string& from, const std::string& to) {
    std::string text =
        corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "config_tables" / (table + ".csv"));
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(HeadlessCardRoad, ACardPackBoughtThroughTheShopsCardPackCellOpensOnce) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "cards" / "shop";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(Cards());
    // The low card pack's group switched on, in the server shop table and the player's group.
    ASSERT_TRUE(dynamic_cast<Brindex::BrindexTableSource*>(Corvane::Config::ConfigTableSource::Get()));
    auto tables = std::make_shared<Overridden>();
    tables->Replace("config_server_shop", Switched("config_server_shop", "cardpack_01,F,", "cardpack_01,T,"));
    for (const char* group :
         {"config_client_shop_u0_0", "config_client_shop_u1_0", "config_client_shop_u2_0"})
        tables->Replace(group, Switched(group, "302017,Disabled", "302017,Normal"));
    Corvane::Config::ConfigTableSource::Set(tables);
    auto opens = std::make_shared<std::vector<Logic::Dictionary>>();
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<PackOpens>(opens));

    // The card collection's way into the shop: the list scrolled to the card packs.
    auto* service =
        Corvane::Assets::Bootstrap::GetComponentInChildren<ZurShopInterface::Gen::IShopViewService>(true);
    ASSERT_TRUE(service);
    service->ShowShopViewAndScrollToCardPack(true, "card", "shop_button", true);
    // On the shop tab or the shop popup, whichever the home screen has.
    Corvane::IAP::Shop::Cell::IAPCell24* cell = nullptr;
    auto shownCell = [this, &cell] {
        cell = nullptr;
        const auto& scenes = engine_.Scenes();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            for (std::size_t r = 0; r < scenes.GetSceneAt(i)->RootCount(); ++r)
                for (auto* c : scenes.GetSceneAt(i)
                                   ->Root(r)
                                   ->GetComponentsInChildren<Corvane::IAP::Shop::Cell::IAPCell24>())
                    if (e2e::Shows(c->GetGameObject())) cell = c;
        auto* popups = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        for (auto* c : popups->GetComponentsInChildren<Corvane::IAP::Shop::Cell::IAPCell24>())
            if (e2e::Shows(c->GetGameObject())) cell = c;
        return cell != nullptr;
    };
    ASSERT_TRUE(road_.RunUntil(shownCell, 5)) << "the card-pack cell is on screen";
    road_.RunFor(1);
    auto* view = cell->GetGameObject()->GetComponent<ArtIAPCell::Art::ArtIAPCardHolderCellPrefab>();
    ASSERT_TRUE(view && view->clickBuyCardHolderButton);
    EXPECT_EQ(view->CardData().CardPackId, 1001);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(view->clickBuyCardHolderButton->GetGameObject()));
    road_.RunFor(2);

    ASSERT_EQ(opens->size(), 1u) << "the bought pack, opened once";
    EXPECT_EQ(RuvelConvert::Convert::IntValue(opens->front().Get("card_pack_id")), 1001);
    EXPECT_EQ(OwnedInTheFirstBook(), 2) << "the low pack's two cards";
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::low_card_pack), 0) << "the pack was spent";
    EXPECT_FALSE(cell->IsClicking()) << "the cell takes taps again";
    Brindex::InstallBrindexTableSource();
    road_.Quit();
}

TEST_F(HeadlessCardRoad, TheNextStartKeepsTheCardRecord) {
    const char* data = std::getenv(kCardData);
    if (!data || !*data) GTEST_SKIP() << "the second process of the road above";
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(Cards());
    EXPECT_EQ(std::to_string(OwnedInTheFirstBook() - 2), std::getenv(kCardCount)) << "both packs' cards";
    road_.Quit();
}

}  // namespace
