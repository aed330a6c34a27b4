/*
 * Checks what the in-game service does when a level ends and how it leads the player through the
 * quit, failed, try-again and pass popups. The popups, ads, banner, settlement and booking are all
 * replaced by recorders that append to the same log_, so one comparison shows both what happened
 * and in which order. The scripted popups answer inside the call that opens them, so most flows
 * are over when the service call returns. The pass popup is the exception: it waits for engine
 * frames.
 */
#include "level/session/in_game_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"
#include "engine/engine.h"
#include "home/popup_stack/home_services.h"
#include "level/session/level_end_popups.h"
#include "level/session/level_session_links.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"

namespace {

using namespace Corvane::Home::Level;
using Model = Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel;

// The end popups, answered as scripted; each opening is logged.
class ScriptedPopups final : public ILevelEndPopups {
public:
    explicit ScriptedPopups(std::vector<std::string>* log) : log_(log) {}
    void ShowLevelPass(std::shared_ptr<PopupLevelPassParam> param, Close onClose) override {
        log_->push_back("pass " + std::to_string(param->LevelCoin));
        // The answer has to be in the param before onClose runs, because the service reads it from
        // there once the popup closes. The quit and failed popups work the same way.
        param->IsClickedContinue = answer;
        onClose();
    }
    void CloseBuyPropPopup() override { log_->push_back("close buy"); }
    void ShowQuitLevel(std::shared_ptr<QuitLevelPopupParam> param, Close onClose) override {
        log_->push_back("quit");
        param->CloseWithQuitButtonPressed = answer;
        onClose();
    }
    void ShowLevelFailed(std::shared_ptr<PopupLevelFailedParam> param, Close onClose) override {
        log_->push_back("failed " + param->Source);
        param->IsClickedTryAgain = answer;
        onClose();
    }
    // This popup and the protagonist ones pass their answer as the callback's argument and not
    // through a param.
    void PushPreGameAfterFail(Again onClose) override {
        log_->push_back("pregame");
        onClose(answer);
    }
    bool CheckOpenFailByProtagonist() override { return protagonist; }
    bool IsProtagonistFailedPopupOpen() override { return protagonistOpen; }
    // Gives a popup that is already open a new close callback; here that callback is answered at
    // once.
    void SetProtagonistFailedPopupClose(Again onClose) override {
        log_->push_back("rewire protagonist");
        onClose(answer);
    }
    void OpenProtagonistFailedPopup(const std::string& source, bool needBanner, Again onClose) override {
        log_->push_back("protagonist " + source + (needBanner ? " banner" : ""));
        onClose(answer);
    }

