// Reward texts as the bubbles read them: items in text order, the type, and texts that cannot be
// read giving an error and no items (never a stand-in reward).
#include "home/bubbles/reward_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"

namespace {

using ArtTile::ArtBubble::Bubble::RewardHelper;
using ArtTile::ArtBubble::Bubble::RewardType;

// One text with its expected reading. The name becomes part of the test's name, so it must be
// unique and free of blanks and punctuation. An empty item list marks a text that has to be
// refused.
struct Case {
    const char* name;
    const char* text;
    RewardType type;
    std::vector<std::pair<int, int>> items;  // asset id, count
};

class RewardParserTest : public ::testing::TestWithParam<Case> {
protected:
    RewardParserTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    ~RewardParserTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Matches a part of the message at exactly the given level, so the same text logged at another
    // level does not count.
    int Fatals(const std::string& text, const std::string& level) const {
        int n = 0;
        for (const auto& line : logged)
            n += line.fatal && line.msg.find(text) != std::string::npos && line.level == level;
        return n;
    }
    std::vector<corvane::testing::LoggedLine> logged;
    corvane::testing::LogCapture engineLog;
};

TEST_P(RewardParserTest, ReadsTheItemsInTextOrder) {
    const Case& c = GetParam();
    const auto data = RewardHelper::ParseReward(c.text);
    EXPECT_EQ(data.Type, c.type);
    std::vector<std::pair<int, int>> items;
    // A missing Info is written as -1, which no row expects, so it shows up as a difference in the
    // lists and not as a null access.
    for (const auto& a : data.Assets) items.emplace_back(a.Type, a.Info ? a.Info->Count : -1);
    EXPECT_EQ(items, c.items);
    // The item list alone decides the outcome. For "100_x" it is empty, so Ok() must be false and
    // Error must hold something; for "100_50" the reverse.
    EXPECT_EQ(data.Ok(), !c.items.empty());
    EXPECT_EQ(data.Error.empty(), !c.items.empty());
}

// A part before a bar makes the type Box. Without one, the number of items read decides: "100_50;"
// leaves an empty last segment that is skipped, so it stays Single. One bad item refuses the whole
// text, so "100_50;201_two" gives no items, not even the good first one. 99999999999 does not fit
// a 32-bit int and is refused rather than cut down.
INSTANTIATE_TEST_SUITE_P(
    Texts, RewardParserTest,
    ::testing::Values(Case{"Single", "100_50", RewardType::Single, {{100, 50}}},
                      Case{"Multi", "100_50;201_2", RewardType::Multi, {{100, 50}, {201, 2}}},
                      Case{"Box", "5|100_50;201_2", RewardType::Box, {{100, 50}, {201, 2}}},
                      Case{"BlanksAndSigns", " 100_ +50 ; 201_2 ", RewardType::Multi, {{100, 50}, {201, 2}}},
                      Case{"TrailingSeparator", "100_50;", RewardType::Single, {{100, 50}}},
                      Case{"Empty", "", RewardType::Unknown, {}},
                      Case{"NoSeparator", "abc", RewardType::Unknown, {}},
                      Case{"CountNotANumber", "100_x", RewardType::Unknown, {}},
                      Case{"OneBadItemSpoilsTheText", "100_50;201_two", RewardType::Unknown, {}},
                      Case{"BoxIdNotANumber", "box|100_50", RewardType::Unknown, {}},
                      Case{"CountTooLarge", "100_99999999999", RewardType::Unknown, {}},
                      Case{"BoxWithoutItems", "5|", RewardType::Unknown, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Runs once, outside the table of texts, so it must not call GetParam(), which is valid only in
// parameterized tests.
TEST_F(RewardParserTest, ASkippedSegmentIsLoggedAndAnUnreadableTextLoggedAtP0) {
    RewardHelper::ParseReward("100_50;");
    EXPECT_EQ(Fatals("assetList [100_50;] is error!", "P1"), 1);
    // This zero has to be checked before the unreadable texts below are parsed, since the recorded
    // lines add up through the test.
    EXPECT_EQ(Fatals("ParseReward Fail!", "P0"), 0);

    const auto bad = RewardHelper::ParseReward("100_x");
    EXPECT_EQ(Fatals("ParseReward Fail! [100_x]", "P0"), 1);
    EXPECT_NE(bad.Error.find("100_x"), std::string::npos) << bad.Error;

    // With no underscore there is not even a pair to read, so the message reports a content count
    // of 0, unlike the text above whose count part is the problem.
    RewardHelper::ParseReward("abc");
    EXPECT_EQ(Fatals("ParseReward Fail! content.count = 0 [abc]", "P0"), 1);
}

}  // namespace
