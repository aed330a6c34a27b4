/*
 * Drives the popup manager through pushes and closes of recording popups and checks what follows:
 * hook order, the stack, the pool, drawing order, input and error handling. A push does part of
 * its work inside the call and the rest while frames run, so where a test calls Settle decides
 * which half it sees. Tests that compare traces first settle and throw away the steps of their
 * preparation. In these tests a popup's own Popup() closes it, while Push and Pop go through the
 * manager.
 */
#include "home/popup_stack/popup/popup_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycaster.h"
#include "home/popup_stack/tests/popup_fixture.h"

namespace popuptest {
namespace {

using Corvane::Home::Popup::InputLayer;
using Corvane::Home::Popup::ViewStatus;

Trace Steps(std::initializer_list<const char*> steps) {
    return Trace(steps.begin(), steps.end());
}

// For popups derived from Recorder: for another class, such as PopNumber, the cast gives null and
// the call chain would dereference it.
int OrderOf(IPopup* popup) {
    return dynamic_cast<Recorder*>(popup)
        ->GetGameObject()
        ->GetComponent<engine::ui::Canvas>()
        ->SortingOrder();
}

TEST_F(PopupTest, PushingOverAnOpenPopupAndClosingItRunTheLifecycleInOrder) {
    PopA* a = popups().Push<PopA>();
    Settle();
    Take();
    // Push notices go to a list of their own, so the trace compared after the push holds hooks
    // alone. The notice before a pop goes into the trace, because its place ahead of the first
    // focus step is part of what is checked.
    std::vector<std::string> listened;
    popups().AddPopupBeenPushedListener(PopupManager::PopupListener([&](IPopup& p) {
        listened.push_back("pushed " + dynamic_cast<Recorder&>(p).GetGameObject()->Name());
    }));
    popups().AddPopupWillBePopListener(PopupManager::PopupListener([&](IPopup& p) {
        trace.push_back("will pop " + dynamic_cast<Recorder&>(p).GetGameObject()->Name());
    }));

    PopB* b = popups().Push<PopB>();
    // No frame has run yet: A is already hidden when Push returns, while B has merely begun to
    // appear. The "Did" focus notices wait for B's show animation and come after its DidAppear.
    EXPECT_EQ(Take(), Steps({"PopB OnInit", "PopA WillLoseFocus", "PopB WillGainFocus", "PopB WillAppear",
                             "PopA WillDisappear", "PopA DidDisAppear"}));
    EXPECT_EQ(listened, std::vector<std::string>{"pushed PopB"});
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf()) << "hidden under B, still open";
    Settle();
    EXPECT_EQ(Take(), Steps({"PopB DidAppear", "PopA DidLoseFocus", "PopB DidGainFocus"}));

    bool closed = false;
    b->PopupCloseAction = [&] {
        trace.push_back("close action");
        closed = true;
    };
    b->Popup();
    // Here the whole close runs inside the one call. B has its OnFinish before the close action,
    // and A is revealed last, so a close action runs while A is still hidden.
    EXPECT_EQ(Take(),
              Steps({"will pop PopB", "PopB WillLoseFocus", "PopA WillGainFocus", "PopB WillDisappear",
                     "PopB DidDisAppear", "PopB DidLoseFocus", "PopA DidGainFocus", "PopB OnFinish",
                     "close action", "PopA WillAppear", "PopA DidAppear"}));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popups().Stack(), std::vector<IPopup*>{a});
    EXPECT_EQ(popups().PoolCount(), 1u);
}

TEST_F(PopupTest, PopupsAreReusedByExactClassAndPreloadedOnce) {
    PopA* a = popups().Push<PopA>();
    // Closed without a single frame in between, so a popup still in its show animation must reach
    // the pool as well.
    popups().Pop<PopA>();
    EXPECT_EQ(popups().PopupCount(), 0);
    EXPECT_EQ(popups().Push<PopA>(), a) << "the pooled one";
    EXPECT_EQ(a->GetViewStatus(), ViewStatus::WillAppear) << "from OnFinish through OnInit";
    PopSub* sub = popups().Push<PopSub>();
    EXPECT_NE(static_cast<PopA*>(sub), a);
    // One load for PopA, whose second push came from the pool, and one for PopSub, which does not
    // take a pooled PopA's place.
    EXPECT_EQ(loads, 2);

    popups().PreloadPopup<PopB>();
    popups().PreloadPopup<PopB>();
    EXPECT_EQ(loads, 3);
    // The second preload found a PopB waiting and added nothing. Both PopA and PopSub are open and
    // so not in the pool.
    EXPECT_EQ(popups().PoolCount(), 1u);
    popups().Push<PopB>();
    EXPECT_EQ(loads, 3);

    // A popup that is not reusable is destroyed at its finish.
    PopC* c = popups().Push<PopC>();
    // Can be set after the push because it is read when the popup finishes. The Ref below turns
    // false once the object is gone, which the one frame gives time for.
    c->reusable = false;
    engine::Ref<engine::GameObject> cObject(c->GetGameObject());
    c->Popup();
    engine.RunFrames(1);
    EXPECT_FALSE(cObject);
    EXPECT_EQ(popups().PoolCount(), 0u);
}

