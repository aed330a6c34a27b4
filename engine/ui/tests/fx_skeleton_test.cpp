// Skeletal animation on the manual clock: tracks played once or looping, their events,
// completions and ends, chaining from a completion, freezing, the data file's errors, skins and
// slots with an attachment remapped onto a sprite, and the placeholder drawing. Frames of 1/8 s keep every
// sum exact.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"

namespace engine::fx {
namespace {

// Plays animations on a SkeletonAnimation and compares what its track reports with exact lists of
// lines. The fixture's listeners write each start, end, completion and event into one trace,
// prefixed with the frame number, so a single comparison covers which calls came, in which frame
// and in which order. Time moves on only through Frames, so an animation set between two runs
// counts from the frame reached so far. The data tests parse JSON held in the test itself, and the
// drawing tests put a skeleton of their own on a canvas and read the quads it fills in.
constexpr double kDt = 0.125;

class FxSkeletonTest : public testing::EngineTest {
protected:
    // The listeners hang on the whole animation state, so they hear each entry put on a track,
    // even one set from inside a callback. The frame number is read when a call comes in, not
    // here: a start before any frame has run is written as frame 0.
    void SetUp() override {
        skeleton = GameObject::Create("lead")->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(SkeletonData::Load("Fx/Skeletons/lead.json"));
        auto* state = skeleton->AnimationState();
        auto frame = [] { return std::to_string(Time::FrameCount()) + " "; };
        state->Start.Add(
            [this, frame](TrackEntry& e) { trace.push_back(frame() + "start " + e.AnimationName()); });
        state->End.Add(
            [this, frame](TrackEntry& e) { trace.push_back(frame() + "end " + e.AnimationName()); });
        state->Complete.Add(
            [this, frame](TrackEntry& e) { trace.push_back(frame() + "complete " + e.AnimationName()); });
        // The string value follows the name after a space only if there is one, so an event
        // without it leaves no trailing space in the trace.
        state->Event.Add([this, frame](TrackEntry&, const SkeletonEventData& ev) {
            trace.push_back(frame() + "event " + ev.name +
                            (ev.stringValue.empty() ? "" : " " + ev.stringValue));
        });
    }
    void Frames(int n) { engine.RunFrames(n, kDt); }

    SkeletonAnimation* skeleton = nullptr;
};

// The completion falls in frame 8, at 8 x 1/8 = 1 s, and the event in frame 4, at half a second.
// The 12 frames after that must add nothing: the entry stays on the track, completed once, with
// its animation time held at the end.
TEST_F(FxSkeletonTest, AnimationPlayedOnceFiresItsEventAndOneCompletionAndStaysCurrent) {
    auto entry = skeleton->AnimationState()->SetAnimation(0, "chuxian", false);
    int ownCompletions = 0;
    // A listener on the entry fires beside the state's own Complete, which fills the trace.
    entry->Complete.Add([&](TrackEntry&) { ++ownCompletions; });
    Frames(20);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"0 start chuxian", "4 event step left", "8 complete chuxian"}));
    EXPECT_EQ(ownCompletions, 1);
    EXPECT_EQ(skeleton->AnimationName(), "chuxian");
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 1.0f);
}

TEST_F(FxSkeletonTest, LoopingAnimationCompletesEachLoopAndRestartsItsEvents) {
    // Looping goes first because naming the animation starts it at once, as the start in frame 0
    // shows.
    skeleton->SetLoop(true);
    skeleton->SetAnimationName("xunhuan");
    Frames(8);
    // One loop is 4 frames, 0.5 s. An event at time 0 waits for the first update, hence "beat" in
    // frame 1 and not 0. Where two loops meet, in frames 4 and 8, the old one's completion goes
    // out before the new one's first event.
    EXPECT_EQ(trace, (std::vector<std::string>{"0 start xunhuan", "1 event beat", "2 event blink",
                                               "4 complete xunhuan", "4 event beat", "6 event blink",
                                               "8 complete xunhuan", "8 event beat"}));
    auto entry = skeleton->AnimationState()->GetCurrent(0);
    // Track time runs on across loops while animation time wraps: 8 frames make 1.0 s on the
    // track, two whole loops of 0.5 s, and so 0.0 within the animation.
    EXPECT_FLOAT_EQ(entry->TrackTime(), 1.0f);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.0f);
}

