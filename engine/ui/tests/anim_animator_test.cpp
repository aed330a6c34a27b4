/*
 * Tests the animator by stepping the engine in fixed frames and checking states, blends, events,
 * curves and log entries, then feeds broken JSON to the clip and controller parsers. Most animator
 * tests share the controller read in AnimatorTest::SetUp, whose handlers record each event with
 * its game time. Expected numbers follow from counting frames of 1/64 s against the clip lengths
 * in that content file, so a change to its lengths, event times or state order breaks them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/view/view_asset.h"
#include "testing/temp_dir.h"

namespace engine::anim {
namespace {

constexpr double kDt = 1.0 / 64;  // exact in binary, so clip ends land on frame boundaries

class AnimatorTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        controller = AnimatorController::LoadContent("Animations/PopupFrame.controller.json");
        animator = GameObject::Create("popup")->AddComponent<Animator>();
        animator->SetController(controller);
        for (const char* fn : {"OnShow", "OnShowEnd", "OnPulse"}) {
            // The lambda copies `fn`, a pointer to a string literal, so it stays valid after the
            // loop. `this` lets it add to the fixture's list.
            animator->SetEventHandler(fn, [this, fn](const std::string& text) {
                events.push_back({std::string(fn) + ":" + text, Time::GameTime()});
            });
        }
    }
    // One event as it was heard: "function:text", and the game time when its handler ran.
    struct Fired {
        std::string what;
        double at;
    };
    std::shared_ptr<const AnimatorController> controller;
    Animator* animator = nullptr;
    std::vector<Fired> events;
};

TEST(StringHashTest, OneHashForEveryName) {
    // Both expected hashes in this test lie above the largest int32, so the casts keep their 32
    // bits and yield negative numbers. The static_assert also requires that the hash can be
    // computed at compile time.
    static_assert(StringToHash("") == static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(StringToHash("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_NE(StringToHash("Idle"), StringToHash("idle"));
}

TEST_F(AnimatorTest, StateEndsAfterClipLengthAndFiresEventsAtTheirTimes) {
    animator->Play("Show");
    // The request shows at the next update; the same frame still reads the old state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    std::vector<float> normalized;
    // Show lasts 0.5 s, which is 32 frames, so each Tick adds 1/32 of the clip. Frames 1 to 31
    // read 1/32 up to 31/32 and stay inside the state; the 32nd Tick below ends it.
    for (int frame = 1; frame <= 31; ++frame) {
        engine.Tick(kDt);
        auto info = animator->GetCurrentAnimatorStateInfo(0);
        ASSERT_TRUE(info.IsName("Show")) << frame;
        ASSERT_TRUE(info.IsName("Base Layer.Show"));
        EXPECT_EQ(info.shortNameHash, StringToHash("Show"));
        EXPECT_FLOAT_EQ(info.length, 0.5f);
        normalized.push_back(info.normalizedTime);
    }
    EXPECT_FLOAT_EQ(normalized.front(), 1.0f / 32);
    EXPECT_FLOAT_EQ(normalized.back(), 31.0f / 32);
    engine.Tick(kDt);  // t = 0.5: the clip ends and its exit transition moves on at once
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(animator->IsInTransition(0));

    // Stops the test on a wrong count, before the indexing below could read past the end. The
    // first event carries the time kDt because it is heard in the first update after Play, and the
    // end event still fires in the Tick that leaves the state.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].what, "OnShow:start");
    EXPECT_DOUBLE_EQ(events[0].at, kDt);
    EXPECT_EQ(events[1].what, "OnShow:half");
    EXPECT_DOUBLE_EQ(events[1].at, 0.25);
    EXPECT_EQ(events[2].what, "OnShowEnd:end");
    EXPECT_DOUBLE_EQ(events[2].at, 0.5);
}

TEST_F(AnimatorTest, LoopingStateCountsLoopsAndFiresEachPass) {
    engine.RunFrames(160, kDt);  // 2.5 s of the looping idle state
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.loop);
    // The whole part counts finished loops and the fraction is the place in the current one:
    // 160/64 = 2.5 s in a clip of 1 s. The pulse in the middle of the clip has then fired three
    // times, the last on the final frame.
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.5f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_DOUBLE_EQ(events[0].at, 0.5);
    EXPECT_DOUBLE_EQ(events[1].at, 1.5);
    EXPECT_DOUBLE_EQ(events[2].at, 2.5);
}

// Both animators use the same controller and clip, so an event stored in the clip itself would
// reach `other` as well. Its handler counts pulses to show that this does not happen.
TEST_F(AnimatorTest, AddedEventsFireOnThisAnimatorOnlyUntilRemoved) {
    const std::string clip = controller->layers[0].states[0].clip->name;  // the looping idle state
    auto* other = GameObject::Create("other")->AddComponent<Animator>();
    other->SetController(controller);
    int otherHeard = 0;
    other->SetEventHandler("OnPulse", [&otherHeard](const std::string&) { ++otherHeard; });
    animator->AddClipEvent(clip, {0.25f, "OnPulse", "added"});
    engine.RunFrames(64, kDt);  // one pass of the idle clip
    std::vector<std::string> added;
    // The list also holds the clip's own pulses, which go to the same function; only the text
    // tells the added one apart.
    for (const auto& e : events)
        if (e.what == "OnPulse:added") added.push_back(e.what);
    EXPECT_EQ(added.size(), 1u);
    // The result is the number of events removed, so the same call a second time gives 0.
    EXPECT_EQ(animator->RemoveClipEvents(clip, "OnPulse", "added"), 1);
    EXPECT_EQ(animator->RemoveClipEvents(clip, "OnPulse", "added"), 0);
    const auto before = events.size();
    const int otherBefore = otherHeard;
    engine.RunFrames(64, kDt);
    // Starts at the entries of the second pass, since the first pass rightly holds the added
    // event.
    for (std::size_t i = before; i < events.size(); ++i) EXPECT_NE(events[i].what, "OnPulse:added");
    // The other animator heard only the clip's own events, the same number each pass.
    EXPECT_EQ(otherHeard, 2 * otherBefore);
}

TEST_F(AnimatorTest, TriggerStartsTransitionThatEndsAfterItsDuration) {
    engine.RunFrames(2, kDt);
    animator->SetTrigger("Show");
    EXPECT_TRUE(animator->GetTrigger(StringToHash("Show")));
    engine.Tick(kDt);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->GetTrigger(StringToHash("Show")));  // consumed
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Show"));
    engine.RunFrames(6, kDt);  // 6/64 s < 0.1 s
    EXPECT_TRUE(animator->IsInTransition(0));
    // Seven frames after the blend began, 7/64 s is about 0.109 s and past its 0.1 s. The Tick
    // that took the trigger did not advance Show, so its time below is 7/64 s of 0.5 s, or 7/32.
    engine.Tick(kDt);
    EXPECT_FALSE(animator->IsInTransition(0));
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Show"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 7.0f / 32);  // the destination ran during the blend

    // The any-state transition reaches Hide from wherever the layer is.
    animator->SetTrigger(StringToHash("Hide"));
    engine.Tick(kDt);
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Hide"));
}

// A trigger that is reset before the next update starts nothing. The two warnings stand for the
// two unknown names, one trigger and one state; the known trigger adds none.
TEST_F(AnimatorTest, ResetTriggerAndUnknownNamesChangeNothing) {
    animator->SetTrigger("Show");
    animator->ResetTrigger("Show");
    animator->SetTrigger("NoSuchTrigger");
    animator->Play("NoSuchState");
    engine.RunFrames(3, kDt);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(AnimatorTest, PlayFromNormalisedTimeSkipsEarlierEvents) {
    // Half of the 0.5 s clip is 0.25 s, exactly where the "half" event lies. The start event lies
    // earlier and must stay silent, and the one Tick adds 1/32.
    animator->Play("Show", 0, 0.5f);
    engine.Tick(kDt);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 1.0f / 32);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, "OnShow:half");  // an event at the start point plays
}

TEST_F(AnimatorTest, CurvesDriveBoundPropertiesAndClipsSample) {
    std::vector<float> scales;
    animator->BindProperty("scale", [&](float v) { scales.push_back(v); });
    animator->Play("Show");
    // 16 frames are 0.25 s, half of Show; the bound setter last received the curve's value at that
    // point.
    engine.RunFrames(16, kDt);
    EXPECT_NEAR(scales.back(), 0.5f, 1e-5f);

    // Clips are picked by their place in the content file: state 0 is the looping idle, state 1 is
    // Show.
    auto show = controller->layers[0].states[1].clip;
    EXPECT_NEAR(show->Sample("scale", 0.125f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(show->Sample("alpha", 0.2f), 0.0f);  // stepped key holds
    EXPECT_FLOAT_EQ(show->Sample("alpha", 0.25f), 1.0f);
    // For a property without a curve, Sample gives back the caller's fallback, here -1.
    EXPECT_FLOAT_EQ(show->Sample("missing", 0.1f, -1), -1);
    auto idle = controller->layers[0].states[0].clip;
    // In the clip of 1 s, 2.5 s wraps to 0.5 s.
    EXPECT_NEAR(idle->Sample("scale", 2.5f), 1.05f, 1e-5f);  // looping clips wrap
}

TEST_F(AnimatorTest, ThrowingOrMissingHandlerIsLoggedAndOthersStillRun) {
    animator->SetEventHandler("OnShow", [](const std::string&) { throw std::runtime_error("boom"); });
    animator->RemoveEventHandler("OnShowEnd");
    animator->Play("Show");
    engine.RunFrames(40, kDt);
    // Show calls OnShow twice, at its start and at its half, and the handler throws both times.
    // The sum accepts either log type. 40 frames run past the clip's 32, so the last check shows
    // that the failures did not keep the state from ending.
    EXPECT_EQ(log.Count(LogType::Exception) + log.Count(LogType::Error), 2u);
    EXPECT_GE(log.Count(LogType::Warning), 1u);  // OnShowEnd has no receiver
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Needs no engine, since these tests only parse. The folder holds a single valid clip, which the
// controller cases can refer to.
class AnimationDataTest : public ::testing::Test {
protected:
    // Must be declared before `dir`, which is initialised from it: members are built in the order
    // of declaration.
    corvane::testing::TempDir temp{"anim-data"};
    const std::filesystem::path& dir = temp.Path();
    void SetUp() override { temp.Write("ok.clip.json", R"({"name":"ok","length":1})"); }
};

TEST_F(AnimationDataTest, BrokenFilesFailWithTheirReason) {
    // `reason` is only a part of the message, so the wording around it can change without breaking
    // the test.
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case clips[] = {
        {"{", "not valid JSON"},
        {"[]", "JSON object"},
        {R"({"length":1})", "\"name\" is missing"},
        {R"({"name":"c","length":0})", "\"length\" must be above 0"},
        {R"({"name":"c","length":"x"})", "\"length\" must be a number"},
        {R"({"name":"c","length":1,"events":[{"time":2,"function":"f"}]})", "outside the clip"},
        {R"({"name":"c","length":1,"curves":[{"property":"p","keys":[{"time":0,"weightedMode":7}]}]})",
         "weightedMode"},
        // Far beyond any int: refused the same way, never converted.
        {R"({"name":"c","length":1,"curves":[{"property":"p","keys":[{"time":0,"weightedMode":1e20}]}]})",
         "weightedMode"},
        {R"({"name":"c","length":1,"curves":[{"property":"p","keys":[{"time":0,"weightedMode":-3e9}]}]})",
         "weightedMode"},
    };
    for (const auto& c : clips) {
        try {
            AnimationClip::Parse(c.json, "clip.json");
            // Notes the failure and goes on with the next case, where FAIL would leave the whole
            // test.
            ADD_FAILURE() << c.json;
        } catch (const AnimationDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // The name given to Parse must appear in the message, so that a reader can tell which
            // file is at fault.
            EXPECT_NE(std::string(e.what()).find("clip.json"), std::string::npos);
        }
    }
    // The last three cases differ only in the clip's path: one climbs out of the folder, one is
    // absolute, and one is well formed but names a file that does not exist. Each must give its
    // own reason.
    const Case controllers[] = {
        {R"({"name":"c","layers":[]})", "needs a layer"},
        {R"({"name":"c","layers":[{"name":"L","states":[{"name":"A"}],"defaultState":"B"}]})",
         "unknown default state"},
        {R"({"name":"c","layers":[{"name":"L","states":[{"name":"A","transitions":[{"to":"Z","trigger":"t"}]}]}]})",
         "unknown state \"Z\""},
        {R"({"name":"c","layers":[{"name":"L","states":[{"name":"A","transitions":[{"to":"A","trigger":"t"}]}]}]})",
         "unknown trigger"},
        {R"({"name":"c","layers":[{"name":"L","states":[{"name":"A","transitions":[{"to":"A"}]}]}]})",
         "needs a trigger or an exit time"},
        {R"({"name":"c","layers":[{"name":"L","states":[{"name":"A"},{"name":"A"}]}]})", "twice"},
        {R"({"name":"c","layers":[{"name":"L","states":[{"name":"A","clip":"../secret.json"}]}]})",
         "leaves the content folder"},
        {R"({"name":"c","layers":[{"name":"L","states":[{"name":"A","clip":"/etc/passwd"}]}]})",
         "not a relative content path"},
        {R"({"name":"c","layers":[{"name":"L","states":[{"name":"A","clip":"none.clip.json"}]}]})",
         "cannot be read"},
    };
    for (const auto& c : controllers) {
        try {
            // `dir` is the folder that clip paths are resolved against.
            AnimatorController::Parse(c.json, "ctl.json", dir);
            ADD_FAILURE() << c.json;
        } catch (const AnimationDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    auto ok = AnimatorController::Parse(
        R"({"name":"c","layers":[{"name":"L","states":[{"name":"A","clip":"ok.clip.json"},{"name":"B","clip":"ok.clip.json"}]}]})",
        "ctl.json", dir);
    EXPECT_EQ(ok->layers[0].states[0].clip, ok->layers[0].states[1].clip);  // one clip read once
}

// A view asset carries an animator with its controller; a controller that cannot be read fails
// the asset with the field named.
TEST_F(AnimatorTest, AViewAssetCarriesAnAnimatorAndABadControllerFailsIt) {
    auto asset = view::ViewAsset::Parse(
        R"({"format": 1, "root": {"name": "Fx", "components": [{"type": "Animator", "fields": {"controller":
            "Animations/PopupFrame.controller.json", "speed": 2}}]}})",
        "Fx.view");
    auto* made = asset->Instantiate(nullptr)->GetComponent<Animator>();
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->Controller());
    // Compares the number of layers and not the pointers, so the test does not demand that both
    // loads share one controller.
    EXPECT_EQ(made->Controller()->layers.size(), controller->layers.size());
    EXPECT_EQ(made->Speed(), 2.0f);

    // Parsing stands outside the try block because it must succeed: the controller's path is
    // followed only when the asset is instantiated, and that call has to throw.
    auto bad = view::ViewAsset::Parse(
        R"({"format": 1, "root": {"name": "Fx", "components": [{"type": "Animator", "fields": {"controller":
            "Animations/Missing.controller.json"}}]}})",
        "Bad.view");
    try {
        bad->Instantiate(nullptr);
        FAIL() << "a missing controller was taken";
    } catch (const view::ViewAssetError& e) {
        EXPECT_NE(std::string(e.what()).find("controller"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine::anim