TEST_F(PopupTest, EachPushDrawsAboveAndLowerPopupsKeepTheirOrder) {
    PopA* a = popups().Push<PopA>();
    PopB* b = popups().Push<PopB>();
    PopC* c = popups().Push<PopC>();
    EXPECT_EQ(OrderOf(a), 1);
    EXPECT_EQ(OrderOf(b), 2);
    EXPECT_EQ(OrderOf(c), 3);
    EXPECT_EQ(popups().GetTopLayerOrder(), 3);
    auto badgeOf = [](Recorder* r) {
        return r->GetGameObject()
            ->FindChild("Content")
            ->FindChild("Badge")
            ->GetComponent<engine::ui::Canvas>();
    };
    EXPECT_EQ(badgeOf(a)->SortingOrder(), 1) << "an inner canvas follows its own popup";
    EXPECT_EQ(badgeOf(c)->SortingOrder(), 3);
    EXPECT_EQ(badgeOf(c)->SortingLayerName(), "Ui");

    // Closing lowers nothing; a push into an empty stack starts again at 1.
    c->Popup();
    // The new order is one above the highest given out, not the number of open popups: A has 1, B
    // has 2, C had 3 and closed, so this push gets 4 although it is the third in the stack.
    PopC* again = popups().Push<PopC>();
    EXPECT_EQ(OrderOf(again), 4);
    EXPECT_EQ(OrderOf(a), 1);
    EXPECT_EQ(badgeOf(a)->SortingOrder(), 1);
    popups().PopAll();
    EXPECT_EQ(popups().PopupCount(), 0);
    EXPECT_EQ(OrderOf(popups().Push<PopB>()), 1);
}

TEST_F(PopupTest, ACoverFadesInUnlessItsPushFollowsACloseInTheSameFrame) {
    auto alpha = [](Recorder* r) { return r->cover->GetColor().a; };
    PopA* a = popups().Push<PopA>();
    // No frame has run since the push, so the fade is still at its start.
    EXPECT_FLOAT_EQ(alpha(a), 0) << "fading in";
    Settle();
    EXPECT_FLOAT_EQ(alpha(a), 0.8f);
    // No frame may run between this close and the next push. With one, the push would no longer be
    // a hand-over and its cover would start from 0 again.
    a->Popup();
    PopB* b = popups().Push<PopB>();
    EXPECT_FLOAT_EQ(alpha(b), 0.8f) << "a hand-over: at once";
}

TEST_F(PopupTest, OnlyTheTopPopupTakesInput) {
    // Input is checked in two ways that must agree: the layer the manager reports and whether the
    // popup's hit-tester is enabled.
    auto raycasting = [](Recorder* r) {
        return r->GetGameObject()->GetComponent<engine::ui::GraphicRaycaster>()->Enabled();
    };
    PopA* a = popups().Push<PopA>();
    PopB* b = popups().Push<PopB>();
    EXPECT_EQ(popups().LayerOf(*b), InputLayer::Default);
    EXPECT_EQ(popups().LayerOf(*a), InputLayer::IgnoreRaycast);
    EXPECT_TRUE(raycasting(b));
    EXPECT_FALSE(raycasting(a));
    PopC* c = popups().Push<PopC>();
    EXPECT_EQ(popups().LayerOf(*b), InputLayer::IgnoreRaycast);
    EXPECT_EQ(popups().LayerOf(*a), InputLayer::IgnoreRaycast) << "deeper ones keep theirs";
    c->Popup();
    b->Popup();
    // A was covered twice, by B and then C, yet one step back to the top restores it: the layer is
    // a state, not a count.
    EXPECT_EQ(popups().LayerOf(*a), InputLayer::Default);
    EXPECT_TRUE(raycasting(a));
}