TEST_F(FxSkeletonTest, CompletionCanChainTheNextAnimationAndReplacingEndsTheOld) {
    // The entrance, then the idle loop, as a celebration plays them.
    auto entrance = skeleton->AnimationState()->SetAnimation(0, "chuxian", false);
    // The callback replaces the very entry whose completion is being reported, so the state has to
    // stand a change of track in the middle of its own call.
    entrance->Complete.Add(
        [this](TrackEntry&) { skeleton->AnimationState()->SetAnimation(0, "xunhuan", true); });
    Frames(9);
    EXPECT_EQ(skeleton->AnimationName(), "xunhuan");
    // The whole swap happens inside frame 8: completion, end of the old entry, start of the new.
    // The new loop is not updated in that frame, so its event at time 0 comes in frame 9.
    EXPECT_EQ(trace, (std::vector<std::string>{"0 start chuxian", "4 event step left", "8 complete chuxian",
                                               "8 end chuxian", "8 start xunhuan", "9 event beat"}));

    // Cut short, the idle loop ends without completing; the exit counts from the next frame.
    trace.clear();
    // Frame 10 takes the loop to 0.25 s, its "blink", with half of it still to run when the exit
    // replaces it.
    Frames(1);
    skeleton->AnimationState()->SetAnimation(0, "tuichu", false);
    Frames(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"10 event blink", "10 end xunhuan", "10 start tuichu",
                                               "16 complete tuichu"}));

    // Completing does not take an entry off the track. Its end comes only with this call, and
    // still carries frame 16 because no frame has run since.
    skeleton->SetAnimationName("");
    EXPECT_EQ(skeleton->AnimationName(), "");
    EXPECT_EQ(trace.back(), "16 end tuichu");
}

TEST_F(FxSkeletonTest, TimeScaleZeroHoldsTheFirstFrame) {
    auto entry = skeleton->AnimationState()->SetAnimation(0, "chuxian", true);
    // The scale is set after the start was reported but before any frame, so the 20 frames add
    // nothing to the track and no event or completion comes due.
    entry->SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(trace, (std::vector<std::string>{"0 start chuxian"}));
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0);
    entry->SetTimeScale(1);
    // Each frame now moves the track by 1/8 x 1 x 2 = 0.25 s, so 4 frames cover the whole second
    // and the completion comes in frame 20 + 4 = 24.
    skeleton->SetTimeScale(2);  // the component's scale multiplies in
    Frames(4);
    EXPECT_EQ(trace.back(), "24 complete chuxian");
}

TEST_F(FxSkeletonTest, BrokenDataAndUnknownNamesAreClearErrors) {
    // Each pair holds a broken text and a piece its error must contain, so the wording around that
    // piece can change freely. The event case, for example, sets time 2 in an animation of
    // duration 1.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"{", "not valid JSON"},
        {"[]", "not an object"},
        {R"({"animations": 3})", "\"animations\""},
        {R"({"animations": [{"duration": 1}]})", "no name"},
        {R"({"animations": [{"name": "a"}]})", "\"duration\""},
        {R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})", "named twice"},
        {R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "time": 2}]}]})",
         "outside"},
        {R"({"animations": [{"name": "a", "duration": "1"}]})", "not a number"},
        {R"({"animations": [], "slots": {}})", "\"slots\""},
        {R"({"animations": [], "slots": [{"attachment": "x"}]})", "a slot has no name"},
        {R"({"animations": [], "slots": [{"name": "s"}, {"name": "s"}]})", "named twice"},
        {R"({"animations": [], "skins": [{"name": "default", "attachments": {"s": {"x": {}}}}]})", "no slot"},
        {R"({"animations": [], "slots": [{"name": "s"}],
             "skins": [{"name": "default", "attachments": {"s": {"x": {"width": -1}}}}]})",
         "negative"},
        {R"({"animations": [], "skins": [{"name": "a"}, {"name": "a"}]})", "named twice"},
        {R"({"animations": [], "skins": [{}]})", "a skin has no name"},
    };
    for (const auto& [text, expected] : broken) {
        try {
            // A text that parses is noted as a failure without leaving the loop, so the remaining
            // ones are still tried. An exception of another type is not caught here and fails the
            // test.
            SkeletonData::Parse(text, "bad.json");
            ADD_FAILURE() << "parsed: " << text;
        } catch (const FxDataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(expected), std::string::npos) << what;
        }
    }
    EXPECT_THROW(SkeletonData::Load("Fx/Skeletons/missing.json"), FxDataError);
    EXPECT_THROW(SkeletonData::Load("../outside.json"), FxDataError);
    EXPECT_THROW(skeleton->AnimationState()->SetAnimation(0, "dance", false), std::invalid_argument);
    EXPECT_THROW(skeleton->AnimationState()->SetAnimation(-1, "chuxian", false), std::invalid_argument);
    EXPECT_EQ(skeleton->AnimationName(), "");  // a failed set leaves the track as it was
}

