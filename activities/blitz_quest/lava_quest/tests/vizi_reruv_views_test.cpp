// Where the race screen puts and sends its heads, the package's paths and the screens' texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "activities/blitz_quest/lava_quest/views/art_vizi_reruv_views.h"
#include "activities/blitz_quest/lava_quest/views/auto_safe_scale.h"
#include "activities/blitz_quest/lava_quest/views/number_change_anim.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_data_helper.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_home.h"

namespace {

using ActivityViziReruv::ViziReruvDataHelper;
using ArtViziReruv::Art::ArtPath;
using ArtViziReruv::Art::ArtViziReruvRuleUIPrefab;
using ArtViziReruv::Art::HeadsJumpAnim;
using ArtViziReruv::Art::ViziReruvJumpType;

TEST(ViziReruvJump, TheShapeFollowsTheStepItGoesTo) {
    // Steps 3 and 6 go straight up, 4 and 5 to the right, and 1, 2 and 7 to the left, so the table
    // covers each pillar once.
    const std::vector<std::pair<int, ViziReruvJumpType>> cases{
        {1, ViziReruvJumpType::Left},  {2, ViziReruvJumpType::Left},  {3, ViziReruvJumpType::Up},
        {4, ViziReruvJumpType::Right}, {5, ViziReruvJumpType::Right}, {6, ViziReruvJumpType::Up},
        {7, ViziReruvJumpType::Left}};
    for (const auto& [next, shape] : cases) EXPECT_EQ(HeadsJumpAnim::GetJumpType(next), shape) << next;
    // A fall from an upward jump bends to its side; other shapes stay.
    EXPECT_EQ(HeadsJumpAnim::GetFailHeadJumpType(ViziReruvJumpType::Up, true), ViziReruvJumpType::UpToLeft);
    // With isLeft false the same upward jump bends right, while the sideways jump on the next line
    // ignores the flag.
    EXPECT_EQ(HeadsJumpAnim::GetFailHeadJumpType(ViziReruvJumpType::Up, false), ViziReruvJumpType::UpToRight);
    EXPECT_EQ(HeadsJumpAnim::GetFailHeadJumpType(ViziReruvJumpType::Right, true), ViziReruvJumpType::Right);
}

TEST(ViziReruvJump, FallenHeadsDropLeftThenRightThenEitherSide) {
    int flips = 0;
    // The coin is predictable: the first toss makes flips 1 and gives false, the second makes it 2
    // and gives true. The counter also shows whether a call tossed at all.
    auto coin = [&flips] { return ++flips % 2 == 0; };
    const auto first = HeadsJumpAnim::GetDropAnimationShifting(0, coin);
    const auto second = HeadsJumpAnim::GetDropAnimationShifting(1, coin);
    EXPECT_TRUE(first.second);
    // The result nests a pair in a pair: first holds the x and y offset, second tells whether the
    // head falls to the left.
    EXPECT_FLOAT_EQ(first.first.first, -0.94f);
    EXPECT_FALSE(second.second);
    EXPECT_FLOAT_EQ(second.first.second, 0.097f);
    EXPECT_EQ(flips, 0) << "the first two never toss";
    // Both calls ask for index 2, so only the toss can make them differ: the first gets false and
    // drops right, the second gets true and drops left.
    const auto third = HeadsJumpAnim::GetDropAnimationShifting(2, coin);
    const auto fourth = HeadsJumpAnim::GetDropAnimationShifting(2, coin);
    EXPECT_NE(third.second, fourth.second) << "the third follows the toss";
}

TEST(ViziReruvJump, SlotsScaleWithThePillarRowAndStayInTheTable) {
    // A row drawn at 2 over a base of 1 doubles both offsets of slot 3, which are 0.8883 and
    // 0.13095 in the table.
    const auto [x, y] = HeadsJumpAnim::GetShifting(3, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(x, 0.8883f * 2);
    EXPECT_FLOAT_EQ(y, 0.13095f * 2);
    EXPECT_FLOAT_EQ(HeadsJumpAnim::GetFirstShifting(0).first, -0.215f);
    EXPECT_FLOAT_EQ(HeadsJumpAnim::GetStartHeadScale(0), 0.72f);
    // Slots 2 and 3 share their draw order; an index past the slots takes the last.
    EXPECT_EQ(HeadsJumpAnim::GetHeadLayer(2), HeadsJumpAnim::GetHeadLayer(3));
    // Index 42 is clamped to slot 9 with layer 392, and -1 to slot 0 with layer 400, so no index
    // reads outside the table.
    EXPECT_EQ(HeadsJumpAnim::GetHeadLayer(42), 392);
    EXPECT_EQ(HeadsJumpAnim::GetHeadLayer(-1), 400);
}

TEST(ViziReruvPackage, PathsJoinSnapUiTypeAndAssetWithNothingBetween) {
    EXPECT_EQ(ArtPath::GetArtPrefabPath("art.lava.quest", "lava_night", "ArtViziReruvIcon.prefab"),
              "Packages/art.lava.quest/lava_night/Art/ArtViziReruvIcon.prefab");
    // An empty type still keeps its separator, hence the two slashes in a row.
    EXPECT_EQ(ArtPath::GetArtPrefabPath("art.lava.quest", "", "A.prefab"),
              "Packages/art.lava.quest//Art/A.prefab");
}

TEST(ViziReruvTexts, TheThirdRuleBreaksItsLineAndTheRewardCountsTheOtherWinners) {
    // The raw texts hold a backslash and a letter as two characters. A known escape becomes one
    // character, while a lone backslash at the end and an unknown escape such as \x pass through
    // unchanged.
    const std::vector<std::pair<std::string, std::string>> rules{
        {"Win your share of \\n10 000 coins!", "Win your share of \n10 000 coins!"},
        {"a\\tb", "a\tb"},
        {"no escape", "no escape"},
        {"ends in \\", "ends in \\"},
        {"\\x stays", "\\x stays"}};
    for (const auto& [raw, shown] : rules) EXPECT_EQ(ArtViziReruvRuleUIPrefab::Unescape(raw), shown) << raw;
    EXPECT_EQ(ViziReruvDataHelper::ViziReruvRewardContent(1), "You are the only winner!");
    // The count includes the player, so 19 winners read as 18 others, and a count of 1 needs a
    // sentence of its own.
    EXPECT_EQ(ViziReruvDataHelper::ViziReruvRewardContent(19),
              "You are sharing the reward with 18 other winners!");
    // The helper hands the rule out still escaped; the line break appears only when the rule
    // screen unescapes it for display.
    EXPECT_EQ(ViziReruvDataHelper::GetViziReruvIntroData().Rule3, "Win your share of \\n10 000 coins!");
}

TEST(ViziReruvTexts, WithoutARaceEveryScreenValueIsEmpty) {
    // The test sets up no race first, so these calls show what the screens get before any race
    // data exists: zeros, an empty list and the plain start title.
    EXPECT_EQ(ViziReruvDataHelper::GetViziReruvReward(), 0) << "no coins without race data";
    EXPECT_EQ(ViziReruvDataHelper::GetActivityNextDetail(), std::make_pair(0, 0));
    EXPECT_TRUE(ViziReruvDataHelper::GetShowHeadsItemDataList().empty());
    EXPECT_FALSE(ViziReruvDataHelper::IsSuccess());
    EXPECT_EQ(ViziReruvDataHelper::GetCountdown(nullptr), 0);
    EXPECT_EQ(ViziReruvDataHelper::ViziReruvSignUpButtonTitle(nullptr), "Start");
}

TEST(ViziReruvSafeScale, WiderScreensShrinkThePartTallerOnesGrowItOnlyWhenAsked) {
    ArtViziReruv::View::AutoSafeScale fit;  // made for 720 x 1280
    const engine::Vector3 one{1, 1, 1};
    const engine::ui::Vector2 size{600, 800};
    struct Case {
        const char* what;
        bool pad, magnify, minimum, changeSize;
        engine::ui::Vector2 screen;
        engine::Vector3 scale;
        float wantX;
    };
    // The design aspect is 720 / 1280 = 0.5625. A 1000 x 1280 screen has 0.78125, giving 0.5625 /
    // 0.78125 = 0.72, and a 720 x 1600 screen has 0.45, giving 1.25. With scale {1, 2, 1} only x
    // falls under the 0.8 minimum, since y stays at 1.44, and the minimum is then not applied.
    const std::vector<Case> cases{
        {"same aspect", false, false, false, false, {360, 640}, one, 1},
        {"a pad keeps it", true, false, false, false, {1000, 1280}, one, 1},
        {"wider shrinks", false, false, false, false, {1000, 1280}, one, 0.72f},
        {"at its minimum", false, false, true, false, {1000, 1280}, one, 0.8f},
        {"one axis under the minimum", false, false, true, false, {1000, 1280}, {1, 2, 1}, 0.72f},
        {"taller keeps it", false, false, false, false, {720, 1600}, one, 1},
        {"taller grows when asked", false, true, false, false, {720, 1600}, one, 1.25f},
    };
    for (const auto& c : cases) {
        // One object serves the whole table, so each case sets every switch again and nothing
        // carries over from the case before.
        fit.enableMagnify = c.magnify;
        fit.enableMinScale = c.minimum;
        fit.minScale = {0.8f, 0.8f, 1};
        fit.isChangeSize = c.changeSize;
        const auto got = fit.Compute(c.pad, c.screen, c.scale, size);
        EXPECT_NEAR(got.scale.x, c.wantX, 1e-4) << c.what;
        EXPECT_FALSE(got.size) << c.what;
    }
    // The last case left the minimum off already, but the size check states its own switches. The
    // factor 0.72 now goes to the size: 600 becomes 432 and 800 becomes 576.
    fit.enableMinScale = false;
    fit.isChangeSize = true;
    const auto resized = fit.Compute(false, {1000, 1280}, one, size);
    EXPECT_FLOAT_EQ(resized.scale.x, 1) << "the size changes, not the scale";
    ASSERT_TRUE(resized.size);
    EXPECT_NEAR(resized.size->x, 432, 1e-3);
    EXPECT_NEAR(resized.size->y, 576, 1e-3);
}

TEST(ViziReruvCounter, CountsWholeNumbersFromStartToEndOverItsTime) {
    using ArtViziReruv::View::NumberChangeAnim;
    struct Case {
        std::int32_t from, to;
        float elapsed, seconds;
        std::int32_t shown;
    };
    // Halfway from 43 down to 27 is 35, and 6.49 still shows 6. Time before the start holds the
    // first number, time past the end holds the last, and a duration of zero shows the end at
    // once.
    const std::vector<Case> cases{{0, 100, 0, 1, 0},   {0, 100, 0.5f, 1, 50}, {0, 100, 1, 1, 100},
                                  {0, 100, 3, 1, 100}, {43, 27, 0.5f, 1, 35}, {5, 7, 0.1f, 0, 7},
                                  {0, 526, -1, 1, 0},  {6, 7, 0.49f, 1, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberChangeAnim::ValueAt(c.from, c.to, c.elapsed, c.seconds), c.shown)
            << c.from << "->" << c.to << " at " << c.elapsed;
}

TEST(ViziReruvHome, WithoutTheRaceTheFlowGoesOnAndNothingIsPaid) {
    int finished = 0;
    // The callback must have run by the time OnFlow returns, because the count is checked directly
    // afterwards without any waiting.
    ActivityViziReruv::ViziReruvHomeLogicScript::OnFlow([&finished] { ++finished; });
    EXPECT_EQ(finished, 1) << "the flow's finish is called, once";
    EXPECT_FALSE(ActivityViziReruv::ViziReruvHomeLogicScript::ClaimReward()) << "no share without race data";
    int settled = 0;
    ActivityViziReruv::ViziReruvHomeLogicScript::ShowSettlingPopup([&settled] { ++settled; }, false);
    EXPECT_EQ(settled, 1);
}

}  // namespace
