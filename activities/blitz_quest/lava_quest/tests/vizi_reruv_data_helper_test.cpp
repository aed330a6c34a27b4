// The heads the race screen jumps with.
#include "activities/blitz_quest/lava_quest/vizi_reruv_data_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ActivityViziReruv;
using ActivityCore::Enum::ActivityStateV2;

Pb::ViziReruvBot Bot(const std::string& name, std::int32_t type = 1) {
    Pb::ViziReruvBot bot;
    bot.set_botname(name);
    bot.set_botheadtype(type);
    return bot;
}

// Joins the heads into one string in their given order, with "*" for the player, so a single
// comparison checks both which heads were chosen and where each one stands.
std::string Letters(const std::vector<Head>& heads) {
    std::string out;
    for (const auto& head : heads) out += head->IsSelf ? std::string("*") : head->HeadName;
    return out;
}

TEST(ViziReruvHeads, AWonStepJumpsTheStandingFirstAndTheFallenLast) {
    Pb::ViziReruvRaceRecord race;
    race.set__racingresult(ViziReruvConst::RacingResultWin);
    // 26 bots; three fall, one of them sharing its letter with a bot that stays.
    const std::string names = "abcdefghijklmnopqrstuvwxyz";
    for (char c : names) *race.add__curbots() = Bot(std::string(1, c) + "x");
    *race.add__failbots() = Bot("bx");
    *race.add__failbots() = Bot("ex");
    *race.add__failbots() = Bot("cx");
    *race.add__curbots() = Bot("Bob");  // "B" like the fallen "bx"
    const auto info =
        ViziReruvDataHelper::GetJumpAnimInfo(ViziReruvDetailData(race, ActivityStateV2::Racing));
    // Ten heads: the player, then the first six bots that stay (a, d, f, g, h, i), then the three
    // fallen in their recorded order b, e, c at indexes 7 to 9. FailHeads holds those three in
    // reverse.
    EXPECT_EQ(Letters(info.Heads), "*ADFGHIBEC");
    ASSERT_EQ(info.FailHeads.size(), 3U);
    EXPECT_EQ(info.FailHeads[0], info.Heads[9]) << "the same entries, last first";
    EXPECT_EQ(info.FailHeads[2], info.Heads[7]);

    // Nobody fell: ten standing heads, none falling.
    race.clear__failbots();
    // With no fallen to place, the nine seats after the player go to the first nine bots in list
    // order, a to i.
    const auto none =
        ViziReruvDataHelper::GetJumpAnimInfo(ViziReruvDetailData(race, ActivityStateV2::Racing));
    EXPECT_EQ(Letters(none.Heads), "*ABCDEFGHI");
    EXPECT_TRUE(none.FailHeads.empty());
}

TEST(ViziReruvHeads, ALostRaceDropsThePlayer) {
    Pb::ViziReruvRaceRecord race;
    race.set__racingresult(ViziReruvConst::RacingResultFail);
    // Far more bots than seats, so the size check below shows the cut to ten. They share head type
    // 5 and therefore one background colour, which differs from the player's.
    for (int i = 0; i < 39; ++i) *race.add__curbots() = Bot("n" + std::to_string(i), 5);
    const auto info =
        ViziReruvDataHelper::GetJumpAnimInfo(ViziReruvDetailData(race, ActivityStateV2::Settling));
    ASSERT_EQ(info.Heads.size(), 10U);
    EXPECT_TRUE(info.Heads[0]->IsSelf);
    EXPECT_EQ(info.Heads[0]->BgId, "#FF31FA");
    EXPECT_EQ(info.Heads[1]->BgId, "#E1161F");
    // In a lost race the player is the one who falls, and FailHeads holds the same entry as
    // Heads[0], not a copy of it.
    ASSERT_EQ(info.FailHeads.size(), 1U);
    EXPECT_EQ(info.FailHeads[0], info.Heads[0]);
}

TEST(ViziReruvHeads, AHeadShowsTheNamesFirstCharacter) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // The last name starts with a letter that takes two bytes in UTF-8. Both must be kept, as
    // cutting after one byte would leave invalid text. An empty name gives an empty head.
    for (const auto& c : {Case{"Sam", "S"}, Case{"", ""}, Case{"\xc3\x89lise", "\xc3\x89"}})
        EXPECT_EQ(ViziReruvDataHelper::ChangeHeadName(c.name), c.shown) << c.name;
}

}  // namespace

namespace {

// Stands in for the activity with only the win limit and the races won open to choice. The other
// answers are fixed, as the sign-up label is checked through these two numbers alone.
class Limits final : public IViziReruv {
public:
    Limits(std::int32_t limit, std::int32_t won) : limit_(limit), won_(won) {}
    ActivityStateV2 GetCurActivityState() const override { return ActivityStateV2::Enrolling; }
    bool CanShowSignUpPopup() const override { return true; }
    bool CanShowRacingPopup() const override { return false; }
    bool CanShowSettlingPopup() const override { return false; }
    bool CanShowRetainIcon() const override { return false; }
    const ActivityCore::ActivityLoopInfo* GetCurLoopInfo() const override { return nullptr; }
    std::shared_ptr<const IViziReruvDetailData> GetViziReruvDetailData() const override { return nullptr; }
    std::int32_t GetSettlingResult() const override { return -1; }
    std::int32_t GetWonCount() const override { return won_; }
    std::int32_t GetWinCountLimit() const override { return limit_; }

private:
    std::int32_t limit_;
    std::int32_t won_;
};

TEST(ViziReruvSignUp, TheLabelCountsTheRacesLeftWhenALoopAllowsMoreThanOne) {
    const Limits three(3, 1);
    // Limit 3 with 1 race won leaves 2, hence "2/3". The comparison covers the markup and the
    // spaces too. A limit of one, or no activity at all, gives false and an empty text.
    EXPECT_EQ(ViziReruvDataHelper::GetSignUpBtnLabelInfo(&three),
              std::make_pair(true, std::string("<size=4.8><color=#FFD21F>2/3  </color></size>available")));
    const Limits one(1, 0);
    EXPECT_EQ(ViziReruvDataHelper::GetSignUpBtnLabelInfo(&one), std::make_pair(false, std::string()));
    EXPECT_EQ(ViziReruvDataHelper::GetSignUpBtnLabelInfo(nullptr), std::make_pair(false, std::string()));
}

}  // namespace
