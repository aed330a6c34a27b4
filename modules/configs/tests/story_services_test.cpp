// The story event's services: requests reach the story's art, and the level cost sums what the
// player spent after a level.
#include "modules/configs/story_services.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "story/tile_activity_story.h"

namespace storyservicestest {
namespace {

using Corvane::AppBootstrap::TileActivityStoryGameService;

// Notes each request as text, in order of arrival, so that one comparison covers which calls were
// made, their arguments and their sequence.
class RecordingStory final : public TileStory::TileActivityStory {
public:
    std::vector<std::string> calls;
    engine::Routine ResReady(std::int32_t, std::function<void(bool)> cb) override {
        cb(true);
        // Makes this body a coroutine; without it the function would have to build and return a
        // Routine itself.
        co_return;
    }
    void NeedDownloadScene(std::int32_t id) override { calls.push_back("download " + std::to_string(id)); }
    void NeedPrepareScene(std::int32_t id) override { calls.push_back("prepare " + std::to_string(id)); }
    void CurrencyType(std::int32_t id, std::int32_t ui) override {
        calls.push_back("currency " + std::to_string(id) + " " + std::to_string(ui));
    }
};

TEST(ZurStoryServiceTest, EachRequestReachesTheStoryAndAnswersAtOnce) {
    // Held here as the derived type too, so that calls can still be read after the story has been
    // handed over as the shared instance.
    auto story = std::make_shared<RecordingStory>();
    TileStory::TileActivityStory::SetInstance(story);
    Corvane::AppBootstrap::ZurStoryService service;
    int answers = 0;
    auto cb = [&answers](std::exception_ptr error, const Logic::Object& result) {
        EXPECT_FALSE(error);
        EXPECT_TRUE(result.IsNull());
        ++answers;
    };
    std::vector<engine::Routine> routines;
    routines.push_back(service.DownloadActivityRes(cb, 9001));
    routines.push_back(service.PrepareActivityRes(cb, 9001));
    routines.push_back(service.RegisterCurrencyType(cb, 320, 2));
    // No engine loop runs in this test, so each routine is stepped by hand until it has finished,
    // and only then are the answers counted.
    for (auto& routine : routines)
        while (routine.MoveNext()) {
        }
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(story->calls, (std::vector<std::string>{"download 9001", "prepare 9001", "currency 320 2"}));
    // The instance is shared by the process, so the recorder is taken out again before other tests
    // run.
    TileStory::TileActivityStory::SetInstance(nullptr);
}

struct CostCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::int32_t current;
    std::int32_t start;
    std::int32_t want;
};

class LevelCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(LevelCostTest, SumsTheLevelsAfterTheStartUpToTheCurrentOne) {
    // The start level is excluded and the current one included. From 5 to 8 that is 20 + 7 = 27,
    // without level 3 or level 9. From 0 to 9 it is 100 + 20 + 7 + 1000 = 1127. From 3 to 5
    // nothing counts, since level 3 is the start itself.
    const std::map<std::int32_t, std::int32_t> costs{{3, 100}, {6, 20}, {8, 7}, {9, 1000}};
    EXPECT_EQ(TileActivityStoryGameService::LevelCost(GetParam().current, costs, GetParam().start),
              GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelCostTest,
                         ::testing::Values(CostCase{"LevelsSixAndEight", 8, 5, 27},
                                           CostCase{"StartAtTheCurrentLevel", 8, 8, 0},
                                           CostCase{"StartAboveTheCurrentLevel", 8, 12, 0},
                                           CostCase{"EverythingUpToNine", 9, 0, 1127},
                                           CostCase{"NoCostsRecordedInRange", 5, 3, 0}),
                         [](const ::testing::TestParamInfo<CostCase>& info) { return info.param.name; });

TEST(TileActivityStoryGameServiceTest, BeforeTheStoreIsUpNothingWasSpent) {
    EXPECT_EQ(TileActivityStoryGameService().GetCurLevelCost(0, 10), 0);
}

}  // namespace
}  // namespace storyservicestest