    // One answer serves all the popups, so a flow that passes through two of them gets the same
    // reply from both.
    bool answer = false;
    bool protagonist = false;
    bool protagonistOpen = false;

private:
    std::vector<std::string>* log_;
};

class InGameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to stay first: the log recorder and the tables below are installed into the fresh
        // singletons.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        tables_ = Corvane::Config::CsvTableSource::Install();
        popups_ = std::make_shared<ScriptedPopups>(&log_);
        ILevelEndPopups::SetInstance(popups_);
        auto& links = LevelSessionLinks::Current();
        // Links not set below stay empty. In particular there is no current game and the pre-game
        // popup is off unless a test sets its switch.
        links = LevelSessionLinks{};
        links.ShowInterstitial = [this](const std::string& chance) { log_.push_back("ad " + chance); };
        links.HideBanner = [this] { log_.push_back("hide banner"); };
        links.GameCalculate = [this] { log_.push_back("calculate"); };
        InGameService::Booking booking;
        booking.finish = [this](std::int32_t collect, std::int32_t coin, std::int32_t star,
                                const Model& model) {
            log_.push_back("finish " + std::to_string(collect) + " " + std::to_string(coin) + " " +
                           std::to_string(star) + " cup " + std::to_string(model.CupPower));
        };
        booking.fail = [this] { log_.push_back("fail"); };
        service_ = std::make_shared<InGameService>(booking);
        IInGameService::SetInstance(service_);
    }
    void TearDown() override {
        // The level-end actions are registered through static functions, so they would outlast
        // this service and run in the next test. An action a test has already taken off is taken
        // off again here, so removing one that is no longer registered must do no harm.
        for (const auto& action : registered_) IInGameService::OffLevelEnd(action);
        IInGameService::SetInstance(nullptr);
        ILevelEndPopups::SetInstance(nullptr);
        LevelSessionLinks::Current() = LevelSessionLinks{};
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // Tests register through this helper and not directly, so that TearDown knows what to remove.
    void OnLevelEnd(IInGameService::LevelEndAction action) {
        registered_.push_back(action);
        IInGameService::OnLevelEnd(action);
    }
    IInGameService::Callback Logs(const std::string& what) {
        return [this, what] { log_.push_back(what); };
    }
    // Replaces the whole table, so one key is set at a time and a second call drops the first. The
    // two rows of dashes fill the places between the column names and the data.
    void SetServerValue(const std::string& key, const std::string& value) {
        tables_->SetTableText("config_server_game", "Key,Value\n-,-\n-,-\n" + key + "," + value + "\n");
    }
    int Fatals(const std::string& msg) const {
        int n = 0;
        // The condition adds 1 for a fatal line that contains the text and 0 for others.
        for (const auto& line : logged_) n += line.fatal && line.msg.find(msg) != std::string::npos;
        return n;
    }

    std::vector<std::string> log_;
    std::vector<corvane::testing::LoggedLine> logged_;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    std::shared_ptr<ScriptedPopups> popups_;
    std::shared_ptr<InGameService> service_;
    std::vector<IInGameService::LevelEndAction> registered_;
};

// The booked list is what must follow the callbacks' own entries in the log.
struct EndCase {
    const char* name;
    PartStatus status;
    std::vector<std::string> booked;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelEndTest : public InGameServiceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEndTest, RunsEveryCallbackEvenAfterOneThrowsThenBooksTheLevel) {
    // The same action is registered first and last, with others between, to show that duplicates
    // are kept and that actions run in the order of registration.
    const IInGameService::LevelEndAction recorder = Logs("recorder");
    OnLevelEnd(recorder);
    // Throws before it logs anything, so its one trace is the fatal line. The action after it and
    // the booking must still run.
    OnLevelEnd([] { throw std::runtime_error("analytics down"); });
    OnLevelEnd(Logs("plugins"));
    OnLevelEnd(recorder);
    service_->LevelEnd(GetParam().status, 7);
    std::vector<std::string> expected{"recorder", "plugins", "recorder"};
    expected.insert(expected.end(), GetParam().booked.begin(), GetParam().booked.end());
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(Fatals("a level-end callback failed"), 1);
}

