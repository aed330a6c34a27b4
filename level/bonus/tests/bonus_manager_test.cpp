/*
 * Runs BonusManager against an in-memory store and a claimer that records payments, and plays out
 * game restarts by building a new manager over the same stored strings. Saved and Paid belong to
 * the fixture and outlive each manager, so a test can compare what was stored, what is pending and
 * what was paid. The cases cover merging, persistence, immediate payment, the order of saving and
 * paying, a failed save, the cold start and an unreadable list.
 */
#include "level/bonus/bonus_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"
#include "testing/log/log_recorder.h"

namespace {

using namespace Corvane::Home::BonusSystem;

constexpr const char* Finish = "ShowLevelFinishReward";
constexpr const char* Home = "home_page_show";

// The player state's string pairs, kept across "restarts" of the manager.
struct Saved {
    std::map<std::string, std::string> strings;
    bool failWrites = false;
};

class FakeStore final : public IBonusStore {
public:
    explicit FakeStore(Saved* saved) : saved_(saved) {}
    // The map's operator[] gives an empty text for a key that was never written, which the manager
    // takes as no list.
    std::string GetString(const std::string& key) override { return saved_->strings[key]; }
    void SetString(const std::string& key, const std::string& value) override {
        // Thrown before the map is touched, so a failed write leaves the earlier text in place,
        // and Save turns the exception into false.
        if (saved_->failWrites) throw std::runtime_error("disk full");
        saved_->strings[key] = value;
    }

private:
    Saved* saved_;
};

// Records each payment, with whether the stored list still held a bonus at that moment.
struct Paid {
    std::vector<std::string> rewards;  // "source=text"
    std::vector<std::string> storedWhenPaid;
};

class FakeClaimer final : public IBonusClaimer {
public:
    FakeClaimer(Paid* paid, Saved* saved) : paid_(paid), saved_(saved) {}
    void DoClaimBonus(const IBonusInfo& bonus) override {
        for (const auto& [source, text] : bonus.BonusMap()) paid_->rewards.push_back(source + "=" + text);
        // Added once per bonus, while rewards gets one entry per source: a bonus with two sources
        // adds two rewards and one stored text.
        paid_->storedWhenPaid.push_back(saved_->strings[BonusManager::Key]);
    }

private:
    Paid* paid_;
    Saved* saved_;
};

class BonusManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        Restart();
    }
    // The recorder is given the address of logged_, so the singletons are reset while that vector
    // still exists.
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // A new run of the game: a fresh manager reading what the last one stored.
    BonusManager& Restart() {
        manager_ = std::make_unique<BonusManager>();
        // The manager owns both fakes, but these hold bare pointers to saved_ and paid_, so the
        // data stay when the old manager goes.
        manager_->Init(std::make_unique<FakeClaimer>(&paid_, &saved_), std::make_unique<FakeStore>(&saved_));
        return *manager_;
    }
    // The constructor turns NeedAnimation on, so these bonuses are listed rather than paid at
    // once; the default action and chance give them one merge key.
    static std::shared_ptr<BonusInfo> Bonus(const std::string& text, const std::string& source,
                                            const std::string& action = Finish,
                                            const std::string& chance = Home) {
        return std::make_shared<BonusInfo>(text, source, action, chance);
    }
    // One line per source, not per bonus, so a merged bonus with two sources gives two lines.
    std::vector<std::string> Pending() const {
        std::vector<std::string> out;
        for (const auto& bonus : manager_->PendingBonuses())
            for (const auto& [source, text] : bonus->BonusMap())
                out.push_back(bonus->BonusFlowAction() + ":" + source + "=" + text);
        return out;
    }
    int Fatals(const std::string& msg) const {
        int n = 0;
        for (const auto& line : logged_) n += line.fatal && line.msg.find(msg) != std::string::npos;
        return n;
    }

    Saved saved_;
    Paid paid_;
    std::vector<corvane::testing::LoggedLine> logged_;
    // Declared last and so destroyed first, before the data its fakes point to.
    std::unique_ptr<BonusManager> manager_;
};

struct MergeCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> prepared;  // source, text: in order
    std::vector<std::string> pending;
};

