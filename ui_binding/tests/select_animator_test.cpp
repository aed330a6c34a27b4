/*
 * Drives UiAnimator and its context with animations that append to an event list, so a test checks
 * order by comparing strings. Most tests play an action text, a comma-separated list of names with
 * an optional query, through PlayFrames, which runs engine frames until the play ends. The query's
 * values go into the context first, the animations take their arguments from there, and the
 * context falls back to the data tree for what it lacks itself. A table of texts at the end checks
 * the parsing of action texts on its own, with no engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/router.h"
#include "core/logic/value.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "testing/log_capture.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/select/ui_action_text.h"
#include "ui_binding/select/ui_animator.h"

namespace {

using Logic::Dictionary;
using Logic::Object;
using Logic::Ui::IUiAnimatorContext;
using Logic::Ui::UiAnimation;
using Logic::Ui::UiAnimationAttribute;
using Logic::Ui::UiAnimator;
using Logic::Ui::UiAnimatorContext;
using Logic::Ui::UiAnimatorContextPtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three strings come back from the context as Name(), Trace() and Session(), and "test" also
// shows up in the title event.
std::shared_ptr<Logic::RouteContext> MakeRouteContext() {
    return std::make_shared<Logic::RouteContext>(std::make_shared<Logic::Router>(), "test", "trace",
                                                 "session");
}

// Gives the test a component on which it can start a routine.
class Host : public engine::Behaviour {};

// Records what its animations did, frame by frame.
struct Script {
    // Not owned; it points at the fixture's list, which has to outlive the script.
    std::vector<std::string>* events;

    // A coroutine: name is taken by value because the body still needs it after the caller's
    // string may be gone. With frames 0 it never waits, so start and end follow each other
    // directly.
    engine::Routine Frames(std::string name, int frames) {
        events->push_back(name + " start");
        for (int i = 0; i < frames; ++i) co_yield engine::NextFrame;
        events->push_back(name + " end");
    }
    // A plain function that returns the routine of Frames, not a coroutine itself. The title event
    // is therefore recorded during the call, ahead of "show start".
    engine::Routine Show(UiAnimatorContextPtr ctx, std::string title) {
        events->push_back("title " + title + " from " + ctx->Name());
        return Frames("show", 2);
    }
    engine::Routine Fade(std::int32_t level) { return Frames("fade" + std::to_string(level), 1); }
    engine::Routine Pulse() { return Frames("pulse", 1); }
    // With no co_yield in it, this throws from the call itself and never hands back a routine.
    engine::Routine Broken() { throw std::runtime_error("no sprite"); }

    // Two entries share "show" and two share "broken", which makes each pair a group played side
    // by side. "fade.level" is a path into the context's values, and the entry with the empty name
    // is there to be left out.
    static std::vector<UiAnimation<Script>> UiAnimations() {
        return {{UiAnimationAttribute("show", {"title"}), &Script::Show},
                {UiAnimationAttribute("show", {"fade.level"}), &Script::Fade},
                {UiAnimationAttribute("pulse"), &Script::Pulse},
                {UiAnimationAttribute("", {}), &Script::Pulse},
                {UiAnimationAttribute("broken"), &Script::Broken},
                {UiAnimationAttribute("broken"), &Script::Pulse}};
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // The context shares the tree, so a test that later removes a key from the tree changes what
    // the context reads.
    AnimatorTest() : script{&events}, animator(script) {
        tree->Set({"name"}, "Bob");
        tree->Set({"fade", "level"}, 3);
        ctx = std::make_shared<UiAnimatorContext>(MakeRouteContext(), tree);
    }

    // Starts the play and counts the frames until it ends.
    int PlayFrames(const std::string& uri) {
        bool done = false;
        // Captures nothing on purpose: captures would live in the lambda object and not in the
        // coroutine's frame. The context and text are moved in by value, and done is set only once
        // the inner play has ended.
        auto play = [](UiAnimator& a, UiAnimatorContextPtr c, std::string u, bool& d) -> engine::Routine {
            co_yield a.Play(std::move(c), std::move(u));
            d = true;
        };
        auto* host = engine::GameObject::Create("AnimatorHost")->AddComponent<Host>();
        // The routine runs up to its first wait inside this call, so a play with nothing to wait
        // for is done before the loop and counts 0 frames.
        host->StartRoutine(play(animator, ctx, uri, done));
        int frames = 0;
        while (!done && frames < 100) {
            engine.RunFrames(1);
            ++frames;
        }
        // -1 means not done after 100 frames, so a test's check for more than 0 fails both on that
        // and on a play that ended at once.
        return done ? frames : -1;
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    // Must stay above script and animator: members are built in declaration order, script takes
    // the address of events, and animator is built from script.
    std::vector<std::string> events;
    Script script;
    UiAnimator animator;
    std::shared_ptr<Logic::Data::DataObserver> tree = std::make_shared<Logic::Data::DataObserver>();
    std::shared_ptr<UiAnimatorContext> ctx;
};

TEST_F(AnimatorTest, ListedNamesPlayOneAfterAnotherAndOneNameSideBySide) {
    // %7Bname%7D decodes to {name}, which the tree turns into "Bob". Show waits two frames and
    // Fade one, so fade3 ends first, yet pulse starts only after the slower of the two.
    EXPECT_GT(PlayFrames("show,pulse?title=%7Bname%7D"), 0);
    EXPECT_THAT(events, ElementsAre("title Bob from test", "show start", "fade3 start", "fade3 end",
                                    "show end", "pulse start", "pulse end"));
}

TEST_F(AnimatorTest, UnknownOrEmptyNamesEndAtOnce) {
    EXPECT_FALSE(animator.HasAnimation(""));  // the unnamed entry is left out
    // The text splits into one unknown name and two empty ones.
    EXPECT_EQ(PlayFrames("nothing,,"), 0);    // within the call that starts it
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(AnimatorTest, QueryValuesAreSetBeforePlayingAndNullOnesSkipped) {
    // The label decodes to "{name} !", as + is a space and %21 an exclamation mark. Nothing holds
    // a score, so that pair gives null, and "broken" has no = and is dropped.
    EXPECT_GT(PlayFrames("pulse?label=%7Bname%7D+%21&score={score}&lvl={fade.level}&broken"), 0);
    EXPECT_EQ(Logic::Value::StringValue(ctx->Get("label")), "Bob !");
    EXPECT_TRUE(ctx->Get("score").IsNull());
    EXPECT_EQ(ctx->Get<std::int32_t>("lvl"), 3);
    EXPECT_FALSE(ctx->Get("").As<Dictionary>()->ContainsKey("broken"));
}

TEST_F(AnimatorTest, ItemWithAMissingTextArgumentIsSkippedAndItsGroupGoesOn) {
    // Without a name, {name} gives null and title is never set. Show takes text and is skipped,
    // while Fade still finds its level 3.
    tree->Remove({"name"});
    EXPECT_GT(PlayFrames("show?title={name}"), 0);
    EXPECT_THAT(events, ElementsAre("fade3 start", "fade3 end"));
}

TEST_F(AnimatorTest, NumberArgumentWithoutValueIsZero) {
    tree->Remove({"fade"});
    // No query is given, so both arguments are missing: the number falls back to 0, the text has
    // no such fallback.
    EXPECT_GT(PlayFrames("show"), 0);
    EXPECT_THAT(events, ::testing::Contains("fade0 start"));
    EXPECT_THAT(events, ::testing::Not(::testing::Contains("show start")));  // no title
}

TEST_F(AnimatorTest, ThrowingAnimationIsLoggedAndTheOthersRun) {
    EXPECT_GT(PlayFrames("broken,pulse"), 0);
    // Pulse runs twice, first as the second entry under "broken", then under its own name.
    EXPECT_THAT(events, ElementsAre("pulse start", "pulse end", "pulse start", "pulse end"));
    bool logged = false;
    for (const auto& entry : log.Entries())
        logged |= entry.message.find("[Logic] [UiAnimator] broken: no sprite") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Used animations join the group of their name: both wait one frame side by side, and the marked
// one comes first at the start and at the end. "extra" has no marked entry and exists only through
// UseAnimation.
TEST_F(AnimatorTest, UsedAnimationsPlayAfterTheMarkedOnes) {
    animator.UseAnimation("pulse", [this](const UiAnimatorContextPtr& c) {
        return script.Frames("used " + c->Get<std::string>("name"), 1);
    });
    animator.UseAnimation("extra", [this](const UiAnimatorContextPtr&) { return script.Frames("extra", 0); });
    EXPECT_GT(PlayFrames("pulse,extra"), 0);
    EXPECT_THAT(events, ElementsAre("pulse start", "used Bob start", "pulse end", "used Bob end",
                                    "extra start", "extra end"));
}

TEST_F(AnimatorTest, RefusesNullContextAndEmptyAnimation) {
    // The exception comes from the call to Play itself, before any routine is started.
    EXPECT_THROW(animator.Play(nullptr, "show"), std::invalid_argument);
    EXPECT_THROW(animator.UseAnimation("x", nullptr), std::invalid_argument);
    EXPECT_FALSE(animator.HasAnimation("x"));
    // Only the route context is required; a null tree is accepted, as the bare context below
    // shows.
    EXPECT_THROW(UiAnimatorContext(nullptr, tree), std::invalid_argument);
}

TEST_F(AnimatorTest, ContextReadsItsOwnValuesOverTheTree) {
    EXPECT_EQ(ctx->Get<std::string>("name"), "Bob");
    ctx->Set("name", "Ann");
    EXPECT_EQ(ctx->Get<std::string>(Logic::Data::KeyPath{"name"}), "Ann");
    EXPECT_EQ(Logic::Value::StringValue(tree->Get({"name"})), "Bob");  // the tree is untouched
    EXPECT_TRUE(ctx->Get("missing.key").IsNull());

    auto own = ctx->Get("");
    ASSERT_TRUE(own.Is<Dictionary>());
    EXPECT_EQ(own.As<Dictionary>()->Count(), 1u);
    // An empty string and an empty key path both name the context's own values, which here hold
    // just the name set above.
    EXPECT_EQ(ctx->Get(Logic::Data::KeyPath{}).As<Dictionary>(), own.As<Dictionary>());

    UiAnimatorContext bare(MakeRouteContext(), nullptr);
    EXPECT_TRUE(bare.Get("name").IsNull());
    EXPECT_EQ(bare.Name(), "test");
    EXPECT_EQ(bare.Trace(), "trace");
    EXPECT_EQ(bare.Session(), "session");
}

TEST_F(AnimatorTest, ContextSetBuildsDictionariesAlongThePath) {
    // The second Set replaces the 1 under "a" with a dictionary to reach b and c. The last two
    // have an empty path and change nothing, so the count below stays at 1.
    ctx->Set("a", 1).Set("a.b.c", "x").Set("", 5).Set(Logic::Data::KeyPath{}, 6);
    EXPECT_EQ(ctx->Get<std::string>("a.b.c"), "x");
    EXPECT_TRUE(ctx->Get("a").Is<Dictionary>());  // the scalar became a dictionary
    EXPECT_EQ(ctx->Get("").As<Dictionary>()->Count(), 1u);

    // A dictionary already on the path is kept and extended, unlike the scalar above.
    ctx->Set("d", Dictionary{{"keep", 1}}).Set("d.more", 2);
    EXPECT_EQ(ctx->Get<std::int32_t>("d.keep"), 1);
    EXPECT_EQ(ctx->Get<std::int32_t>("d.more"), 2);
}

struct ActionCase {
    const char* name;
    const char* text;
    const char* expectedName;
    std::vector<std::pair<std::string, std::string>> expected;  // key and the format's value over {}
};

// Lets the test framework print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const ActionCase& c) {
    return out << c.name;
}

class ActionTextCases : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionTextCases, Parses) {
    const ActionCase& c = GetParam();
    auto action = Logic::Ui::ParseUiActionText(c.text);
    EXPECT_EQ(action.Name, c.expectedName);
    std::vector<std::pair<std::string, std::string>> got;
    // Formats are read in their own order, so the comparison checks the position of the keys too.
    // {n} becomes "N", and a null result would show as "null".
    for (const auto& [key, format] : action.Formats)
        got.emplace_back(
            key, Logic::Value::StringValue(format.GetValue(Object(Dictionary{{"n", "N"}}))).value_or("null"));
    EXPECT_EQ(got, c.expected);
}

// In "a?x=1&y=2&x=3" the last x replaces the value but keeps first place, giving x=3, y=2. In
// "a?x&=&y=2&" the x and the empty tail have no = and drop out, while the lone = stays as an empty
// key with an empty value. An unescaped + turns into a space but %2B stays a plus, and a cut-off
// or non-hex escape is left as written.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionTextCases,
    ::testing::Values(ActionCase{"NameOnly", "show,pulse", "show,pulse", {}}, ActionCase{"Empty", "", "", {}},
                      ActionCase{"Pairs", "a?x=1&y=%7Bn%7D", "a", {{"x", "1"}, {"y", "N"}}},
                      ActionCase{"PlusAndEscapes", "a?t=%E2%9C%93+ok%2B", "a", {{"t", "\xE2\x9C\x93 ok+"}}},
                      ActionCase{"BadEscapesStay", "a?t=100%&u=%zz%4", "a", {{"t", "100%"}, {"u", "%zz%4"}}},
                      ActionCase{"PairsWithoutValueDropped", "a?x&=&y=2&", "a", {{"", ""}, {"y", "2"}}},
                      ActionCase{"ExtraPiecesIgnored", "a?x=1=2", "a", {{"x", "1"}}},
                      ActionCase{"LaterDuplicateWinsInPlace", "a?x=1&y=2&x=3", "a", {{"x", "3"}, {"y", "2"}}},
                      ActionCase{"OnlyFirstQuestionMarkSplits", "a?x=b?c", "a", {{"x", "b?c"}}},
                      ActionCase{"EmptyName", "?x=1", "", {{"x", "1"}}}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

}  // namespace
