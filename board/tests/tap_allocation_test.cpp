// What the tap pass allocates: the debuff rules allocate nothing on a board without debuffs, and a
// tap that only moves a tile into the tray allocates nothing, on a board of many open tiles as on
// one of a few (nothing in the pass copies the board's open tiles, and its result takes the
// memory the last tap's result freed).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "board/blockers/debuff_helper.h"
#include "board/core/recycled_blocks.h"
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

TEST_F(TapAllocationTest, AMoveOnlyTapAllocatesNothingOnALargeBoardOrASmallOne) {
    for (int count : {30, 900}) {
        auto& game = Start(count);
        // Four taps of four kinds: each only moves its tile into the tray and uncovers nothing.
        // The first one's result may take fresh memory; each later tap reuses what the last one
        // freed.
        const auto first = At(Board(), 0, 0, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(game.OnClickTile(first).Actions.size(), 1u);
        for (std::int32_t x : {6, 12, 18}) {
            const auto tile = At(Board(), x, 0, 0);
            ASSERT_TRUE(tile);
            const long long made = AllocationsOf([&] {
                const auto result = game.OnClickTile(tile);
                EXPECT_EQ(result.Actions.size(), 1u);
            });
            EXPECT_EQ(made, 0) << "tap at x " << x << " on " << count << " tiles";
        }
    }
}

// The results' memory: a block a thread frees comes back to it for a request of its size class
// (up to 512 bytes); larger blocks go back to the heap.
TEST(RecycledBlocksTest, AFreedBlockIsTakenAgainOnlyWhereItFits) {
    using namespace Corvane::GamePlayer::Data::ActionModels;
    struct Case {
        std::size_t freed, asked;
        bool reused;
    };
    for (const Case& c : {Case{24, 32, true}, Case{64, 40, true}, Case{64, 100, false}, Case{100, 120, true},
                          Case{512, 300, true}}) {
        void* block = RecycledBlocks::Take(c.freed);
        std::fill_n(static_cast<char*>(block), c.freed, 'x');
        RecycledBlocks::Give(block, c.freed);
        void* again = RecycledBlocks::Take(c.asked);
        EXPECT_EQ(again == block, c.reused) << c.freed << " then " << c.asked << " bytes";
        std::fill_n(static_cast<char*>(again), c.asked, 'y');
        RecycledBlocks::Give(again, c.asked);
    }
    const std::size_t kept = RecycledBlocks::KeptCount();
    RecycledBlocks::Give(RecycledBlocks::Take(4096), 4096);
    EXPECT_EQ(RecycledBlocks::KeptCount(), kept);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(RecycledBlocksDeathTest, AKeptBlockStillReadsAsFreed) {
    using namespace Corvane::GamePlayer::Data::ActionModels;
    void* block = RecycledBlocks::Take(64);
    RecycledBlocks::Give(block, 64);
    EXPECT_DEATH(static_cast<volatile char*>(block)[8] = 'x', "use-after-poison");
}
#endif

}  // namespace tapalloctest