TEST_F(PopupTest, ClosingBelowTheTopOrWhileHiddenOrHidingGivesNoFocusAndFinishesInTime) {
    PopA* a = popups().Push<PopA>();
    PopB* b = popups().Push<PopB>();
    PopC* c = popups().Push<PopC>();
    Settle();
    Take();
    // B is hidden under C: it finishes at once, without focus notices.
    b->Popup();
    // B already went through its disappearing steps when C covered it, so they do not run a second
    // time.
    EXPECT_EQ(Take(), Steps({"PopB OnFinish"}));
    EXPECT_EQ(popups().Stack(), (std::vector<IPopup*>{a, c}));
    // Taking B out leaves a gap, 1 and 3; C is not renumbered.
    EXPECT_EQ(OrderOf(c), 3);

    // C hides animated when a does not deactivate: nothing to reveal.
    c->Popup();
    Take();
    // A popup whose own close arrives while its hide runs finishes when the hide ends.
    a->Popup();
    EXPECT_EQ(a->GetViewStatus(), ViewStatus::OnFinish);
    EXPECT_EQ(popups().PopupCount(), 0);
    popups().PopAll();  // empty: nothing
}

TEST_F(PopupTest, PopAllClosesBottomFirstAndOnlyTheLastCountsAsTheTop) {
    popups().Push<PopA>();
    popups().Push<PopB>();
    popups().Push<PopC>();
    Settle();
    Take();
    popups().PopAll();
    Trace steps = Take();
    Trace focus;
    // Keeps the focus notices alone. A and B are under C when they close, so neither gains focus
    // on the way.
    for (const auto& s : steps)
        if (s.find("Focus") != std::string::npos) focus.push_back(s);
    EXPECT_EQ(focus, Steps({"PopC WillLoseFocus", "PopC DidLoseFocus"}));
    // If A's step were missing, find would return end(), which is not less than any position, and
    // the check would fail.
    EXPECT_LT(std::find(steps.begin(), steps.end(), "PopA OnFinish"),
              std::find(steps.begin(), steps.end(), "PopC OnFinish"));
    EXPECT_EQ(popups().PopupCount(), 0);
}

TEST_F(PopupTest, APopupThatMayNotBeOnTopClosesThoseBelowOnceShown) {
    popups().Push<PopA>();
    popups().Push<PopB>();
    popups().PreloadPopup<PopC>();
    // Push returns while the content is still animating, which leaves time to change the flag. It
    // is preloaded above, so this push needs no load.
    popups().Push<PopC>()->onTop = false;  // read once the content has popped in
    Settle();
    EXPECT_EQ(popups().PopupCount(), 1);
}

TEST_F(PopupTest, BadPushesFailClearlyAndLeaveNothingBehind) {
    try {
        popups().Push<Unregistered>();
        // FAIL records the failure and returns from the test; by default it does not throw, so the
        // catch below cannot mistake it for the expected error.
        FAIL() << "pushed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unregistered popup type: Unregistered");
    }
    hasC = false;
    try {
        popups().Push<PopC>();
        FAIL() << "pushed";
    } catch (const std::runtime_error& e) {
        // The message has to carry the path, so that whoever reads it knows which template failed
        // to load.
        EXPECT_NE(std::string(e.what()).find("Popups/PopC.view"), std::string::npos) << e.what();
    }
    PopA* a = popups().Push<PopA>();
    // A parameter of the wrong class: the popup does not stay on the stack half made.
    EXPECT_THROW(popups().Push<PopNumber>(std::string("seven")), std::invalid_argument);
    EXPECT_EQ(popups().Stack(), std::vector<IPopup*>{a});
    EXPECT_EQ(popups().LayerOf(*a), InputLayer::Default);
    NumberParam seven;
    seven.value = 7;
    EXPECT_EQ(popups().Push<PopNumber>(seven)->Param()->value, 7);

    engine::GameObject* plain = engine::GameObject::Create("plain");
    // An object without a popup component cannot be adopted.
    EXPECT_THROW(popups().Show(*plain), std::invalid_argument);
}

