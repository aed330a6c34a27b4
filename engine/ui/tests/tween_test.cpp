/*
 * Drives tweens through a running engine with fixed small frames and checks values, callbacks and
 * lifetime at known moments. Most tests animate plain floats of the fixture through a getter and a
 * setter, step a counted number of frames and compare with the easing formula at that time. Later
 * tests do the same with sequences, transforms, paths and single letters of a text label. Timing
 * is exact, so a test can step to the frame just before an end and see nothing finished, then take
 * one more. Several tests also check what happens when the animated object goes away before its
 * tween ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/text_tween.h"
#include "engine/ui/tween/tweener.h"

namespace engine::tween {
namespace {

constexpr double kDt = 1.0 / 64;  // exact in binary: tween ends land on frame boundaries

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Each value follows from the curve's formula. InOutQuad at 0.75 is 1 - 2 x 0.25^2 = 0.875,
    // InExpo at 0.5 is 2^-5 = 0.03125, and OutCirc at 0.4 is the root of 1 - 0.6^2, 0.8. In and
    // Out forms mirror each other: OutBounce gives 0.765625 at 0.5, so InBounce gives 1 - 0.765625
    // = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 1 - std::cos(0.7853982f)},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},           {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
        // The listed curves have to start at 0 and end at 1, even those that overshoot between;
        // otherwise a tween would not begin at its start value or land on its end value.
        EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 0), 0) << EaseName(c.ease);
        EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 1), 1) << EaseName(c.ease);
    }
    EXPECT_EQ(EaseFromName("InOutBack"), Ease::InOutBack);
    EXPECT_EQ(EaseFromName(EaseName(Ease::OutBounce)), Ease::OutBounce);
    // Names are case-sensitive, and an unknown one gives an empty result.
    EXPECT_FALSE(EaseFromName("outquad").has_value());
}

class TweenTest : public engine::testing::EngineTest {
protected:
    // Animated values. Running tweens refer to these members, which outlive the local variables of
    // a test body.
    float x = 0, y = 0, z = 0;
    // Tweens v from its current value to end. Both lambdas hold a reference, so v has to outlive
    // the tween; LoopTypes can pass a local because it runs the tween to its end inside the same
    // scope.
    std::shared_ptr<Tweener<float>> Move(float& v, float end, float duration) {
        return To([&v] { return v; }, [&v](const float& n) { v = n; }, end, duration);
    }
    // 64 frames make one second, so 16 frames are 0.25 s.
    void Frames(int n) { engine.RunFrames(n, kDt); }
};

// OutQuad is 1 - (1 - t)^2: a quarter of the way gives 0.4375 and half-way 0.75, hence 43.75 and
// 75.
TEST_F(TweenTest, EasedValuesOnTheWayAndOneCompletion) {
    int completed = 0;
    auto t = Move(x, 100, 1);
    t->SetEase(Ease::OutQuad).OnComplete([&] { ++completed; });
    Frames(16);
    EXPECT_NEAR(x, 43.75f, 1e-3f);
    Frames(16);
    EXPECT_NEAR(x, 75.0f, 1e-3f);
    // 63 of 64 frames have run, so the tween must still be open; the next one ends it.
    Frames(31);
    EXPECT_FALSE(t->IsComplete());
    Frames(1);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->IsActive());  // auto-killed
    // More frames must not call the completion again, and the finished tween must have left the
    // active list.
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Half-way, the curve from 0 to 2 gives 1, which is already the full change of 10. The cubic
// function gives 0.125 and so 1.25.
TEST_F(TweenTest, CurveAndCustomEases) {
    Move(x, 10, 1)->SetEase(anim::AnimationCurve::Linear(0, 0, 1, 2));  // overshoots to twice the change
    Move(y, 10, 1)->SetEase([](float t) { return t * t * t; });
    Frames(32);
    EXPECT_NEAR(x, 10, 1e-4f);
    EXPECT_NEAR(y, 1.25f, 1e-4f);
}

// Timeline: x runs from 0 to 0.5 s, y and z together from 0.5 to 0.75 s, and the interval lasts
// until 1 s. Join starts z along with y, the part appended before it, and InsertCallback takes an
// absolute time, so "mid" is due at 0.5 s although it is added last but one.
TEST_F(TweenTest, SequenceEndsAtTheSumOfItsParts) {
    std::vector<std::string> calls;
    int completed = 0;
    auto seq = MakeSequence();
    // SetEase returns a reference to the tween, while Append wants a shared pointer;
    // shared_from_this turns one into the other.
    seq->Append(Move(x, 1, 0.5f)->SetEase(Ease::Linear).shared_from_this())
        .Append(Move(y, 2, 0.25f)->SetEase(Ease::Linear).shared_from_this())
        .Join(Move(z, 3, 0.25f)->SetEase(Ease::InQuad).shared_from_this())
        .AppendInterval(0.25f)
        .InsertCallback(0.5f, [&] { calls.push_back("mid"); })
        .AppendCallback([&] { calls.push_back("end"); });
    seq->OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);  // nested tweens belong to the sequence

    Frames(16);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_TRUE(calls.empty());
    Frames(16);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"mid"});
    Frames(8);  // 0.625 s: half-way through the joined pair
    EXPECT_NEAR(y, 1.0f, 1e-5f);
    // z uses InQuad, so half-way it has made a quarter of its change: 3 x 0.25.
    EXPECT_NEAR(z, 0.75f, 1e-5f);
    Frames(8);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_FLOAT_EQ(z, 3);
    Frames(15);  // 0.984 s: the interval still runs
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ((calls), (std::vector<std::string>{"mid", "end"}));
}

// One step of 0.3 s crosses the border between two tweens of the same value at 0.25 s. The first
// has to finish at 5 before the second reads its start, so both callbacks see 5; the remaining
// 0.05 s then moves x part of the way to 9.
TEST_F(TweenTest, LargeStepStillFinishesEveryPartInOrder) {
    std::vector<float> seen;
    auto seq = MakeSequence();
    auto first = Move(x, 5, 0.25f);
    first->OnComplete([&] { seen.push_back(x); });
    auto second = Move(x, 9, 0.25f);  // reads its start when it begins: where the first ended
    second->OnStart([&] { seen.push_back(x); });
    seq->Append(first).Append(second);
    engine.Tick(0.3);
    EXPECT_EQ(seen, (std::vector<float>{5, 5}));
    EXPECT_GT(x, 5);
    EXPECT_LT(x, 9);
}

// Completing can be asked for in several ways, but the callbacks run once: after the first
// Kill(true), a second one and Complete() change nothing.
TEST_F(TweenTest, KillWithCompletionCompletesOnce) {
    int completed = 0, killed = 0;
    auto t = Move(x, 10, 1);
    t->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Frames(8);
    t->Kill(true);
    t->Kill(true);
    t->Complete();
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    // Long enough to pass the tween's natural end at 1 s, where a leftover would complete a second
    // time.
    Frames(80);
    EXPECT_EQ(completed, 1);

    x = 0;
    auto plain = Move(x, 10, 1);
    plain->OnComplete([&] { ++completed; });
    Frames(32);
    // Without the argument no completion is called and the value is left alone.
    plain->Kill();
    Frames(64);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(x, 7.5f, 1e-3f);  // stays where it was (OutQuad at half-way)

    // By target, with completion; a sequence completes its parts.
    int seqDone = 0, partDone = 0;
    auto part = Move(y, 4, 1);
    part->OnComplete([&] { ++partDone; });
    auto seq = MakeSequence();
    // The target is just an address by which the tween can be found later. It is set on the
    // sequence, not on the part.
    seq->Append(part).SetTarget(&y);
    seq->OnComplete([&] { ++seqDone; });
    Frames(2);
    // Returns how many tweens were killed. The sequence counts as one and its part does not count;
    // a second call finds nothing.
    EXPECT_EQ(Tweens::Kill(&y, true), 1);
    EXPECT_EQ(Tweens::Kill(&y, true), 0);
    EXPECT_FLOAT_EQ(y, 4);
    EXPECT_EQ(seqDone, 1);
    EXPECT_EQ(partDone, 1);
}

TEST_F(TweenTest, KillFromItsOwnCallbacks) {
    int updates = 0, completed = 0;
    // The type is spelled out because the lambda below refers to t itself. The reference stays
    // valid, since t lives until the end of the test.
    std::shared_ptr<Tweener<float>> t = Move(x, 10, 1);
    t->OnUpdate([&] {
         // Ends the tween in the middle of its own update, on the third frame. The update in
         // progress and the seven frames after it must not complete it again.
         if (++updates == 3) t->Kill(true);
     }).OnComplete([&] { ++completed; });
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FALSE(t->IsActive());
}

// After 80 frames, 1.25 s, each tween is a quarter into its second pass. Restart begins again from
// 0 and stands at 2.5, Yoyo runs back from 10 to 7.5, and Incremental goes on from 10 to 12.5.
// Another 112 frames reach 3 s, the end of the third pass.
TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float at1_25;
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 10},
        {LoopType::Yoyo, 7.5f, 10},  // an odd count of passes ends going forward
        {LoopType::Incremental, 12.5f, 30},
    };
    for (const auto& c : cases) {
        float v = 0;
        int steps = 0, completed = 0;
        auto t = Move(v, 10, 1);
        t->SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completed;
        });
        Frames(80);
        EXPECT_NEAR(v, c.at1_25, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(t->CompletedLoops(), 1);
        Frames(112);
        EXPECT_NEAR(v, c.end, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilCompleted) {
    int completed = 0;
    auto t = Move(x, 10, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // An endless tween reports a negative duration, as there is no end to give.
    EXPECT_LT(t->Duration(), 0);
    Frames(64 * 10 + 16);  // 10.25 s: loop 20, going forward
    // 10.25 s hold 20 passes of 0.5 s and half of the next. An even number of finished passes
    // means Yoyo is going forward, so x is at 5.
    EXPECT_NEAR(x, 5, 1e-3f);
    EXPECT_EQ(t->CompletedLoops(), 20);
    EXPECT_TRUE(t->IsPlaying());
    // Completing by hand still works without a natural end: x goes to the end value and the
    // callback runs once.
    t->Complete();
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
    int started = 0;
    auto t = Move(x, 10, 1);
    t->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(31);
    EXPECT_EQ(started, 0);
    x = 6;  // changed during the delay: the tween starts from here
    // The 32nd frame ends the 0.5 s delay exactly, so the tween starts but has made no progress; x
    // is still the 6 it just read.
    Frames(1);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(x, 6);
    Frames(32);
    // Half-way from 6 to 10. A start value read at creation would give 5.
    EXPECT_NEAR(x, 8, 1e-4f);
    Frames(32);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, PauseAndRestart) {
    int started = 0, completed = 0;
    auto t = Move(x, 10, 1);
    // Auto-kill is off so that the tween outlives its completion and can be restarted further
    // down.
    t->SetEase(Ease::Linear).SetDelay(0.25f).SetAutoKill(false).OnStart([&] { ++started; }).OnComplete([&] {
        ++completed;
    });
    Frames(32);  // 0.25 s of delay, 0.25 s played
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    Frames(64);
    // One second of pause must not count: x stays at the quarter reached before it, and 16 frames
    // after resuming it is at one half.
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    t->TogglePause();
    Frames(16);
    EXPECT_NEAR(x, 5, 1e-4f);
    t->Restart();  // back to the start value; the delay runs again
    EXPECT_FLOAT_EQ(x, 0);
    // These 16 frames are used up by the delay, so x has not moved yet.
    Frames(16);
    EXPECT_FLOAT_EQ(x, 0);
    Frames(80);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t->IsActive());  // not auto-killed
    // With false the delay is skipped: 32 frames lead to 5, where another 0.25 s of waiting would
    // leave x at 2.5.
    t->Restart(false);
    Frames(32);
    EXPECT_NEAR(x, 5, 1e-4f);
    EXPECT_EQ(started, 1);  // the start value is kept for restarts
}

// Each pass has to bring the nested tween back to its start and fire the callback again, so two
// passes give two marks.
TEST_F(TweenTest, SequenceLoopsRewindItsParts) {
    int marks = 0;
    auto seq = MakeSequence();
    seq->Append(Move(x, 4, 0.5f)->SetEase(Ease::Linear).shared_from_this()).AppendCallback([&] { ++marks; });
    seq->SetLoops(2, LoopType::Restart);
    Frames(48);  // 0.75 s: a quarter into the second pass
    EXPECT_NEAR(x, 2, 1e-4f);
    Frames(16);
    EXPECT_EQ(marks, 2);

    auto yoyo = MakeSequence();
    yoyo->Append(Move(y, 4, 0.5f)->SetEase(Ease::Linear).shared_from_this()).SetLoops(2, LoopType::Yoyo);
    Frames(48);
    // 0.25 s into the way back, y is half-way down from 4; the second pass ends at the start
    // value, 0.
    EXPECT_NEAR(y, 2, 1e-4f);
    Frames(16);
    EXPECT_FLOAT_EQ(y, 0);
}

// SetUpdate(true) makes a tween ignore the time scale. In 0.5 s of real time x sees 0.25 s and
// reaches 2.5, while y sees it all and reaches 5.
TEST_F(TweenTest, ScaledAndUnscaledTime) {
    Move(x, 10, 1)->SetEase(Ease::Linear);
    Move(y, 10, 1)->SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.5);
    Frames(32);
    Time::SetTimeScale(1);
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    EXPECT_NEAR(y, 5, 1e-4f);
}

// Even speed means progress by length, not by waypoint. The path from the origin is 3 + 4 = 7
// long, so half-way is 3.5: the first leg and 0.5 of the second. No ease is set, and the expected
// values are those of linear progress.
TEST_F(TweenTest, PathTweenKeepsEvenSpeed) {
    auto* go = GameObject::Create("mover");
    auto path = DOLocalPath(go->GetTransform(), {{3, 0, 0}, {3, 4, 0}}, 1);
    Frames(32);
    EXPECT_FLOAT_EQ(path->PathLength(), 7);
    auto p = go->GetTransform()->localPosition;
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    Frames(32);
    EXPECT_EQ(go->GetTransform()->localPosition, (Vector3{3, 4, 0}));

    auto* curved = GameObject::Create("curved");
    DOLocalPath(curved->GetTransform(), {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom);
    Frames(16);
    auto q = curved->GetTransform()->localPosition;
    EXPECT_GT(q.y, q.x + 0.05f);  // the curve runs above the straight chord to the waypoint
    Frames(16);
    q = curved->GetTransform()->localPosition;
    EXPECT_NEAR(q.x, 1, 1e-2f);  // a symmetric path passes its middle waypoint half-way
    EXPECT_NEAR(q.y, 1, 1e-2f);
}

// The tween has to notice by itself that its transform is gone: it is killed without being
// completed, and it must not write to the destroyed object.
TEST_F(TweenTest, ShortcutOfDestroyedObjectKillsItself) {
    int killed = 0, completed = 0;
    auto* go = GameObject::Create("gone");
    auto t = DOScale(go->GetTransform(), 2, 1);
    t->OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
    Frames(4);
    Object::Destroy(go);
    Frames(4);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completed, 0);
}

// A tween has one owner at most. Refused parts throw at once: one that already sits in another
// sequence, the sequence itself, and null.
TEST_F(TweenTest, NestingRules) {
    auto a = Move(x, 1, 1);
    auto s1 = MakeSequence();
    s1->Append(a);
    auto s2 = MakeSequence();
    EXPECT_THROW(s2->Append(a), std::invalid_argument);   // already nested
    EXPECT_THROW(s2->Append(s2), std::invalid_argument);  // itself
    EXPECT_THROW(s2->Append(nullptr), std::invalid_argument);
    a->Pause();  // a nested tween is driven only by its sequence
    // Has no effect either: the nested tween stays active.
    a->Kill();
    EXPECT_TRUE(a->IsActive());
    // One frame starts the sequence, and from then on its timeline is fixed.
    Frames(1);
    EXPECT_THROW(s1->Append(Move(y, 1, 1)), std::logic_error);  // started
}

// Three letters kept in plain vectors, so letter tweens can be tested without a font or a layout.
// An index has to be 0 to 2, as it is used unchecked; scale is ignored.
class FakeLetters : public ILetterTarget {
public:
    std::vector<ui::Vector2> offsets = std::vector<ui::Vector2>(3);
    std::vector<ui::Color> colors = std::vector<ui::Color>(3);
    int LetterCount() const override { return 3; }
    ui::Vector2 LetterOffset(int i) const override { return offsets[static_cast<std::size_t>(i)]; }
    void SetLetterOffset(int i, ui::Vector2 o) override { offsets[static_cast<std::size_t>(i)] = o; }
    ui::Color LetterColor(int i) const override { return colors[static_cast<std::size_t>(i)]; }
    void SetLetterColor(int i, ui::Color c) override { colors[static_cast<std::size_t>(i)] = c; }
    float LetterScale(int) const override { return 1; }
    void SetLetterScale(int, float) override {}
};

// Letters start 0.125 s apart and take 0.25 s each, so the whole lasts 2 x 0.125 + 0.25 = 0.5 s.
// At 0.25 s the first is done, the second half-way and the third just about to begin.
TEST_F(TweenTest, PerLetterTweensStagger) {
    auto text = std::make_shared<FakeLetters>();
    auto seq = DOPerLetter(
        text,
        [&](int i) -> TweenPtr {
            auto t = DOLetterOffset(text, i, {0, 8}, 0.25f);
            t->SetEase(Ease::Linear);
            return t;
        },
        0.125f);
    DOLetterFade(text, 2, 0, 0.5f)->SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    Frames(16);  // 0.25 s
    EXPECT_FLOAT_EQ(text->offsets[0].y, 8);
    EXPECT_NEAR(text->offsets[1].y, 4, 1e-4f);
    EXPECT_FLOAT_EQ(text->offsets[2].y, 0);
    EXPECT_NEAR(text->colors[2].a, 0.5f, 1e-4f);
    // A weak pointer shows whether anything still owns the letters. Were a tween or the sequence
    // to hold a shared pointer, it would not expire after the reset.
    std::weak_ptr<FakeLetters> weak = text;
    text.reset();  // the label goes away: its tweens stop without touching it
    Frames(40);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, LetterTweensMoveTintAndScaleTheLettersOfARealLabel) {
    auto* root = ui::RectTransform::Create("canvas");
    root->GetGameObject()->AddComponent<ui::Canvas>();
    auto* rect = ui::RectTransform::Create("label", root->GetGameObject());
    rect->SetSizeDelta({200, 60});
    auto* label = rect->GetGameObject()->AddComponent<ui::Text>();
    label->SetFont(ui::Font::Default());
    label->SetFontSize(30);
    label->SetText("AB");
    Frames(1);
    // Collects the quads of all batches into one list, one quad per letter here. The draw data is
    // built anew on each call, so it shows the current letter styles.
    auto quads = [&] {
        ui::DrawData d;
        label->PopulateDrawData(d);
        std::vector<ui::DrawQuad> all;
        for (const auto& b : d.batches) all.insert(all.end(), b.quads.begin(), b.quads.end());
        return all;
    };
    const auto before = quads();
    ASSERT_EQ(before.size(), 2u);

    auto letters = TextLetters::Of(label);
    EXPECT_EQ(letters->LetterCount(), 2);
    DOLetterOffset(letters, 0, {0, 10}, 0.25f)->SetEase(Ease::Linear);
    DOLetterFade(letters, 1, 0, 0.25f)->SetEase(Ease::Linear);
    Frames(16);
    const auto after = quads();
    ASSERT_EQ(after.size(), 2u);
    // The first letter moves up by 10 and keeps its x; the second fades without moving, so each
    // tween touches just its own letter.
    EXPECT_NEAR(after[0].vertices[0].position.y - before[0].vertices[0].position.y, 10, 1e-3f);
    EXPECT_FLOAT_EQ(after[0].vertices[0].position.x, before[0].vertices[0].position.x);
    EXPECT_NEAR(after[1].vertices[0].color.a, 0, 1e-3f) << "the second letter faded out";
    EXPECT_EQ(after[1].vertices[0].position.x, before[1].vertices[0].position.x);

    letters->SetLetterScale(1, 2);
    const auto scaled = quads();
    // Vertices 0 and 3 are the ends of the bottom edge, so their distance is the letter's width,
    // and a scale of 2 doubles it.
    const float w = before[1].vertices[3].position.x - before[1].vertices[0].position.x;
    EXPECT_NEAR(scaled[1].vertices[3].position.x - scaled[1].vertices[0].position.x, 2 * w, 1e-3f);

    // A quarter turn about the baseline middle: the bottom edge stands up, from that point.
    auto style = label->GetLetterStyle(1);
    // Undoes the scale from above, so that the turned edge can be compared with the original
    // width.
    style.scale = 1;
    style.rotation = 90;
    label->SetLetterStyle(1, style);
    const auto turned = quads();
    const auto& info = label->Layout().characters[1];
    const float middle = (info.bottomLeft.x + info.topRight.x) / 2;
    // The turning point in canvas coordinates: the first vertex moved right by half the letter's
    // width, because the layout's own x may have another origin.
    const float x0 = before[1].vertices[0].position.x - (info.bottomLeft.x - middle);
    EXPECT_NEAR(turned[1].vertices[3].position.x - turned[1].vertices[0].position.x, 0, 1e-3f);
    EXPECT_NEAR(turned[1].vertices[3].position.y - turned[1].vertices[0].position.y, w, 1e-3f);
    // A quarter turn takes an offset (dx, dy) to (-dy, dx). The bottom left corner lies
    // bottomLeft.y - baseline from the turning point in y, so its new x is offset by the negative
    // of that.
    EXPECT_NEAR(turned[1].vertices[0].position.x, x0 + (info.baseline - info.bottomLeft.y) * 1, 1e-2f);
    // All styles at once replace the old ones; styles past the last letter are cut.
    label->SetLetterStyles({ui::LetterStyle{}, ui::LetterStyle{{0, 5}}, ui::LetterStyle{{9, 9}}});
    EXPECT_EQ(label->GetLetterStyle(1).offset.y, 5);
    // The turn of 90 degrees is gone because the new style replaces the old one as a whole.
    EXPECT_EQ(label->GetLetterStyle(1).rotation, 0);
    // Asking for a letter that does not exist gives the default style.
    EXPECT_EQ(label->GetLetterStyle(2), ui::LetterStyle{});

    label->SetText("AC");  // new letters: the styles of the old ones go
    EXPECT_EQ(label->GetLetterStyle(0), ui::LetterStyle{});
    // The handle is tied to the label and not to its text, so it survives the change.
    EXPECT_TRUE(letters->LetterTargetAlive());
    Object::Destroy(rect->GetGameObject());
    // Destruction takes effect by the end of this frame. The handle can still be asked afterwards
    // and reports no letters, which lets tweens stop without touching the label.
    Frames(1);
    EXPECT_FALSE(letters->LetterTargetAlive());
    EXPECT_EQ(letters->LetterCount(), 0);
}

}  // namespace
}  // namespace engine::tween
