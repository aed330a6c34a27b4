// What the tap pass allocates: the debuff rules allocate nothing on a board without debuffs, and a
// tap that only moves a tile into the tray allocates for its result alone, as much on a board of
// many open tiles as on one of a few (nothing in the pass copies the board's open tiles).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "board/blockers/debuff_helper.h"
#include "board/tests/game_test_support.h"

namespace tapalloctest {

std::atomic<long long> g_allocations{0};
// Only the measuring thread's allocations count: background writers allocate when they like.
thread_local bool t_counting = false;

}  // namespace tapalloctest

// Every operator new of this test binary is counted. All the plain forms are replaced together, so
// that whatever one of them allocates, its matching delete frees (the aligned forms stay the
// library's, with their own deletes). GCC sees malloc and free behind operator new and delete and
// mistakes them for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace tapalloctest {
void* Counted(std::size_t n) noexcept {
    if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
}  // namespace tapalloctest
void* operator new(std::size_t n) {
    if (void* p = tapalloctest::Counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = tapalloctest::Counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return tapalloctest::Counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return tapalloctest::Counted(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace tapalloctest {

using namespace boardgametest;
using Corvane::GamePlayer::Data::ActionModels::TileActionList;
using Corvane::GamePlayer::Data::Handlers::Helper::DebuffHelper;

template <class F>
long long AllocationsOf(F&& f) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    t_counting = true;
    f();
    t_counting = false;
    return g_allocations.load(std::memory_order_relaxed) - before;
}

class TapAllocationTest : public BoardTest {
protected:
    // `count` open tiles side by side on one layer, whole triples of the test kinds.
    GameManager& Start(int count) {
        std::vector<TileSpec> tiles;
        for (int i = 0; i < count; ++i)
            tiles.push_back(
                {2 * (i % 30), 2 * (i / 30), 0, TestKinds()[static_cast<std::size_t>(i / 3) % 10]});
        const std::string id = "alloc" + std::to_string(count);
        WriteTemplate(Record(id, 62, 2 * (count / 30 + 1) + 2, tiles));
        auto& game = Game();
        game.InitGame(Level({{id, "1|0|0|1"}}));
        return game;
    }
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
};

TEST_F(TapAllocationTest, TheDebuffRulesAllocateNothingOnABoardWithoutDebuffs) {
    auto& game = Start(300);
    auto& locator = game.GetDataLocatorForAutoTest();
    const auto trigger = At(Board(), 0, 0, 0);
    TileActionList actions;
    actions.reserve(8);
    EXPECT_EQ(AllocationsOf([&] { DebuffHelper::DoHandleAutoType(actions, locator); }), 0);
    EXPECT_EQ(AllocationsOf([&] { DebuffHelper::DoHandleExplodeType(actions, locator, trigger); }), 0);
    EXPECT_EQ(AllocationsOf([&] { DebuffHelper::DoHandleStateChangeType(actions, locator, trigger); }), 0);
    EXPECT_TRUE(actions.empty());
}

TEST_F(TapAllocationTest, AMoveOnlyTapAllocatesAsMuchOnALargeBoardAsOnASmallOne) {
    std::vector<long long> perTap;
    for (int count : {30, 900}) {
        auto& game = Start(count);
        // Three taps of three kinds: each only moves its tile into the tray.
        long long allocations = 0;
        for (std::int32_t x : {0, 6, 12}) {
            const auto tile = At(Board(), x, 0, 0);
            ASSERT_TRUE(tile);
            allocations += AllocationsOf([&] {
                const auto result = game.OnClickTile(tile);
                EXPECT_EQ(result.Actions.size(), 1u);
            });
        }
        perTap.push_back(allocations);
    }
    EXPECT_EQ(perTap[0], perTap[1]) << "allocations on 30 tiles, then on 900";
    // Nothing is uncovered, so each tap makes only its result: the action list and the move.
    EXPECT_EQ(perTap[0], 3 * 2);
}

}  // namespace tapalloctest