TEST_F(FxSkeletonTest, PlaceholderShowsTheAnimationByColourAndItsProgress) {
    ui::Screen::SetSize(400, 400);
    auto* canvasRect = ui::RectTransform::Create("Canvas");
    canvasRect->GetGameObject()->AddComponent<ui::Canvas>();
    auto* rt = ui::RectTransform::Create("skeleton", canvasRect->GetGameObject());
    auto* drawn = rt->GetGameObject()->AddComponent<SkeletonAnimation>();
    drawn->SetSkeletonData(SkeletonData::Load("Fx/Skeletons/lead.json"));
    auto draw = [&] {
        ui::DrawData d;
        drawn->PopulateDrawData(d);
        return d;
    };
    drawn->SetAnimationName("chuxian");
    EXPECT_EQ(draw().QuadCount(), 1u);  // no progress yet: the box alone
    Frames(4);
    auto half = draw();
    // Quad 0 is the box and quad 1 the progress bar, whose vertices 0 and 2 are opposite corners.
    // The count is asserted first because both are indexed below.
    ASSERT_EQ(half.QuadCount(), 2u);
    const auto& bar = half.batches[0].quads[1].vertices;
    EXPECT_NEAR(bar[2].position.x - bar[0].position.x, 50, 1e-3f);  // half of 100 units
    const ui::Color entranceColour = half.batches[0].quads[0].vertices[0].color;
    // No frame runs before the next draw: the box takes its colour from the current animation as
    // soon as that is set.
    drawn->SetAnimationName("tuichu");
    EXPECT_NE(draw().batches[0].quads[0].vertices[0].color, entranceColour);
}

// Two slots: "reward" shows the default skin's "reward" region at its setup pose, "shine" shows
// nothing; a "gold" skin has its own "reward".
constexpr const char* kSlottedSkeleton = R"({
  "skeleton": "flower", "animations": [{"name": "1", "duration": 1}],
  "slots": [{"name": "reward", "attachment": "reward"}, {"name": "shine"}, {"name": "leaf", "attachment": "leaf"}],
  "skins": [{"name": "default", "attachments": {"reward": {"reward": {"width": 60, "height": 40}},
                                                "leaf": {"leaf": {"width": 10, "height": 10}}}},
            {"name": "gold", "attachments": {"reward": {"reward": {"width": 70, "height": 70}}}}]})";

TEST_F(FxSkeletonTest, SlotsShowTheirSkinsAttachmentsAtTheSetupPose) {
    auto data = SkeletonData::Parse(kSlottedSkeleton, "flower.json");
    ASSERT_EQ(data->Slots().size(), 3u);
    // The result is the slot's place in the data's list, or -1 for an unknown name. Skins and
    // SlotAttachment take the same index.
    EXPECT_EQ(data->FindSlot("reward"), 0);
    EXPECT_EQ(data->FindSlot("leaf"), 2);
    EXPECT_EQ(data->FindSlot("stem"), -1);
    EXPECT_FALSE(data->FindSkin("silver"));
    ASSERT_TRUE(data->FindSkin("gold"));
    // A skin's own lookup does not fall back: gold has nothing for slot 2, although the skeleton
    // wearing it still shows the default skin's leaf there.
    EXPECT_FALSE(data->FindSkin("gold")->GetAttachment(2, "leaf"));

    // Setting the data also picks the default skin and puts the slots in their setup pose, so slot
    // 0 shows its attachment without a further call.
    skeleton->SetSkeletonData(data);
    EXPECT_EQ(skeleton->Skin(), data->DefaultSkin());
    ASSERT_TRUE(skeleton->SlotAttachment(0));
    EXPECT_FLOAT_EQ(skeleton->SlotAttachment(0)->Width(), 60);
    EXPECT_FALSE(skeleton->SlotAttachment(1)) << "no setup attachment";
    EXPECT_FALSE(skeleton->SlotAttachment(3)) << "out of range";

    // A skin takes effect at the setup pose; a slot it lacks falls back to the default skin.
    skeleton->SetSkin(data->FindSkin("gold"));
    // Still the default skin's 60: SetSkin alone leaves what the slots show.
    EXPECT_FLOAT_EQ(skeleton->SlotAttachment(0)->Width(), 60);
    skeleton->SetSlotsToSetupPose();
    EXPECT_FLOAT_EQ(skeleton->SlotAttachment(0)->Width(), 70);
    ASSERT_TRUE(skeleton->SlotAttachment(2));
    EXPECT_EQ(skeleton->SlotAttachment(2)->Name(), "leaf");

    // Data without slots or skins has none.
    skeleton->SetSkeletonData(SkeletonData::Load("Fx/Skeletons/lead.json"));
    EXPECT_FALSE(skeleton->Skin());
    EXPECT_FALSE(skeleton->SlotAttachment(0));
}

