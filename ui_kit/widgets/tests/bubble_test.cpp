// Bubbles: shown a frame after the request at their anchor, following it; hidden by taps, timer
// and a lost anchor; a tap on the opening control toggles; one bubble at a time.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "engine/object.h"
#include "engine/time.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"
#include "ui_kit/widgets/tests/bubble_fixture.h"

namespace ArtCore::testing {
namespace {

using Infrastructure::Bubble::BubbleParam;
using Infrastructure::Bubble::BubbleProviderMissing;
using Infrastructure::Bubble::DefaultPrefabBubbleProvider;

// Drives the bubble manager through simulated taps and direct ShowBubble calls, then runs engine
// frames and checks what Showing() returns. A request is made first and its bubble appears a frame
// later, so nearly every test asks, steps the engine and only then looks. The fixture's provider
// keeps the bubbles it made, and willShow and each bubble's hides count events, which tells a
// reused bubble from a new one and one hide from two. The last tests cover the default provider
// and the displayer components that build typed requests.
class BubbleTest : public ::testing::Test, public BubbleFixture {
protected:
    // SetUp runs once the whole object is constructed, so the engine member already exists here.
    // It would not yet exist in the constructor of BubbleFixture, because bases are built before
    // members.
    void SetUp() override { MakeScreen(); }
    BubbleParamPtr Param(const std::string& name, engine::Transform* anchor) {
        // The tests here never read the payload 1; only the name and the anchor matter to them.
        return std::make_shared<BubbleParam<int>>(name, anchor, nullptr, 1);
    }
    // As a member of the derived class, the engine is destroyed before the BubbleFixture base.
    engine::Engine engine;
};

TEST_F(BubbleTest, TappingTheControlTogglesItsBubbleWhichFollowsTheAnchor) {
    auto* button = TipButton({-200, 0});
    engine.RunFrames(1);
    Tap(engine, ScreenPoint(button));
    EXPECT_EQ(Showing(), nullptr) << "the show waits a frame";
    engine.RunFrames(1);
    CountingBubble* bubble = Showing();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(willShow, 1);
    EXPECT_EQ(WorldSpace::Position(bubble->GetTransform()), WorldSpace::Position(button));

    // The anchor moves while the bubble is open, and a single frame must be enough for the bubble
    // to catch up exactly.
    button->SetLocalPosition({-150, -300});
    engine.RunFrames(1);
    EXPECT_EQ(WorldSpace::Position(bubble->GetTransform()), WorldSpace::Position(button)) << "it follows";

    // Press and release are sent separately because they do different things: the press hides the
    // bubble, and the release completes a click on the button, which would normally ask for a new
    // show.
    events->InjectPointerDown(ScreenPoint(button));
    engine.RunFrames(1);
    EXPECT_EQ(Showing(), nullptr) << "hidden on the press";
    EXPECT_EQ(bubble->hides, 1);
    events->InjectPointerUp(ScreenPoint(button));
    // A show needs one frame to appear, so three frames would reveal one that had been requested
    // by the release.
    engine.RunFrames(3);
    EXPECT_EQ(Showing(), nullptr) << "the click's show is swallowed";
    // The counter also rules out a bubble that was shown and hidden again between the checks.
    EXPECT_EQ(willShow, 1);

    Tap(engine, ScreenPoint(button));
    engine.RunFrames(1);
    EXPECT_EQ(Showing(), bubble) << "a third tap shows the same bubble again";
    EXPECT_EQ(willShow, 2);
    // Two shows and one made bubble: the second show took the existing instance.
    EXPECT_EQ(provider->made.size(), 1u);
}

TEST_F(BubbleTest, APressOnTheBubbleWaitsForTheReleaseAndAPressBesideItHides) {
    auto* button = TipButton({-200, 0});
    engine.RunFrames(1);
    Tap(engine, ScreenPoint(button));
    engine.RunFrames(1);
    CountingBubble* bubble = Showing();
    ASSERT_NE(bubble, nullptr);
    // The point is taken while the bubble is open and stays valid for the later taps, since the
    // button is not moved in this test.
    const Vector2 onBody = ScreenPoint(bubble->body.Get());

    events->InjectPointerDown(onBody);
    engine.RunFrames(1);
    EXPECT_EQ(Showing(), bubble) << "a press on the bubble";
    // The pointer leaves the body before the release, so this press began on the bubble but did
    // not end on it. Such a drag must not count as a tap.
    events->InjectPointerMove({onBody.x + 300, onBody.y});
    engine.RunFrames(1);
    events->InjectPointerUp({onBody.x + 300, onBody.y});
    engine.RunFrames(1);
    EXPECT_EQ(Showing(), bubble) << "dragged off and released beside it";

    Tap(engine, onBody);
    EXPECT_EQ(Showing(), nullptr) << "released on it";

    Tap(engine, ScreenPoint(button));
    engine.RunFrames(1);
    // The bubble must be open again here, otherwise the last check would pass without the outside
    // tap doing anything.
    ASSERT_EQ(Showing(), bubble);
    Tap(engine, {5, 5});
    EXPECT_EQ(Showing(), nullptr) << "a press anywhere else";
}

TEST_F(BubbleTest, ALostAnchorOrTheTimerHidesTheBubble) {
    provider->autoHide = 0.5f;
    auto* anchor = engine::ui::RectTransform::Create("anchor", canvas);
    BubbleManager::Instance().ShowBubble(Param("Tip", anchor));
    engine.RunFrames(1);
    ASSERT_NE(Showing(), nullptr);
    // The wait ends on the first frame with nothing showing, so the game time read next is the
    // moment of hiding.
    engine.RunUntil([&] { return Showing() == nullptr; });
    // With frames of 1/60 s the accepted range is about 0.508 to 0.558 s, which lets the hide fall
    // on frame 31, 32 or 33. That covers the frame the show waited and the rounding of the half
    // second up to a whole frame.
    EXPECT_NEAR(engine::Time::GameTime(), 0.5 + 2.0 / 60, 1.5 / 60) << "half a second after it showed";

    CountingBubble* bubble = provider->made.back();
    // The next show reuses this bubble, so the longer time is set on the bubble itself. With 100
    // seconds to go, the timer cannot be what hides it two frames after the anchor is destroyed.
    bubble->autoHide = 100;
    BubbleManager::Instance().ShowBubble(Param("Tip", anchor));
    engine.RunFrames(1);
    ASSERT_EQ(Showing(), bubble);
    engine::Object::Destroy(anchor->GetGameObject());
    engine.RunFrames(2);
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_EQ(bubble->hides, 2) << "once by the timer, once for the lost anchor";
}

// One row of the reuse table: the provider's setting and the number of bubbles expected after
// three shows.
struct ReuseCase {
    const char* name;
    bool reuse;
    std::size_t made;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface is used because BubbleTest already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class BubbleReuseTest : public BubbleTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(BubbleReuseTest, AReusedBubbleIsMadeOnceOtherwiseEveryShowMakesOne) {
    provider->reuse = GetParam().reuse;
    auto* anchor = engine::ui::RectTransform::Create("anchor", canvas);
    for (int i = 0; i < 3; ++i) {
        BubbleManager::Instance().ShowBubble(Param("Tip", anchor));
        engine.RunFrames(1);
        // Hiding directly through the controller ends each round with nothing open, so the next
        // show starts afresh.
        BubbleManager::Instance().Controller()._HideBubble();
    }
    EXPECT_EQ(provider->made.size(), GetParam().made);
    // Bubbles are read here after they were hidden, so this relies on hiding to leave them alive
    // under the controller, whether or not they are reused.
    for (auto* made : provider->made)
        EXPECT_EQ(made->GetGameObject()->Parent(), BubbleManager::Instance().Controller().GetGameObject());
}

// The returned names become part of the test names, so they must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Reuse, BubbleReuseTest,
                         ::testing::Values(ReuseCase{"Reused", true, 1}, ReuseCase{"MadeAnew", false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BubbleTest, ARefusedShowOrAnUnknownNameShowsNothing) {
    auto* anchor = engine::ui::RectTransform::Create("anchor", canvas);
    // The provider returns the general bubble type; the cast reaches the test's canShow switch.
    auto* refusing = dynamic_cast<CountingBubble*>(
        provider->CreateBubbleByName("Tip", BubbleManager::Instance().Controller().GetGameObject()));
    refusing->canShow = false;
    // Registering this instance under the requested name makes the show meet the refusing bubble
    // rather than a fresh one.
    BubbleManager::Instance().RegisterBubble("Tip", refusing);
    BubbleManager::Instance().ShowBubble(Param("Tip", anchor));
    engine.RunFrames(2);
    EXPECT_EQ(Showing(), nullptr);
    // A refusal comes before the will-show count, so a refused bubble leaves no trace of having
    // started.
    EXPECT_EQ(willShow, 0);

    // An unknown name fails inside the call, not a frame later. The frames that follow check that
    // no pending show was left behind.
    EXPECT_THROW(BubbleManager::Instance().ShowBubble(Param("Nope", anchor)), BubbleProviderMissing);
    engine.RunFrames(2);
    EXPECT_FALSE(BubbleManager::Instance().Controller().IsShowing());
}

TEST_F(BubbleTest, ASecondShowHidesTheFirstAndStopsItsTimer) {
    // Both names share the provider, but a bubble is reused by name, so the second show gets a
    // bubble of its own.
    BubbleManager::Instance().RegisterPrefabPath("Other", provider);
    auto* anchor = engine::ui::RectTransform::Create("anchor", canvas);
    provider->autoHide = 0.5f;
    BubbleManager::Instance().ShowBubble(Param("Tip", anchor));
    engine.RunFrames(1);
    CountingBubble* first = Showing();
    ASSERT_NE(first, nullptr);
    // The first bubble was made with half a second and the second gets 100 seconds, so only a
    // leftover timer of the first could hide anything during this test.
    provider->autoHide = 100;
    BubbleManager::Instance().ShowBubble(Param("Other", anchor));
    engine.RunFrames(1);
    CountingBubble* second = Showing();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->hides, 1);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    // Sixty frames are one second, twice the first bubble's time.
    engine.RunFrames(60);
    EXPECT_EQ(Showing(), second) << "the first bubble's timer is gone with it";
}

TEST_F(BubbleTest, AFailingFrameIsLoggedOnceAndTheNextFramesTryAgain) {
    auto* button = TipButton({-200, 0});
    engine.RunFrames(1);
    Tap(engine, ScreenPoint(button));
    engine.RunFrames(1);
    ASSERT_NE(Showing(), nullptr);
    Showing()->throwOnTest = true;
    Tap(engine, {5, 5});
    // The second tap repeats the failure, so a count of one shows that the message is not written
    // again.
    Tap(engine, {5, 5});
    EXPECT_EQ(
        Fatals(
            "Bubble - bubbleName:Tip bubbleNull:false transformNull:false paramNull:false parentNull:false"),
        1);
    // The failure came before the hide, so the bubble is still open.
    EXPECT_NE(Showing(), nullptr);
}

TEST_F(BubbleTest, TheDefaultProviderKnowsItsNamesAndFailsClearly) {
    DefaultPrefabBubbleProvider defaults;
    auto* parent = BubbleManager::Instance().Controller().GetGameObject();
    EXPECT_THROW(defaults.CreateBubbleByName("Nope", parent), std::out_of_range);
    // A known name gets past the lookup and fails at loading, hence a different exception type
    // from the unknown name.
    EXPECT_THROW(defaults.CreateBubbleByName("ArtTextBubble", parent), std::runtime_error)
        << "not in the catalogs";

    std::string asked;
    // This loader succeeds but returns an object without a bubble component, and it records the
    // path it was asked for so the error text can be compared with it.
    defaults.SetLoader([&](const std::string& path, engine::GameObject* under) {
        asked = path;
        return engine::GameObject::Create("plain", under);
    });
    // A plain try block is used because the message has to be read; ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
        defaults.CreateBubbleByName("ArtAssetBubble", parent);
        ADD_FAILURE() << "a view without a bubble";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(asked), std::string::npos);
    }
    // The new loader replaces the recording one and returns an object that does carry a bubble, so
    // the same call path now succeeds.
    defaults.SetLoader([&](const std::string&, engine::GameObject* under) {
        return provider->CreateBubbleByName("x", under)->GetTransform()->GetGameObject();
    });
    EXPECT_NE(defaults.CreateBubbleByName("BubbleViewTeam", parent), nullptr);
}

TEST_F(BubbleTest, DisplayersShowTheirTypedRequest) {
    BubbleManager::Instance().RegisterPrefabPath("ArtTextBubble", provider);
    auto* anchor = engine::ui::RectTransform::Create("anchor", canvas);
    auto* displayer = canvas->AddComponent<ArtTextBubbleDisPlayer>();
    displayer->bubbleParent = anchor;
    displayer->baseSortingOrderIndex = 40;
    displayer->ShowArtAssetBubble("hello");
    engine.RunFrames(1);
    ASSERT_NE(Showing(), nullptr);
    // The cast succeeds only if the request reached the bubble with its own type, not as a general
    // parameter.
    auto text = std::dynamic_pointer_cast<const ArtTextBubbleParam>(Showing()->param);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "hello");
    EXPECT_EQ(text->sortingOrder, 40);
    // Nothing in the test sets this distance, so the value is the one the displayer's request
    // carries by default.
    EXPECT_FLOAT_EQ(text->minEdgeDistance, 0.35f);
    EXPECT_EQ(text->BubbleParent(), anchor);
}

