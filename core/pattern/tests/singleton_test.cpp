/*
 * Checks the plain singleton: made on first access, stored before OnCreate runs, and kept until a
 * reset. Small types each bring one situation, such as a failing constructor, a failing OnCreate,
 * a slow OnCreate or a second singleton made on the way. Counted and Other write to the shared
 * g_trace, from which the tests read construction and destruction order. The fixture clears that
 * list before each test and destroys all singletons after it, so each test starts without
 * instances.
 */
#include "core/pattern/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/pattern/singleton_registry.h"

namespace singleton_test {

using QxLib::Basic::Pattern::Singleton;

std::vector<std::string> g_trace;

class Counted : public Singleton<Counted> {
public:
    Counted() { g_trace.push_back("construct"); }
    ~Counted() override { g_trace.push_back("destroy Counted"); }
    int creates = 0;
    Counted* seenInOnCreate = nullptr;

protected:
    void OnCreate() override {
        ++creates;
        g_trace.push_back("OnCreate");
        seenInOnCreate = &Instance();  // reentrant: the instance being set up
    }
};

class Other : public Singleton<Other> {
public:
    ~Other() override { g_trace.push_back("destroy Other"); }
    Counted* counted = nullptr;

protected:
    void OnCreate() override { counted = &Counted::Instance(); }  // makes another type on the way
};

class FailingOnCreate : public Singleton<FailingOnCreate> {
public:
    int creates = 0;

protected:
    void OnCreate() override {
        ++creates;
        throw std::runtime_error("OnCreate failed");
    }
};

std::atomic<int> g_failingConstructions{0};
class FailingConstructor : public Singleton<FailingConstructor> {
public:
    FailingConstructor() {
        // fetch_add returns the value before the addition, so the first construction sees 0 and
        // throws, while the second sees 1 and succeeds.
        if (g_failingConstructions.fetch_add(1) == 0) throw std::runtime_error("constructor failed");
    }
};

std::atomic<int> g_slowCreates{0};
class Slow : public Singleton<Slow> {
protected:
    void OnCreate() override {
        g_slowCreates.fetch_add(1);
        // Holds OnCreate open long enough for the other threads to arrive while the instance is
        // still being set up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

// A singleton reached through an abstract base of its own, as the PvP system bases are.
template <class T>
class SystemBase : public Singleton<T> {
public:
    virtual std::string Name() const = 0;
};
class ConcreteSystem : public SystemBase<ConcreteSystem> {
public:
    std::string Name() const override { return "concrete"; }
};

class PatternSingleton : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }
};

TEST_F(PatternSingleton, MadeOnFirstUseStoredBeforeOnCreateWhichRunsOnce) {
    Counted& first = Counted::Instance();
    Counted& second = Counted::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.creates, 1);
    EXPECT_EQ(first.seenInOnCreate, &first);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"construct", "OnCreate"}));
}

TEST_F(PatternSingleton, SecondConstructionThrowsNamingTheType) {
    Counted::Instance();
    try {
        Counted byHand;
        FAIL() << "constructed a second instance";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This singleton_test::Counted Singleton is not null !");
    }
    // The rejected construction left the stored instance alone: it is still the one whose OnCreate
    // ran once.
    EXPECT_EQ(Counted::Instance().creates, 1);
}

TEST_F(PatternSingleton, ConstructionByHandBeforeTheInstanceIsAllowedAndSeparate) {
    // A local object, destroyed when the test body ends; the stored instance stays until TearDown.
    Counted byHand;
    EXPECT_NE(&Counted::Instance(), &byHand);
}

TEST_F(PatternSingleton, OnCreateMayMakeOtherSingletons) {
    Other& other = Other::Instance();
    EXPECT_EQ(other.counted, &Counted::Instance());
}

TEST_F(PatternSingleton, FailingOnCreateReachesTheCallerAndTheInstanceStays) {
    EXPECT_THROW(FailingOnCreate::Instance(), std::runtime_error);
    FailingOnCreate& kept = FailingOnCreate::Instance();  // no second OnCreate, so no throw
    EXPECT_EQ(kept.creates, 1);
}

TEST_F(PatternSingleton, FailingConstructorStoresNothing) {
    // The counter is a global that TearDown does not touch, so it is set back here to make the
    // first construction fail on a repeated run too.
    g_failingConstructions = 0;
    EXPECT_THROW(FailingConstructor::Instance(), std::runtime_error);
    FailingConstructor::Instance();
    // One failed and one successful construction. A count of 1 would mean that the failed attempt
    // had been kept as the instance.
    EXPECT_EQ(g_failingConstructions.load(), 2);
}

TEST_F(PatternSingleton, ThreadsReadingAtOnceGetOneObjectAndOneOnCreate) {
    g_slowCreates = 0;
    constexpr int kThreads = 8;
    // The latch opens when all eight threads have arrived, so their first calls to Instance() fall
    // as close together as possible.
    std::latch go(kThreads);
    std::vector<Slow*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // i is captured by value, because the loop goes on changing its own copy; each thread
            // then writes only its own element of seen.
            go.arrive_and_wait();
            seen[i] = &Slow::Instance();
        });
    // Joining first makes the threads' writes to seen visible to the checks below.
    for (auto& t : threads) t.join();
    for (Slow* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(g_slowCreates.load(), 1);
}

TEST_F(PatternSingleton, AbstractIntermediateBase) {
    EXPECT_EQ(ConcreteSystem::Instance().Name(), "concrete");
}

TEST_F(PatternSingleton, ResetForTestsDestroysAndTheNextAccessMakesAFreshOne) {
    // 41 marks the old object. A fresh one starts at 0 and its OnCreate raises that to 1, so
    // reading 1 later proves the replacement.
    Counted::Instance().creates = 41;
    Counted::ResetForTests();
    EXPECT_EQ(g_trace.back(), "destroy Counted");
    EXPECT_EQ(Counted::Instance().creates, 1);
}

TEST_F(PatternSingleton, ResetAllDestroysTheMostRecentlyMadeFirst) {
    Other::Instance();  // makes Counted inside its OnCreate, after Other was stored
    // Drops the entries written while Counted was made, leaving only the destruction order to
    // compare.
    g_trace.clear();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"destroy Counted", "destroy Other"}));
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();  // nothing left
    EXPECT_EQ(g_trace.size(), 2u);
}

}  // namespace singleton_test