TEST_F(FxSkeletonTest, ARemappedAttachmentInACustomSkinDrawsItsSprite) {
    ui::Screen::SetSize(400, 400);
    auto* canvasRect = ui::RectTransform::Create("Canvas");
    canvasRect->GetGameObject()->AddComponent<ui::Canvas>();
    auto* rt = ui::RectTransform::Create("flower", canvasRect->GetGameObject());
    rt->SetSizeDelta({100, 50});
    auto* drawn = rt->GetGameObject()->AddComponent<SkeletonAnimation>();
    auto data = SkeletonData::Parse(kSlottedSkeleton, "flower.json");
    drawn->SetSkeletonData(data);
    drawn->SetAnimationName("1");
    auto draw = [&] {
        ui::DrawData d;
        drawn->PopulateDrawData(d);
        return d;
    };
    EXPECT_EQ(draw().QuadCount(), 1u) << "the skeleton's own art is the box alone";

    auto texture = std::make_shared<ui::Texture2D>(64, 64);
    auto sprite = ui::Sprite::Create(texture, ui::Rect{0, 0, 32, 64});
    const auto& template_ = *data->DefaultSkin()->GetAttachment(0, "reward");
    EXPECT_THROW(template_.RemappedCopy(nullptr, false), std::invalid_argument);
    // With true the copy keeps the template's size, 60 wide; with false it takes the sprite's, 32
    // x 64.
    auto kept = template_.RemappedCopy(sprite, true);
    EXPECT_FLOAT_EQ(kept->Width(), 60);
    auto copy = template_.RemappedCopy(sprite, false);
    EXPECT_FLOAT_EQ(copy->Width(), 32);
    EXPECT_FLOAT_EQ(copy->Height(), 64);
    EXPECT_EQ(copy->Sprite(), sprite);

    auto custom = std::make_shared<SkeletonSkin>("custom skin");
    custom->SetAttachment(0, "reward", copy);
    drawn->SetSkin(custom);
    drawn->SetSlotsToSetupPose();
    drawn->UpdateBy(0);
    EXPECT_EQ(drawn->SlotAttachment(0), copy);
    EXPECT_FALSE(drawn->SlotAttachment(2)->Sprite()) << "the default skin's leaf stays";
    EXPECT_EQ(drawn->AnimationState()->GetCurrent(0)->TrackTime(), 0) << "updating by 0 moves nothing on";

    // The sprite, 32 x 64, shrunk to the 50 units of height: 25 x 50, centred on the box.
    const auto d = draw();
    // No time has passed, so there is no progress bar: the two quads are the box and the sprite,
    // which is drawn last with its own texture.
    ASSERT_EQ(d.QuadCount(), 2u);
    ASSERT_EQ(d.batches.back().texture, texture);
    const auto& v = d.batches.back().quads.back().vertices;
    // The scale is the smaller of 100 / 32 = 3.125 and 50 / 64 = 0.78125, and 32 x 0.78125 = 25.
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 25, 1e-3f);
    EXPECT_NEAR(v[2].position.y - v[0].position.y, 50, 1e-3f);
    EXPECT_NEAR((v[2].position.x + v[0].position.x) / 2, 200, 1e-3f);
    // The sprite's rect covers x 0 to 32 of a texture 64 wide, so u runs from 0 at the left edge,
    // vertex 1, to 32 / 64 = 0.5 at the right edge, vertex 2.
    EXPECT_NEAR(v[1].uv.x, 0, 1e-6f);
    EXPECT_NEAR(v[2].uv.x, 0.5f, 1e-6f) << "only the sprite's half of the texture";
}

}  // namespace
}  // namespace engine::fx