TEST_F(PopupTest, AParameterOfADerivedClassReachesThePopupAsItsParameterClass) {
    // The extra field shows whether the derived part survives the trip through the manager.
    struct CountdownParam : NumberParam {
        int seconds = 30;
    };
    auto shared = std::make_shared<CountdownParam>();
    shared->value = 7;
    PopNumber* number = popups().Push<PopNumber>(shared);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Param(), shared.get()) << "the object itself, not a copy";
    number->Popup();
    Settle();

    // A value is copied; a popup that takes the base of every parameter class takes any of them.
    CountdownParam value;
    value.value = 9;
    number = popups().Push<PopNumber>(value);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Param()->value, 9);
    // The copy is made with its full class: had it been cut down to NumberParam, this cast would
    // give null instead of finding the 30.
    EXPECT_EQ(dynamic_cast<CountdownParam*>(number->Param())->seconds, 30);
    // PopA's parameter class is PopupNoneParam, the base, so the same object fits it. The pointers
    // are compared as base pointers for that reason.
    PopA* a = popups().Push<PopA>(shared);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Param(), static_cast<PopupNoneParam*>(shared.get()));

    // So does a popup adopted from the page layer.
    a->Popup();
    Settle();
    popups().Show(*a->GetGameObject(), shared);
    EXPECT_EQ(a->Param(), static_cast<PopupNoneParam*>(shared.get()));
    EXPECT_THROW(popups().Push<PopNumber>(std::make_shared<PopupNoneParam>()), std::invalid_argument)
        << "a base is not the derived class a popup takes";
}

TEST_F(PopupTest, APopupThatClosesItselfWhilePushedFinishesCleanly) {
    PopA* a = popups().Push<PopA>();
    Settle();
    int pushed = 0;
    popups().AddPopupBeenPushedListener(PopupManager::PopupListener([&](IPopup&) { ++pushed; }));
    for (bool inInit : {true, false}) {
        SCOPED_TRACE(inInit ? "in its init" : "as it appears");
        // Push itself runs OnInit, so the hook must be in place beforehand. Preloading makes the
        // popup first and lets the test reach it.
        popups().PreloadPopup<PopB>();
        PopB* b = nullptr;
        // The pooled one is the one pushed next.
        for (auto* candidate : popups().PopupParent()->GetComponentsInChildren<PopB>(true)) b = candidate;
        ASSERT_NE(b, nullptr);
        // Makes the finish destroy the popup, which the Ref can then show. It also gives the
        // second round a new PopB without the first round's hook.
        b->reusable = false;
        // Without an animation DidAppear comes inside Push, so in both rounds the popup is closed
        // before Push returns.
        b->isShowAnimated = false;
        (inInit ? b->onInit : b->onDidAppear) = [b] { b->Popup(); };
        engine::Ref<PopB> alive(b);
        // The caller gets null rather than a pointer to a popup that has already finished, and the
        // listener is not told of it either.
        EXPECT_EQ(popups().Push<PopB>(), nullptr);
        Settle();
        EXPECT_FALSE(alive);
        EXPECT_EQ(pushed, 0);
        EXPECT_EQ(popups().Stack(), std::vector<IPopup*>{a});
        EXPECT_TRUE(a->GetGameObject()->ActiveSelf()) << "the popup below stays visible";
        EXPECT_EQ(a->GetViewStatus(), ViewStatus::DidAppear);
    }
}

TEST_F(PopupTest, FailingHooksAndCloseActionsAreLoggedAndTheLifecycleGoesOn) {
    PopA* a = popups().Push<PopA>({}, [] { throw std::runtime_error("close failed"); });
    a->onDidAppear = [] { throw std::runtime_error("hook failed"); };
    a->isShowAnimated = false;
    Settle();
    a->Popup();
    // Were the second close to go through, the close action would run again and add another line
    // to the log checked below.
    a->Popup();  // not open: nothing
    EXPECT_EQ(popups().PoolCount(), 1u);
    std::vector<std::string> lines;
    for (const auto& line : logged)
        if (line.fatal && line.module == "Popup") lines.push_back(line.msg + " " + line.level);
    EXPECT_EQ(lines, (std::vector<std::string>{"Popup - PopA DidAppear 函数执行异常 P2",
                                               "Popup - Push<PopA> CloseAction执行异常 P2"}));
    // An out-of-order step is logged and applied.
    a->onDidAppear = nullptr;
    a->CallLifeFunction(ViewStatus::DidAppear);
    // The jump from OnFinish straight to DidAppear is reported but not refused.
    EXPECT_EQ(a->GetViewStatus(), ViewStatus::DidAppear);
    EXPECT_EQ(logged.back().msg, "Popup - Popup 状态切换异常：PopA OnFinish ==> DidAppear");
}

}  // namespace
}  // namespace popuptest