TEST_F(BubbleTest, AnAssetDisplayerWithoutItsBubbleLogsInsteadOfThrowingIntoTheTap) {
    auto* anchor = engine::ui::RectTransform::Create("anchor", canvas);
    auto* contents = canvas->AddComponent<ArtAssetBubbleDisPlayer>();
    contents->bubbleParent = anchor;
    auto* tips = canvas->AddComponent<ArtAssetRewardTipsDisPlayer>();
    tips->bubbleParent = anchor;
    // The test registers no provider for these names. The displayer has to catch the failure
    // itself, since an exception would otherwise travel up into the tap handling.
    EXPECT_NO_THROW(contents->ShowArtAssetBubble("100_5"));
    EXPECT_NO_THROW(tips->ShowArtAssetBubble("100_5"));
    engine.RunFrames(1);
    EXPECT_EQ(Showing(), nullptr);
    // Each message carries the requested bubble name, so the two failures are counted apart.
    EXPECT_EQ(Fatals("Bubble - ShowBubble fail ArtAssetBubble"), 1);
    EXPECT_EQ(Fatals("Bubble - ShowBubble fail ArtAssetRewardTips"), 1);
}

TEST_F(BubbleTest, TextAndTeamDisplayersWithoutTheirBubbleLogInsteadOfThrowingIntoTheTap) {
    auto* anchor = engine::ui::RectTransform::Create("anchor", canvas);
    auto* text = canvas->AddComponent<ArtTextBubbleDisPlayer>();
    text->bubbleParent = anchor;
    auto* team = canvas->AddComponent<ArtTeamBubbleDisPlayer>();
    team->bubbleParent = anchor;
    EXPECT_NO_THROW(text->ShowArtAssetBubble("hello"));
    EXPECT_NO_THROW(team->ShowArtTeamBubble("42"));
    engine.RunFrames(1);
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_EQ(Fatals("Bubble - ShowBubble fail ArtTextBubble"), 1);
    // The team displayer asks for its bubble under a name unlike its own class name, and the log
    // shows the requested one.
    EXPECT_EQ(Fatals("Bubble - ShowBubble fail BubbleViewTeam"), 1);
}

}  // namespace
}  // namespace ArtCore::testing