// A level still playing books nothing, and a disaster counts as a failure. For a success, 7 is
// LevelEnd's second argument; coins and stars are 0 because no game is linked, yet the cup power
// is still 1.
INSTANTIATE_TEST_SUITE_P(Cases, LevelEndTest,
                         ::testing::Values(EndCase{"Playing", PartStatus::Playing, {}},
                                           EndCase{"Failed", PartStatus::Failed, {"fail"}},
                                           EndCase{"Disaster", PartStatus::Disaster, {"fail"}},
                                           EndCase{"Success", PartStatus::Success, {"finish 7 0 0 cup 1"}}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(InGameServiceTest, OneOffLevelEndRemovesOneRegistration) {
    const IInGameService::LevelEndAction action = Logs("a");
    OnLevelEnd(action);
    OnLevelEnd(action);
    // Two registrations less one leave a single "a" in the log.
    IInGameService::OffLevelEnd(action);
    service_->LevelEnd(PartStatus::Playing, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
}

struct CupCase {
    const char* name;
    const char* strategy;
    std::int32_t star;
    std::int32_t power;
};

void PrintTo(const CupCase& c, std::ostream* os) {
    *os << c.name;
}

class CupPowerTest : public InGameServiceTest, public ::testing::WithParamInterface<CupCase> {};

TEST_P(CupPowerTest, StarsCountOnlyUnderTheStarStrategy) {
    SetServerValue(InGameService::CupPowerStrategyKey, GetParam().strategy);
    EXPECT_EQ(InGameService::CupPower(GetParam().star), GetParam().power);
}

// Under "star_hard" the power is the star count itself, so 3 gives 3 and 0 gives 0. The other
// strategies, the empty one included, give 1 whatever the stars.
INSTANTIATE_TEST_SUITE_P(Cases, CupPowerTest,
                         ::testing::Values(CupCase{"StarHard", "star_hard", 3, 3},
                                           CupCase{"StarHardWithoutStars", "star_hard", 0, 0},
                                           CupCase{"PassHard", "pass_hard", 3, 1},
                                           CupCase{"Other", "x", 3, 1}, CupCase{"Empty", "", 3, 1}),
                         [](const ::testing::TestParamInfo<CupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(InGameServiceTest, AConfirmedQuitFailsTheLevelAndLeavesThroughTheFailedPopup) {
    popups_->answer = false;
    service_->ShowQuitLevelPopup(Logs("continue"), Logs("exit"), Logs("confirmed"));
    // The settlement runs before the popup opens, so it happens even when the player decides to
    // stay. The continue callback is not called in that case.
    EXPECT_EQ(log_, (std::vector<std::string>{"calculate", "quit"}))
        << "closed without quitting: play goes on";

    log_.clear();
    OnLevelEnd(Logs("plugins"));
    popups_->answer = true;
    // The level is ended and booked as failed before the failed popup opens, and the confirmed
    // callback comes last, after the exit.
    service_->ShowQuitLevelPopup(Logs("continue"), Logs("exit"), Logs("confirmed"));
    // The failed popup's "try again" answer is scripted true too; with no life left the refill
    // offer (the home screen's stand-in closes it at once, no life gained) leaves the level.
    EXPECT_EQ(log_,
              (std::vector<std::string>{"calculate", "quit", "plugins", "fail", "hide banner", "failed quit",
                                        "ad interstitial_level_try_again", "exit", "confirmed"}));
}

// The shown list holds the entries up to the popup's answer; the ending common to all cases is
// added in the test.
struct FailedCase {
    const char* name;
    bool protagonist, preGame, alreadyOpen;
    std::vector<std::string> shown;
};

void PrintTo(const FailedCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedPopupTest : public InGameServiceTest, public ::testing::WithParamInterface<FailedCase> {};

TEST_P(FailedPopupTest, ChoosesAmongThePlainPreGameAndProtagonistPopups) {
    popups_->protagonist = GetParam().protagonist;
    popups_->protagonistOpen = GetParam().alreadyOpen;
    const bool preGame = GetParam().preGame;
    LevelSessionLinks::Current().PreGameSwitch = [preGame] { return preGame; };
    service_->ShowLevelFailedPopup(Logs("continue"), Logs("exit"), "no_more_space");
    auto expected = GetParam().shown;
    // The scripted answer is still false, so each popup ends in leaving: the banner is hidden, the
    // quit ad is shown and exit is called. In the plain case the banner is therefore hidden twice,
    // once before the popup and once after.
    expected.insert(expected.end(), {"hide banner", "ad interstitial_level_quit", "exit"});
    EXPECT_EQ(log_, expected);
}

// With the pre-game switch on, the banner is not hidden before the popup and the protagonist popup
// is told it needs none. The protagonist popup wins over the pre-game one when both apply, and if
// it is already open it gets a new callback instead of being opened again.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedPopupTest,
    ::testing::Values(
        FailedCase{"Plain", false, false, false, {"hide banner", "failed no_more_space"}},
        FailedCase{"PreGameKeepsTheBanner", false, true, false, {"pregame"}},
        FailedCase{"Protagonist", true, false, false, {"hide banner", "protagonist no_more_space banner"}},
        FailedCase{"ProtagonistWithPreGame", true, true, false, {"protagonist no_more_space"}},
        FailedCase{
            "ProtagonistAlreadyOpenIsRewired", true, false, true, {"hide banner", "rewire protagonist"}}),
    [](const ::testing::TestParamInfo<FailedCase>& info) { return std::string(info.param.name); });

TEST_F(InGameServiceTest, TryingAgainWithoutALifeOffersTheRefillAndLeavesWhenNoneIsGained) {
    struct Refill final : Corvane::Home::IHomeServices {
        std::vector<std::string>* log;
        explicit Refill(std::vector<std::string>* l) : log(l) {}
        void GotoNextLevel() override {}
        void PlayHomeCoinAnim(std::int32_t, std::function<void()> done) override { done(); }
        void ShowTips(const std::string&, float) override {}
        // Closes at once without adding a life, which forces the way out. The entry "refill 1 1"
        // shows the title type and the place the offer was opened from.
        void ShowRefillLivesPopup(Corvane::Home::PopupTitleType type, std::int32_t from,
                                  std::function<void()> closed) override {
            log->push_back("refill " + std::to_string(static_cast<int>(type)) + " " + std::to_string(from));
            closed();
        }
        void PushBuyPropPopup(std::int32_t, std::function<void(bool)> onClose) override { onClose(false); }
        void PushPurchaseSuccessPopup(const std::string&, std::function<void()> onClose) override {
            onClose();
        }
        void PushAssetsPopup(const Corvane::Home::AssetPopupData&, std::function<void()> finish,
                             std::function<void()> loaded) override {
            loaded();
            finish();
        }
    };
    Corvane::Home::IHomeServices::SetInstance(std::make_shared<Refill>(&log_));
    service_->TryAgainOrExit(true, Logs("continue"), Logs("exit"));
    // The double writes to this fixture's log_, so it must not stay installed after the test.
    Corvane::Home::IHomeServices::SetInstance(nullptr);
    // The ad is chosen by the player's wish to try again, not by the outcome, so it is the
    // try-again one even though the level is left.
    EXPECT_EQ(log_, (std::vector<std::string>{"ad interstitial_level_try_again", "refill 1 1", "exit"}));
    EXPECT_FALSE(ILevelEndPopups::LevelFailedPopupIsClickedTryAgain());
}

TEST_F(InGameServiceTest, TryingAgainWithoutALifeBeforeTheHomeScreenExistsStillLeaves) {
    // The home services' stand-in closes the refill offer at once, without a life.
    Corvane::Home::IHomeServices::SetInstance(nullptr);
    service_->TryAgainOrExit(true, Logs("continue"), Logs("exit"));
    EXPECT_EQ(log_, (std::vector<std::string>{"ad interstitial_level_try_again", "exit"}));
}

TEST_F(InGameServiceTest, ThePassPopupOpensAFifthOfASecondLaterAndAnswersThroughItsParam) {
    engine::Engine engine;
    popups_->answer = true;
    // Both calls are made before a frame runs. Each closes the buy popup right away and keeps its
    // own pending opening, so the second does not replace the first; the one with 0 coins opens
    // too.
    service_->ShowFinishPop(7, {}, Logs("continue"), Logs("exit"));
    service_->ShowFinishPop(0, {}, Logs("continue"), Logs("exit"));
    EXPECT_EQ(log_, (std::vector<std::string>{"close buy", "close buy"}));
    // Six frames have to stay short of the delay, and the eighteen reached below have to be past
    // it. A different frame length would need different counts.
    engine.RunFrames(6);
    EXPECT_EQ(log_.size(), 2u) << "not before 0.2 s";
    engine.RunFrames(12);
    EXPECT_EQ(log_, (std::vector<std::string>{"close buy", "close buy", "hide banner", "pass 7", "continue",
                                              "hide banner", "pass 0", "continue"}));
}

TEST_F(InGameServiceTest, AFeatureModuleQuitEndsTheLevelThenShowsItsTryAgainPanel) {
    popups_->answer = true;
    service_->ShowQuitLevelPopupWithTryAgainPanel(Logs("panel"));
    // The panel callback takes the place of the failed popup: the level is still settled and
    // booked as failed, but no banner is hidden, no ad shown and no exit called.
    EXPECT_EQ(log_, (std::vector<std::string>{"calculate", "quit", "fail", "panel"}));
}

}  // namespace
