// The rules of the level pass popup that hold without a screen: the coin count-up steps and
// whether a win is celebrated.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "level/popups/celebrate_change_helper.h"
#include "level/popups/level_pass_views.h"

namespace {

using Corvane::GamePlayer::Popup::LevelPass::View::CelebrationFlags;
using Corvane::GamePlayer::Popup::LevelPass::View::CelebrationKind;
using Corvane::GamePlayer::Popup::LevelPass::View::CoinCountUpSteps;
using Corvane::GamePlayer::Popup::LevelPass::View::DecideCelebration;

// One count-up from `start` to `end`. `shown` lists the numbers in display order, without the
// start value unless nothing is added.
struct CountUpCase {
    std::string name;
    std::int32_t start;
    std::int32_t end;
    std::vector<std::int32_t> shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const CountUpCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinCountUpTest : public ::testing::TestWithParam<CountUpCase> {};

// Compares the whole list, so a missing, extra or reordered step fails as well as a wrong last
// number.
TEST_P(CoinCountUpTest, ShowsEachStepAndEndsExactlyAtTheEnd) {
    EXPECT_EQ(CoinCountUpSteps(GetParam().start, GetParam().end), GetParam().shown);
}

// Up to ten coins count one by one. Above that there are ten steps of the difference divided by
// ten, rounded down, and the last one jumps to the end: 35 to 70 gives steps of 3 up to 62, then
// 70 instead of 65. No difference still gives one number. The case names become test names, so
// they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinCountUpTest,
    ::testing::Values(
        CountUpCase{"SevenInStepsOfOne", 10, 17, {11, 12, 13, 14, 15, 16, 17}},
        CountUpCase{"TenIsStillStepsOfOne", 0, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        CountUpCase{"ThirtyFiveInTenStepsOfThree", 35, 70, {38, 41, 44, 47, 50, 53, 56, 59, 62, 70}},
        CountUpCase{"ElevenInTenStepsOfOneAndALastJump", 0, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
        CountUpCase{"NothingAddedShowsTheEnd", 35, 35, {35}}),
    [](const ::testing::TestParamInfo<CountUpCase>& info) { return info.param.name; });

// `flags` is filled by position, so reordering the fields of CelebrationFlags would silently
// change what the cases mean.
struct CelebrationCase {
    std::string name;
    CelebrationFlags flags;
    CelebrationKind kind;
};

void PrintTo(const CelebrationCase& c, std::ostream* os) {
    *os << c.name;
}

class CelebrationTest : public ::testing::TestWithParam<CelebrationCase> {};

// Each kind needs its own switch: a failed level with only the first-try switch on gives None, not
// the other kind. With both switches on the failure mark chooses. A level too early or a duel
// gives None even with both on.
TEST_P(CelebrationTest, DecidesByTheFailureMarkTheSwitchesAndTheLevel) {
    EXPECT_EQ(DecideCelebration(GetParam().flags), GetParam().kind);
}

// Flags: failed, first-try switch, no-first-try switch, enough level, duel.
INSTANTIATE_TEST_SUITE_P(
    Cases, CelebrationTest,
    ::testing::Values(
        CelebrationCase{"FirstTry", {false, true, false, true, false}, CelebrationKind::FirstTry},
        CelebrationCase{"AfterAFailure", {true, false, true, true, false}, CelebrationKind::AfterFailure},
        CelebrationCase{"AfterAFailureWithOnlyTheFirstTrySwitch",
                        {true, true, false, true, false},
                        CelebrationKind::None},
        CelebrationCase{
            "FirstTryWithOnlyTheOtherSwitch", {false, false, true, true, false}, CelebrationKind::None},
        CelebrationCase{"LevelTooEarly", {false, true, true, false, false}, CelebrationKind::None},
        CelebrationCase{
            "DuelResultFirstNeverCelebrates", {false, true, true, true, true}, CelebrationKind::None},
        CelebrationCase{"DuelAfterFailure", {true, true, true, true, true}, CelebrationKind::None},
        CelebrationCase{
            "BothSwitchesAfterAFailure", {true, true, true, true, false}, CelebrationKind::AfterFailure}),
    [](const ::testing::TestParamInfo<CelebrationCase>& info) { return info.param.name; });

}  // namespace