// gtest finds this by its argument type and prints the case name in failures in place of the
// struct's bytes.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusMergeTest : public BonusManagerTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(BonusMergeTest, BonusesOfOneFlowActionAndChanceFoldIntoOne) {
    for (const auto& [source, text] : GetParam().prepared) manager_->PrepareBonus(Bonus(text, source));
    EXPECT_EQ(Pending(), GetParam().pending);
    EXPECT_EQ(manager_->PendingBonuses().size(), 1u);
}

// In the second case old "100_30;401_2" and new "100_20;401_1" give "100_20;401_1;100_30;401_2".
// The two box cases put "|" on either side, and the newer text then stands alone. The last
// argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BonusMergeTest,
    ::testing::Values(MergeCase{"CoinsAndStarsOfOneWin",
                                {{"level_pass", "401_2"}, {"level_pass", "100_30"}},
                                {"ShowLevelFinishReward:level_pass=100_30;401_2"}},
                      MergeCase{"ASecondWinGoesInFront",
                                {{"level_pass", "100_30;401_2"}, {"level_pass", "100_20;401_1"}},
                                {"ShowLevelFinishReward:level_pass=100_20;401_1;100_30;401_2"}},
                      MergeCase{"TheAdRewardIsASecondSource",
                                {{"level_pass", "100_30"}, {"reward_more_level_coin", "100_60"}},
                                {"ShowLevelFinishReward:level_pass=100_30",
                                 "ShowLevelFinishReward:reward_more_level_coin=100_60"}},
                      MergeCase{"ANewBoxReplaces",
                                {{"level_pass", "100_30"}, {"level_pass", "901|100_5"}},
                                {"ShowLevelFinishReward:level_pass=901|100_5"}},
                      MergeCase{"AnOldBoxIsReplaced",
                                {{"level_pass", "901|100_5"}, {"level_pass", "100_30"}},
                                {"ShowLevelFinishReward:level_pass=100_30"}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST_F(BonusManagerTest, KeysKeepBonusesApartAndTheListSurvivesARestart) {
    manager_->PrepareBonus(Bonus("100_30", "level_pass"));
    manager_->PrepareBonus(Bonus("100_10", "minigame", "ShowMiniGameReward"));
    // The same action and source as the first bonus but another chance, so it is kept apart.
    manager_->PrepareBonus(Bonus("100_5", "level_pass", Finish, "elsewhere"));
    auto story = std::make_shared<BonusInfo>("401_1", "story_complete_reward", "ShowMainStoryReward", Home,
                                             ExtraInfoMap{{"story_reward_index", "2"}});
    manager_->PrepareBonus(story);
    const auto before = Pending();
    ASSERT_EQ(before.size(), 4u);

    // Pending() shows neither the chance, the extra info nor the cold-start flag, so the checks
    // after it read those from the reloaded bonuses.
    Restart();
    EXPECT_EQ(Pending(), before);
    auto read = manager_->GetPreparedBonus("ShowMainStoryReward", Home);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->NeedAnimationWhenColdStart());
    EXPECT_EQ(read->ExtraInfo().at("story_reward_index"), "2");
    EXPECT_EQ(manager_->GetPreparedBonus(Finish, "elsewhere")->BonusMap().Find("level_pass")->c_str(),
              std::string("100_5"));
    EXPECT_EQ(manager_->GetPreparedBonus("nothing", Home), nullptr);
    EXPECT_TRUE(paid_.rewards.empty());
}

TEST_F(BonusManagerTest, ABonusThatNeedsNoShowingIsPaidAtOnceAndNotStored) {
    auto bonus = Bonus("100_7", "user_survey", "UserSurveyQuestionPopup", "UserSurveyQuestionPopup");
    // Has to be turned off before PrepareBonus, which reads the flag to choose between paying and
    // listing.
    bonus->NeedAnimation(false);
    manager_->PrepareBonus(bonus);
    EXPECT_EQ(paid_.rewards, (std::vector<std::string>{"user_survey=100_7"}));
    EXPECT_TRUE(manager_->PendingBonuses().empty());
    EXPECT_TRUE(saved_.strings[BonusManager::Key].empty());
}

TEST_F(BonusManagerTest, AClaimIsStoredBeforeItIsPaidAndPaysOnceAcrossRestarts) {
    manager_->PrepareBonus(Bonus("100_30", "level_pass"));
    const std::string storedWithBonus = saved_.strings[BonusManager::Key];
    auto bonus = manager_->GetPreparedBonus(Finish, Home);
    manager_->ClaimBonus(bonus);
    // The lookup now gives null, and the old pointer on the next line is no longer listed;
    // ClaimBonus ignores both.
    manager_->ClaimBonus(manager_->GetPreparedBonus(Finish, Home));
    manager_->ClaimBonus(bonus);
    EXPECT_EQ(paid_.rewards, (std::vector<std::string>{"level_pass=100_30"}));
    ASSERT_EQ(paid_.storedWhenPaid.size(), 1u);
    EXPECT_NE(paid_.storedWhenPaid[0], storedWithBonus) << "the removal is stored when the assets are paid";

    // Had the removal not been stored, this restart would read the bonus again and pay it a second
    // time.
    Restart().ClaimAutoBonusWhenColdStart();
    Restart().ForceClaimBonus(Home);
    EXPECT_EQ(paid_.rewards.size(), 1u);
    EXPECT_TRUE(manager_->PendingBonuses().empty());
}

TEST_F(BonusManagerTest, AClaimWhoseSaveFailsStaysPendingAndPaysNothing) {
    manager_->PrepareBonus(Bonus("100_30", "level_pass"));
    // Set after PrepareBonus, whose save must succeed for the bonus to be there after the restart.
    saved_.failWrites = true;
    manager_->ForceClaimBonus(Home);
    EXPECT_TRUE(paid_.rewards.empty());
    EXPECT_EQ(Pending(), (std::vector<std::string>{"ShowLevelFinishReward:level_pass=100_30"}));
    EXPECT_EQ(Fatals("BonusSaveFail"), 1);

    // After a crash the stored bonus is still there, and paid once.
    saved_.failWrites = false;
    Restart().ClaimAutoBonusWhenColdStart();
    EXPECT_EQ(paid_.rewards, (std::vector<std::string>{"level_pass=100_30"}));
    EXPECT_TRUE(Restart().PendingBonuses().empty());
}

TEST_F(BonusManagerTest, AtAColdStartEveryBonusButTheStoryOnesIsPaidLastFirst) {
    manager_->PrepareBonus(Bonus("100_30", "level_pass"));
    manager_->PrepareBonus(Bonus("100_10", "minigame", "ShowMiniGameReward"));
    manager_->PrepareBonus(Bonus("401_1", "story_complete_reward", "ShowMainStoryReward"));
    // The list is level_pass, minigame, story. Walked from the end, the story bonus is skipped for
    // its flag, then minigame is paid, then level_pass.
    Restart().ClaimAutoBonusWhenColdStart();
    EXPECT_EQ(paid_.rewards, (std::vector<std::string>{"minigame=100_10", "level_pass=100_30"}));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"ShowMainStoryReward:story_complete_reward=401_1"}));

    // This bonus has the chance "TeamHelp", and the story bonus has Home but carries the
    // cold-start flag, so ForceClaimBonus(Home) pays nothing and the count stays 2.
    manager_->PrepareBonus(Bonus("100_3", "team_help", "req-1", "TeamHelp"));
    manager_->ForceClaimBonus(Home);
    EXPECT_EQ(paid_.rewards.size(), 2u)
        << "story bonuses wait for their presentation, team help for its chance";
    manager_->ForceClaimBonus("TeamHelp");
    EXPECT_EQ(paid_.rewards.back(), "team_help=100_3");
}

TEST_F(BonusManagerTest, AStoredListThatDoesNotReadStartsEmptyAndIsReplacedByTheNextSave) {
    // "%" is outside the base64 alphabet, so Decode throws, and Load logs it once and leaves the
    // list empty.
    saved_.strings[BonusManager::Key] = "%%% not base64 %%%";
    Restart();
    EXPECT_TRUE(manager_->PendingBonuses().empty());
    EXPECT_EQ(Fatals("BonusLoadFail"), 1);
    manager_->PrepareBonus(Bonus("100_30", "level_pass"));
    EXPECT_EQ(Restart().PendingBonuses().size(), 1u);
}

}  // namespace
