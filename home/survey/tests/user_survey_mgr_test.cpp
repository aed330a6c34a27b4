/*
 * Follows surveys from stored content to the paid reward: choosing the language, putting the basic
 * questions in front, offering a survey, answering it and claiming the bonus. The fixture writes
 * the content files into the survey folder before Init, so no server is needed. Popups are
 * replaced by recorders, and a test plays the user by opening a session on the recorded parameters
 * and running the recorded callbacks. Status, answers and the survey bound to the basic questions
 * live in shared state, so the order of calls within a test decides its result.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/random.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/home_services.h"
#include "home/survey/tests/survey_test_support.h"
#include "home/survey/user_survey_flow.h"
#include "home/survey/user_survey_popups.h"
#include "level/bonus/bonus_manager.h"
#include "state/rules/reward_helper.h"
#include "testing/files.h"

namespace surveytest {
namespace {

namespace fs = std::filesystem;
using Corvane::Home::BonusSystem::BonusManager;

// One survey of each sort: the basic one without a reward, an automatic one after a level, and a
// fixed one. The fixed survey starts the day before the test clock and is still open at noon on 10
// March.
const char* const kRows =
    "10000,T,,10000,Basic,0,,0,0\n"
    "1,T,100_50,auto,LevelFinish,0,,0,0\n"
    "2,T,100_80,fixed,FixedEntrance,0,20260309,48,1\n";

// The German model has only the gender question and the default has both. A test can thus tell
// which model was read, and the age answers exist in the default language alone.
std::string BasicJson() {
    return R"({"survey_set":[{"language":"default","content":{"question_list":[
        {"question_title":"Gender","question_id":10001,"question_type":"single",
         "answer_list":[{"m":"male"},{"f":"female"}]},
        {"question_title":"Age","question_id":10002,"question_type":"single",
         "answer_list":[{"a":"18-24"},{"b":"25-34"}]}]}},
      {"language":"de","content":{"question_list":[
        {"question_title":"Geschlecht","question_id":10001,"question_type":"single",
         "answer_list":[{"m":"männlich"},{"f":"weiblich"}]}]}}]})";
}

// Records what the reward popup was asked to show.
class FakeHomeServices final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override { finishCb(); }
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    // The finish callback is stored and not run, so a test decides when the popup closes and can
    // look at the state before that.
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()>) override {
        shown.push_back(data);
        finishes.push_back(std::move(finishCb));
    }
    std::vector<Corvane::Home::AssetPopupData> shown;
    std::vector<std::function<void()>> finishes;
};

// Writes each payment as source=reward, for example user_survey=100_80. The list belongs to the
// fixture; this class only points to it.
struct PaidBonuses final : Corvane::Home::BonusSystem::IBonusClaimer {
    explicit PaidBonuses(std::vector<std::string>* paid) : paid_(paid) {}
    void DoClaimBonus(const Corvane::Home::BonusSystem::IBonusInfo& bonus) override {
        for (const auto& [source, text] : bonus.BonusMap()) paid_->push_back(source + "=" + text);
    }
    std::vector<std::string>* paid_;
};

class SurveyMgrTest : public SurveyTest {
protected:
    SurveyMgrTest() {
        // The folder and files must be there before a test calls Init, which looks for stored
        // content and would otherwise start downloads.
        fs::create_directories(Folder());
        Store("10000.json", BasicJson());
        Store("auto.json", SurveyJson(SingleQuestion(1, "Auto A") + "," + SingleQuestion(2, "Auto B")));
        Store("fixed.json", SurveyJson(SingleQuestion(3, "<b>Fixed</b>") + "," + SingleQuestion(4)));
        SetSurveys(kRows);
        BonusManager::Instance().Init(std::make_unique<PaidBonuses>(&paid));
        Corvane::Home::IHomeServices::SetInstance(home);
        // Records the kind of popup and its parameters instead of opening one. Entries in opened
        // and params share an index.
        Mgr().SetPopupOpener([this](UserSurveyPopupParam param, bool question) {
            opened.push_back(question ? "question" : "invitation");
            params.push_back(std::move(param));
        });
    }
    // The home services, random source and locale are global to the process. Clearing them here
    // also covers a test that stopped early on a failed assertion.
    ~SurveyMgrTest() override {
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        engine::Random::SetSource(nullptr);
        unsetenv("LC_ALL");
    }
    void Store(const std::string& name, const std::string& text) {
        corvane::testing::WriteFile(Folder() / name, text);
    }
    static std::vector<std::string> Titles(const std::vector<UserSurveyQuestionMeta>& questions) {
        std::vector<std::string> titles;
        for (const auto& q : questions) titles.push_back(q.question_title);
        return titles;
    }
    static SurveyMeta Meta(int id, const std::string& file, SurveyChance chance) {
        return SurveyMeta{id, file, std::nullopt, static_cast<int>(chance), 0};
    }
    static SurveyMeta Auto() { return Meta(1, "auto", SurveyChance::LevelFinish); }
    static SurveyMeta Fixed() { return Meta(2, "fixed", SurveyChance::FixedEntrance); }
    // Answers every question from the current one with its first answer.
    static void AnswerAll(UserSurveyQuestionSession& session) {
        // The cap turns a session that never completes into a test failure instead of an endless
        // loop. The longest survey here has four questions, well below 20.
        for (int guard = 0; guard < 20; ++guard) {
            session.SelectAnswer(0);
            if (session.FinishCurQuestion() == UserSurveyQuestionSession::Step::Completed) return;
        }
        FAIL() << "never completed";
    }

    std::shared_ptr<FakeHomeServices> home = std::make_shared<FakeHomeServices>();
    std::vector<std::string> paid;
    std::vector<std::string> opened;
    std::vector<UserSurveyPopupParam> params;
};

// No frames are pumped: Init alone has to recognise the three files as complete.
TEST_F(SurveyMgrTest, StoredSurveysCountAsDownloadedAtStart) {
    Mgr().Init();
    for (int id : {10000, 1, 2}) EXPECT_EQ(Status(id), UserSurveyStatus::DownloadSuccess) << id;
}

// Fixed is asked for first and so gets the basic questions: two plus its own two. Auto then gets
// just its own two, and asking for Fixed again still gives all four, so the link is to the survey
// and not to the first call.
TEST_F(SurveyMgrTest, TheBasicQuestionsGoInFrontOfTheFirstSurveyDisplayedOnly) {
    Mgr().Init();
    const std::vector<std::string> withBasic{"Gender", "Age", "<b>Fixed</b>", "Q"};
    EXPECT_EQ(Titles(Mgr().GetDisplayQuestionMetas(Fixed())), withBasic);
    EXPECT_EQ(Titles(Mgr().GetDisplayQuestionMetas(Auto())), (std::vector<std::string>{"Auto A", "Auto B"}));
    EXPECT_EQ(Titles(Mgr().GetDisplayQuestionMetas(Fixed())), withBasic) << "every time that survey shows";
}

struct LanguageCase {
    const char* name;
    const char* locale;
    const char* firstTitle;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class SurveyLanguageTest : public SurveyMgrTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SurveyLanguageTest, QuestionsComeInTheDeviceLanguageElseDefault) {
    // Set before Init, so the locale is in place whenever the manager reads it. The final 1
    // overwrites a value already in the environment.
    setenv("LC_ALL", GetParam().locale, 1);
    Mgr().Init();
    auto questions = Mgr().GetSurveyQuestionMetas(10000, "10000", false);
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.front().question_title, GetParam().firstTitle);
    EXPECT_TRUE(questions.front().IsBasic);
}

// German has a model of its own. Korean and English have none in this content and fall back to the
// default one.
INSTANTIATE_TEST_SUITE_P(Languages, SurveyLanguageTest,
                         ::testing::Values(LanguageCase{"German", "de_DE.UTF-8", "Geschlecht"},
                                           LanguageCase{"Korean", "ko_KR.UTF-8", "Gender"},
                                           LanguageCase{"English", "en_US.UTF-8", "Gender"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurveyMgrTest, ContentWithoutAUsableModelIsAnError) {
    Mgr().Init();
    // Swapped after Init, when survey 1 already counts as downloaded, so the Unknown below comes
    // from the failed read. The new file has a French model and no default to fall back on.
    Store("auto.json", SurveyJson(SingleQuestion(1), "fr"));
    EXPECT_TRUE(Mgr().GetSurveyQuestionMetas(1, "auto", false).empty());
    EXPECT_EQ(Status(1), UserSurveyStatus::Unknown) << "read again at the next start";
}

TEST_F(SurveyMgrTest, RandomOrderIsFileOrderOrExactlyReversed) {
    Store("auto.json", SurveyJson(SingleQuestion(1, "Q", "random_order")));
    Mgr().Init();
    auto firstAnswers = [] {
        std::vector<std::string> ids;
        // The file is parsed anew for each draw, because the order is settled during parsing.
        const auto questions = Mgr().ParseSurveyJson(1, "auto", false);
        if (questions.empty()) return ids;
        for (const auto& a : questions.front().answer_list) ids.push_back(a.Id);
        return ids;
    };
    // 49 and 50 sit on either side of the switch: draws up to 49 reverse the answers, higher ones
    // keep file order. No other order may come out.
    for (int draw : {0, 49, 50, 98}) {
        engine::Random::SetSource([draw](std::int32_t, std::int32_t) { return draw; });
        const std::vector<std::string> expected = draw <= 49 ? std::vector<std::string>{"a3", "a2", "a1"}
                                                             : std::vector<std::string>{"a1", "a2", "a3"};
        EXPECT_EQ(firstAnswers(), expected) << draw;
    }
}

TEST_F(SurveyMgrTest, BasicAnswersStoreTheDefaultLanguageText) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    Mgr().Init();
    EXPECT_EQ(Mgr().GetUserGender(), "Unknown");
    EXPECT_EQ(Mgr().GetUserAge(), "Unknown");
    Mgr().GetSurveyQuestionMetas(10000, "10000", false);
    // Index 1 of the gender question reads "weiblich" on this device, yet "female" is stored, so
    // the saved value does not depend on the language shown.
    Mgr().SaveBasicUserProperty(10001, 1);
    // The age question has two answers, so index 7 matches nothing and the property stays Unknown.
    Mgr().SaveBasicUserProperty(10002, 7);
    EXPECT_EQ(Mgr().GetUserGender(), "female");
    EXPECT_EQ(Mgr().GetUserAge(), "Unknown") << "no answer at that index";
    EXPECT_EQ(QxFramework::QxPreferences::GetString("UserSurveyKeyuser_gender"), "female");
}

TEST_F(SurveyMgrTest, OldResultsMoveIntoTheRecord) {
    // A result under the old key for survey 10003, written before Init because the move happens
    // there. Init marks both 10003 and the basic survey finished, deletes the old key and binds
    // the basic questions to 10003.
    QxFramework::QxPreferences::SetInt("UserSurveyKeyStatus10003", 1);
    Mgr().Init();
    EXPECT_EQ(Status(10000), UserSurveyStatus::Finish);
    EXPECT_EQ(Status(10003), UserSurveyStatus::Finish);
    EXPECT_FALSE(QxFramework::QxPreferences::HasKey("UserSurveyKeyStatus10003"));
    EXPECT_EQ(QxFramework::QxPreferences::GetInt("SurveyIdBindByBasicSurvey"), 10003);
}

TEST_F(SurveyMgrTest, TheHomeFlowOffersAnAutomaticSurveyOnceAfterALevelPass) {
    tables->SetTableText("config_client_flow_chance",
                         "Id,Chance,Action,ActionGroup,Priority\nint,string,string,string,int\n-,-,-,-,-\n"
                         "3,home_page_show,ShowUserSurveyPopup,,50\n");
    Mgr().Init();
    RegisterUserSurveyFlowItem();
    auto& flows = Corvane::FlowChance::FlowChanceManager::Instance();
    flows.SetScriptSource([](const std::string&) { return Logic::Object(); });
    // The action is configured, but no level has been passed yet, so there is nothing to offer.
    EXPECT_TRUE(flows.GetFlowActionsByChance("home_page_show").empty());

    Mgr().System()->UpdateByLevelPass();
    auto steps = flows.GetFlowActionsByChance("home_page_show");
    ASSERT_EQ(steps.size(), 1u);
    bool done = false;
    steps.front()->AddCompleteAction(
        Infrastructure::Flow::FlowAction::CompleteAction([&done] { done = true; }));
    steps.front()->Start(*steps.front());
    EXPECT_EQ(opened, std::vector<std::string>{"invitation"});
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].SurveyId, 1);
    // Two basic questions plus the two of survey 1.
    EXPECT_EQ(params[0].QuestionMetas.size(), 4u) << "first displayed: the basic questions lead";
    EXPECT_FALSE(done) << "the step waits for the popups";
    // Stands for the user closing the popups; this callback is what completes the flow step.
    params[0].FinishCb();
    EXPECT_TRUE(done);
    EXPECT_TRUE(flows.GetFlowActionsByChance("home_page_show").empty()) << "not again before a level pass";
}

TEST_F(SurveyMgrTest, AFixedSurveyResumesAtItsFirstUnansweredQuestion) {
    Mgr().Init();
    // With no question answered the invitation comes first; with two answered the question popup
    // opens directly.
    Mgr().ShowUserSurveyPopup(Fixed(), 0, nullptr);
    Mgr().ShowUserSurveyPopup(Fixed(), 2, nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"invitation", "question"}));
    auto session = UserSurveyQuestionSession(std::make_shared<UserSurveyPopupParam>(params[1]));
    session.Open();
    // The index counts from zero and includes the basic questions: 0 and 1 are Gender and Age, so
    // 2 is the first question of the fixed survey itself.
    EXPECT_EQ(session.CurrentIndex(), 2);
}

TEST_F(SurveyMgrTest, AnsweringEveryQuestionFinishesTheSurveyAndKeepsItsRewardPending) {
    Mgr().Init();
    Mgr().System()->UpdateByBackToHome();
    // Taken from the entrance task instead of being built by Fixed(), so it is the survey of the
    // table row, whose reward 100_80 is checked further down.
    auto offered = Mgr().System()->GetFixedEntranceSurveyTask()->GetValidSurvey();
    ASSERT_TRUE(offered);
    bool finished = false;
    Mgr().ShowUserSurveyPopup(*offered, 0, [&finished] { finished = true; });
    ASSERT_EQ(params.size(), 1u);
    auto param = std::make_shared<UserSurveyPopupParam>(params[0]);
    UserSurveyQuestionSession session(param);
    session.Open();
    // Finishing without a choice logs an error and does not advance, so the next answer still
    // belongs to the gender question.
    EXPECT_EQ(session.FinishCurQuestion(), UserSurveyQuestionSession::Step::Ignored) << "no answer chosen";
    EXPECT_FALSE(Fatal("answer select error").empty());
    // Index 1 is "female" in the default model, which the stored gender is compared with later.
    // AnswerAll takes over from the second question.
    session.SelectAnswer(1);
    EXPECT_EQ(session.FinishCurQuestion(), UserSurveyQuestionSession::Step::NextQuestion);
    EXPECT_EQ(Mgr().System()->GetSurveyQuestionFinishCount(2), 1);
    AnswerAll(session);
    EXPECT_EQ(Status(2), UserSurveyStatus::Finish);
    EXPECT_EQ(Mgr().GetUserGender(), "female") << "the basic answer was kept";
    EXPECT_FALSE(Mgr().System()->GetFixedEntranceSurveyTask()->GetValidSurvey()) << "nothing else offered";

    // Three separate stages follow: sending makes the bonus pending and shows the popup, the click
    // pays it, and closing the popup runs the survey's finish callback. The pending entry exists
    // before the click, so the reward is already on record while the popup is open.
    UserSurveyQuestionSession::SendReward(*param);
    ASSERT_EQ(BonusManager::Instance().PendingBonuses().size(), 1u) << "pending before the claim";
    EXPECT_TRUE(paid.empty());
    ASSERT_EQ(home->shown.size(), 1u);
    EXPECT_EQ(Corvane::ServerData::Helper::RewardHelper::ConvertRewardToStr(home->shown[0].Reward), "100_80");
    EXPECT_EQ(home->shown[0].TitleId, UserSurveyText::TitleId);
    home->shown[0].OnClick();
    EXPECT_EQ(paid, std::vector<std::string>{"user_survey=100_80"});
    EXPECT_TRUE(BonusManager::Instance().PendingBonuses().empty());
    EXPECT_FALSE(finished);
    home->finishes[0]();
    EXPECT_TRUE(finished);
}

TEST_F(SurveyMgrTest, AnAutomaticSurveyIsFinishedOnceItsQuestionsOpen) {
    Mgr().Init();
    Mgr().ShowUserSurveyPopup(Auto(), 0, nullptr);
    ASSERT_EQ(params.size(), 1u);
    UserSurveyQuestionSession session(std::make_shared<UserSurveyPopupParam>(params[0]));
    // Opening alone sets the status here, while the fixed survey is finished by its last answer.
    session.Open();
    EXPECT_EQ(Status(1), UserSurveyStatus::Finish) << "closed unanswered, it never pops up again";
    Mgr().System()->UpdateByLevelPass();
    EXPECT_FALSE(Mgr().CanShowUserSurvey());
    EXPECT_TRUE(BonusManager::Instance().PendingBonuses().empty()) << "and pays nothing";
}

TEST_F(SurveyMgrTest, ASurveyWithoutQuestionsOpensNothing) {
    Store("auto.json", SurveyJson(""));
    // Binds the basic questions to another survey. Otherwise they would go in front of survey 1
    // and its question list would not be empty.
    QxFramework::QxPreferences::SetInt("SurveyIdBindByBasicSurvey", 5);
    Mgr().Init();
    bool finished = false;
    Mgr().ShowUserSurveyPopup(Auto(), 0, [&finished] { finished = true; });
    EXPECT_TRUE(opened.empty());
    // The callback has to run even though no popup opened, or a flow step waiting for it would
    // never complete.
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace surveytest
