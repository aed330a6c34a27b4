/*
 * Checks named tags, whose values are computed when they are read, and the logging context that
 * offers its session, trace, id, name and age as such tags. A derived context keeps the trace and
 * session but has its own name and id. Casting a context gives the context itself or null, its log
 * lines carry the trace, and new ids stay unique when several threads make them at once.
 */
#include "core/logic/context.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/logic/event_emitter.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/tag.h"
#include "core/regex.h"
#include "testing/log_capture.h"

namespace {

using Visited = std::vector<std::pair<std::string, std::string>>;

Visited Visit(const Logic::Pb::ITag& tags) {
    // Reads each value once, in tag order, which matters for getters that change state when read.
    Visited out;
    tags.EachTag([&](const std::string& k, const std::string& v) { out.emplace_back(k, v); });
    return out;
}

TEST(LogicTag, KeysKeepTheirFirstPlace) {
    Logic::Tag tag;
    int calls = 0;
    // Setting "a" again replaces its getter but keeps its place before "b". The new getter counts
    // its reads: the visit below gives "h1", and the GetTag after it gives "h2".
    tag.SetTag("a", [] { return std::string("f"); })
        .SetTag("b", [] { return std::string("g"); })
        .SetTag("a", [&] { return "h" + std::to_string(++calls); });
    EXPECT_EQ(Visit(tag), (Visited{{"a", "h1"}, {"b", "g"}}));
    EXPECT_EQ(tag.GetTag("a"), "h2");  // values are computed on every read
    EXPECT_EQ(tag.GetTag("missing"), "");
    EXPECT_TRUE(tag.HasTag("b"));
    EXPECT_FALSE(tag.HasTag("missing"));
    // A null getter is refused before the name is stored, so "c" does not exist afterwards.
    EXPECT_THROW(tag.SetTag("c", nullptr), std::invalid_argument);
    EXPECT_FALSE(tag.HasTag("c"));
}

TEST(LogicContext, TagsAndDerivedContexts) {
    auto ctx = std::make_shared<Logic::Context>("loader", "trace-1", "session-1");
    auto tags = Visit(*ctx);
    ASSERT_EQ(tags.size(), 5u);
    EXPECT_EQ(tags[0], (std::pair<std::string, std::string>{"session", "session-1"}));
    EXPECT_EQ(tags[1], (std::pair<std::string, std::string>{"trace", "trace-1"}));
    EXPECT_EQ(tags[2], (std::pair<std::string, std::string>{"id", ctx->Id()}));
    EXPECT_EQ(tags[3], (std::pair<std::string, std::string>{"name", "loader"}));
    EXPECT_EQ(tags[4].first, "ms");

    // "ms" counts from the context's creation.
    auto from = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - from < std::chrono::milliseconds(5)) std::this_thread::yield();
    // The context was made before from was taken, so it is at least 5 ms old by now. The tag is
    // decimal text, hence stoll.
    EXPECT_GE(std::stoll(ctx->GetTag("ms")), 5);

    auto child = ctx->NewContext("child");
    EXPECT_EQ(child->Name(), "child");
    EXPECT_EQ(child->Trace(), "trace-1");
    EXPECT_EQ(child->Session(), "session-1");
    EXPECT_NE(child->Id(), ctx->Id());
    EXPECT_EQ(child->GetTag("name"), "child");
}

TEST(LogicContext, AsAnswersWithItselfOrNull) {
    auto ctx = std::make_shared<Logic::Context>("n", "t", "s");
    EXPECT_EQ(ctx->As<Logic::Context>(), ctx);
    EXPECT_EQ(ctx->As<Logic::Pb::IContext>(), std::static_pointer_cast<Logic::Pb::IContext>(ctx));
    // Tag is a base class of Context, so the comparison is made on the address of that base part.
    EXPECT_EQ(ctx->As<Logic::Tag>().get(), static_cast<Logic::Tag*>(ctx.get()));
    EXPECT_EQ(ctx->As<Logic::EventEmitter>(), nullptr);
    // With no boot published there is no router to build a routed context over.
    EXPECT_EQ(ctx->As<Logic::Pb::IRouteContext>(), nullptr);
}

TEST(LogicContext, LogWritesTheTrace) {
    // Has to exist before Log is called in order to see the entry.
    corvane::testing::LogCapture log;
    Logic::Context("n", "abc123", "s").Log("loaded 3 rows");
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Info);
    EXPECT_EQ(entries[0].message, "[Logic] [trace:abc123] loaded 3 rows");
}

TEST(LogicContext, NewIdIsUniqueHexFromAnyThread) {
    const core::Regex hex32("^[0-9a-f]{32}$");
    constexpr int kThreads = 4, kEach = 500;
    // One list per thread, created up front. Each thread appends to its own list, so no lock is
    // needed; t is captured by value because the loop goes on changing it.
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) made[t].push_back(Logic::Context::NewID());
        });
    }
    // The lists may be read once the threads writing them have ended.
    for (auto& th : threads) th.join();
    std::set<std::string> all;
    for (auto& ids : made) {
        for (auto& id : ids) {
            EXPECT_TRUE(hex32.Search(id)) << id;
            all.insert(id);
        }
    }
    // 4 threads with 500 ids each make 2000. A set drops repeats, so a single duplicate would
    // leave fewer.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

}  // namespace
