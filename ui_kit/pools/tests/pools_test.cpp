// Named pools of view objects and of plain objects: first in, first out reuse, the idle limit,
// the warm-up cap, the hooks and the reported misuse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/pools/recyclable_manager.h"

namespace {

using namespace Infrastructure::Recyclable;
using corvane::testing::LoggedLine;
using corvane::testing::WhatOf;

// Counts the hook calls of a whole test; the objects made in it share one instance.
struct Hooks {
    int fetched = 0, recycled = 0, destroyed = 0;
};

class TileMono : public RecyclableMono {
public:
    // Set by the maker right after the component is added. The hooks use it unchecked, so it must
    // be in place before the pool calls one.
    Hooks* hooks = nullptr;
    RecyclablePoolName GetPoolId() const override { return RecyclablePoolName::TileViewPool; }
    void OnRecyclableFetched() override { ++hooks->fetched; }
    void OnRecyclableRecycled() override { ++hooks->recycled; }
    void OnRecyclableDestroy() override { ++hooks->destroyed; }
};

class PoolsTest : public ::testing::Test {
protected:
    PoolsTest() {
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    // This body runs before the members are destroyed, so the singletons are reset while the
    // engine, the recorded lines and the counters still exist.
    ~PoolsTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Each made object is named by its serial, so a test can tell which one it got back.
    RecyclableOriginal Original(RecyclablePoolName name = RecyclablePoolName::TileViewPool) {
        // The lambda uses the fixture's counter and hooks through this, so it must not run after
        // the fixture is gone.
        return {name, [this](engine::GameObject* parent) {
                    auto* object = engine::GameObject::Create("tile" + std::to_string(made++), parent);
                    object->AddComponent<TileMono>()->hooks = &hooks;
                    return object;
                }};
    }
    RecyclableGameObjectManager& Pools() { return *RecyclableGameObjectManager::Instance(); }
    bool Init(int limit, bool alwaysNew) {
        return Pools().InitObjectPool(Original(), RecyclableType::Of<TileMono>(), limit, alwaysNew);
    }
    // The result of the lookup is used directly, so call this just while the tile pool is
    // registered.
    std::size_t Idle() { return Pools().TryGetPool(RecyclablePoolName::TileViewPool)->IdleCount(); }
    engine::GameObject* Take() { return Pools().GetObject(RecyclablePoolName::TileViewPool, board); }
    void Give(engine::GameObject* object) { Pools().RecycleObject(RecyclablePoolName::TileViewPool, object); }

    engine::Engine engine;
    engine::GameObject* board = engine::GameObject::Create("board");
    std::vector<LoggedLine> lines;
    Hooks hooks;
    int made = 0;
};

TEST_F(PoolsTest, IdleObjectsComeBackFirstInFirstOutUnderTheCallersParentAndInactive) {
    ASSERT_TRUE(Init(10, false));
    auto* a = Take();
    auto* b = Take();
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(a->ActiveSelf()) << "the caller activates it";
    EXPECT_EQ(a->Parent(), board);
    Give(a);
    Give(b);
    // Idle objects wait under the manager's object and no longer under the board.
    EXPECT_EQ(a->Parent(), RecyclableGameObjectManager::Trans()->GetGameObject());
    EXPECT_EQ(hooks.recycled, 2);
    EXPECT_EQ(Take(), a);
    EXPECT_EQ(Take(), b);
    // Still 2: both requests were served from the idle objects, in the order they were given back.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(b->Parent(), board);
    // The fetch hook runs for new and for reused objects alike, two of each here.
    EXPECT_EQ(hooks.fetched, 4);
    EXPECT_EQ(hooks.destroyed, 0);
}

struct WarmCase {
    const char* name;
    int limit;
    bool alwaysNew;
    int warm;
    std::size_t idle;
};

// Adds a parameter to the common fixture, so the helpers and counters above work unchanged.
class PoolsWarmTest : public PoolsTest, public ::testing::WithParamInterface<WarmCase> {};

TEST_P(PoolsWarmTest, AWarmUpNeverGoesPastTheLimitOrTheCap) {
    const WarmCase& c = GetParam();
    ASSERT_TRUE(Init(c.limit, c.alwaysNew));
    Pools().WarmObjectPool(RecyclablePoolName::TileViewPool, c.warm);
    EXPECT_EQ(Idle(), c.idle);
    // Objects made in advance have not been handed out, so the fetch hook must not have run.
    EXPECT_EQ(hooks.fetched, 0);
}

// A request for 15 stops at the limit of 10. The cap is 1000: asking for 1001 makes nothing at all
// instead of being cut down, while exactly 1000 is served when the limit allows it. A pool that
// keeps nothing, by limit 0 or by always making new objects, stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, PoolsWarmTest,
                         ::testing::Values(WarmCase{"UpToTheLimit", 10, false, 15, 10},
                                           WarmCase{"BelowTheLimit", 10, false, 4, 4},
                                           WarmCase{"OverTheCap", 10, false, 1001, 0},
                                           WarmCase{"AtTheCap", 2000, false, 1000, 1000},
                                           WarmCase{"LimitZero", 0, false, 5, 0},
                                           WarmCase{"AlwaysNew", 10, true, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoReuseCase {
    const char* name;
    int limit;
    bool alwaysNew;
};

class PoolsNoReuseTest : public PoolsTest, public ::testing::WithParamInterface<NoReuseCase> {};

TEST_P(PoolsNoReuseTest, EveryReturnDestroysAndEveryRequestMakes) {
    ASSERT_TRUE(Init(GetParam().limit, GetParam().alwaysNew));
    auto* a = Take();
    Give(a);
    // An object the pool does not keep gets the destroy hook in place of the recycle hook, not
    // both.
    EXPECT_EQ(hooks.destroyed, 1);
    EXPECT_EQ(hooks.recycled, 0);
    Give(Take());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Idle(), 0u);
    // Destroyed objects leave the scene by the end of a frame, so one has to pass before the
    // children are counted.
    engine.RunFrames(1);
    EXPECT_EQ(board->ChildCount(), 0u) << "the returned objects are gone";
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolsNoReuseTest,
                         ::testing::Values(NoReuseCase{"LimitZero", 0, false},
                                           NoReuseCase{"AlwaysNew", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolsTest, AFullPoolDestroysWhatComesBackAndClearingDropsTheIdleWithoutTelling) {
    ASSERT_TRUE(Init(1, false));
    auto* a = Take();
    auto* b = Take();
    Give(a);
    // The single place is taken by the first object, so this one is destroyed and the counter goes
    // to 1.
    Give(b);
    EXPECT_EQ(Idle(), 1u);
    EXPECT_EQ(hooks.destroyed, 1);
    Pools().ClearPoolByName(RecyclablePoolName::TileViewPool);
    EXPECT_EQ(Idle(), 0u);
    EXPECT_EQ(hooks.destroyed, 1) << "clearing does not call the destroy hook";
    EXPECT_TRUE(Pools().IsPoolExist(RecyclablePoolName::TileViewPool));
}

TEST_F(PoolsTest, MisuseIsReportedAndAnsweredWithNothing) {
    ASSERT_TRUE(Init(10, false));
    Pools().WarmObjectPool(RecyclablePoolName::TileViewPool, 2);
    // Asks for another limit and mode under the same name; neither may reach the existing pool.
    EXPECT_FALSE(Init(3, true)) << "a second pool of the name";
    EXPECT_EQ(Idle(), 2u) << "the first pool stays";
    // An original with a null maker converts to false and is refused, so no pool is registered
    // under its name.
    EXPECT_FALSE(Pools().InitObjectPool({RecyclablePoolName::HammerViewPool, nullptr},
                                        RecyclableType::Of<TileMono>(), 3, false));
    EXPECT_FALSE(Pools().IsPoolExist(RecyclablePoolName::HammerViewPool));
    EXPECT_EQ(Pools().GetObject(RecyclablePoolName::MagnetPool, board), nullptr);
    EXPECT_EQ(Pools().GetObject(RecyclablePoolName::TileViewPool, nullptr), nullptr);
    Pools().WarmObjectPool(RecyclablePoolName::GlassBoxPool, 3);

    struct Expected {
        std::string msg, error;
    };
    // In the order of the calls above. The successful setup and the warm-up of two log nothing, so
    // five lines are the whole output.
    const std::vector<Expected> expected{
        {"Recyclable - RecyclableManager pool name duplicate", "TileViewPool"},
        {"Recyclable - RecyclableManager pool original is not exist", "HammerViewPool"},
        {"Recyclable - RecyclableManager get action pool not exist", "MagnetPool"},
        {"Recyclable - RecyclableManager GetObject parent == null TileViewPool", ""},
        {"Recyclable - RecyclableManager warm action pool not exist", "GlassBoxPool"},
    };
    // Stops here on a wrong count, as the loop indexes the recorded lines by position.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].msg, expected[i].msg);
        EXPECT_EQ(lines[i].level, "P2");
        // The report about the missing parent carries no exception; it is compared as empty text.
        EXPECT_EQ(lines[i].exception ? WhatOf(lines[i].exception) : "", expected[i].error) << lines[i].msg;
    }
}

TEST_F(PoolsTest, AfterItsPoolIsDestroyedAnObjectGivenBackIsDestroyed) {
    ASSERT_TRUE(Init(10, false));
    auto* a = Take();
    Pools().WarmObjectPool(RecyclablePoolName::TileViewPool, 3);
    Pools().DestroyPoolByName(RecyclablePoolName::TileViewPool);
    EXPECT_FALSE(Pools().IsPoolExist(RecyclablePoolName::TileViewPool));
    // The Ref turns empty once its object is destroyed, which the raw pointer could not show.
    engine::Ref<engine::GameObject> kept(a);
    Give(a);
    engine.RunFrames(1);
    EXPECT_FALSE(kept);
    // The three objects made in advance lay under the manager's object and went with the pool.
    EXPECT_EQ(RecyclableGameObjectManager::Trans()->GetGameObject()->ChildCount(), 0u);
    EXPECT_TRUE(Init(10, false)) << "the name is free again";
}

// Plain objects.

struct Mark : RecyclableElement {
    // Static because the pool makes elements with make_unique and no arguments, which leaves no
    // way to hand counters to a single one.
    static inline Hooks* hooks = nullptr;
    RecyclablePoolName GetPoolId() const override { return RecyclablePoolName::TileTipsPool; }
    void OnRecyclableFetched() override { ++hooks->fetched; }
    void OnRecyclableRecycled() override { ++hooks->recycled; }
    void OnRecyclableDestroy() override { ++hooks->destroyed; }
};

// Inherits the pool name, but a plain Mark is not an OtherMark, so the pool's dynamic_cast to it
// gives null.
struct OtherMark : Mark {};

class PlainPoolsTest : public PoolsTest {
protected:
    // Points the shared counters at this test's own before a hook can run on a Mark.
    PlainPoolsTest() { Mark::hooks = &hooks; }
    RecyclableManager& Plain() { return RecyclableManager::Instance(); }
    static constexpr RecyclablePoolName Tips = RecyclablePoolName::TileTipsPool;
};

TEST_F(PlainPoolsTest, ReusesFirstInFirstOutUpToTheLimit) {
    ASSERT_TRUE(Plain().InitObjectPool(Mark{}, 2, false));
    EXPECT_FALSE(Plain().InitObjectPool(Mark{}, 5, true));
    auto a = Plain().GetObject<Mark>(Tips);
    auto b = Plain().GetObject<Mark>(Tips);
    auto c = Plain().GetObject<Mark>(Tips);
    Mark* first = a.get();
    Mark* second = b.get();
    Plain().RecycleObject(Tips, std::move(a));
    Plain().RecycleObject(Tips, std::move(b));
    // Two are idle already and the limit is 2, so the third gets the destroy hook and is deleted.
    Plain().RecycleObject(Tips, std::move(c));
    EXPECT_EQ(hooks.recycled, 2);
    EXPECT_EQ(hooks.destroyed, 1);
    // The returned pointer is a temporary that deletes the object at the end of the statement.
    // After this line and the next, the pool is empty again, which the size checks below build on.
    EXPECT_EQ(Plain().GetObject<Mark>(Tips).get(), first);
    EXPECT_EQ(Plain().GetObject<Mark>(Tips).get(), second);
    EXPECT_EQ(Plain().GetObject<Mark>(RecyclablePoolName::HammerViewPool), nullptr);
    Plain().WarmObjectPool<Mark>(Tips, 1001);
    EXPECT_EQ(Plain().TryGetPool(Tips)->Objects.size(), 0u);
    // Warming goes through RecycleObject until the limit of 2 is reached, so the other 13 are not
    // made.
    Plain().WarmObjectPool<Mark>(Tips, 15);
    EXPECT_EQ(Plain().TryGetPool(Tips)->Objects.size(), 2u);
}

TEST_F(PlainPoolsTest, AskingForTheWrongTypeIsReportedAndTheIdleObjectStays) {
    ASSERT_TRUE(Plain().InitObjectPool(Mark{}, 5, false));
    Plain().WarmObjectPool<Mark>(Tips, 1);
    std::unique_ptr<OtherMark> wrong;
    // The pool tests the type of the front object before releasing it, so the failed request
    // leaves the queue as it was.
    EXPECT_NO_THROW(wrong = Plain().GetObject<OtherMark>(Tips));
    EXPECT_EQ(wrong, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].module, "Recyclable");
    EXPECT_EQ(lines[0].level, "P2");
    EXPECT_EQ(Plain().TryGetPool(Tips)->Objects.size(), 1u);
    EXPECT_NE(Plain().GetObject<Mark>(Tips), nullptr);
    // The refused request returned before its fetch hook, so just the last one counts.
    EXPECT_EQ(hooks.fetched, 1);
}

}  // namespace
