// The card collection in the whole game, started by the game's own start-up on an empty data
// folder: a reward popup holding a card pack is claimed on the home screen with a tap, its pack's
// opening is tapped through, the pack's cards are in the player's card record and "card_pack_open" is sent;
// after a relaunch of the modules the new card module opens packs; a new process on the same folder finds the
// record as it was.
#include <gtest/gtest.h>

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
#include "cards/views/art_card_views.h"
#include "core/logic/convert.h"
#include "core/logic/pb/boot.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/launch/zur_launch_module.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"
#include "testing/child_process.h"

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

// The pack opening's tap area while it shows: a tap skips the reveal, the next collects.
engine::GameObject* PackScreen() {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot || !boot->HostObject()) return nullptr;
    for (auto* pack :
         boot->HostObject()->GetComponentsInChildren<ArtCardCollection::Art::ArtCardPackViewPrefab>(false))
        if (pack->screen && pack->GetGameObject()->ActiveInHierarchy() &&
            !pack->GetGameObject()->DestroyPending())
            return pack->screen->GetGameObject();
    return nullptr;
}

engine::GameObject* ShownButton() {
    if (auto* pack = PackScreen()) return pack;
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
    for (int taps = 0; taps < 10 && !finished; ++taps) {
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
