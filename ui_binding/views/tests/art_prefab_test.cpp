/*
 * Takes popup views through opening, binding, actions, observers, animations and closing.
 * ArtPrefabTest opens them through the assets service, so it can also check that assets and
 * references are given back, while HandViewTest builds them with Make and loads nothing. Changes
 * made with SetAndChange or ChangeKeys reach the bindings within the call; closing, destruction
 * and animations are checked after frames have passed.
 */
#include "ui_binding/views/art_prefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "ui_binding/views/art_animator.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using ArtCore::IArtKey;
using ArtCore::IArtPrefab;
using engine::catalog::ContentCatalogs;
using Logic::Dictionary;
using Logic::Object;
using viewstest::TestPopupPrefab;

class ArtPrefabTest : public viewstest::ViewsTest {};

TEST_F(ArtPrefabTest, AFlowOpensTwoViewsWaitsOnTheCloseButtonAndClosingGivesEverythingBack) {
    // The baseline for the check at the end. Comparing against it keeps the test independent of
    // what the set-up itself has loaded.
    const int loadedBefore = ContentCatalogs::LoadedAssetCount();
    auto ctx = NewOpenContext();
    // The opening puts this dictionary under "data", where the formats {data.title} and
    // {data.badge} look. A badge of true shows Badge and hides Off, which is bound the opposite
    // way; Spinner is hidden by the wake step, whatever the data says.
    Opened first = Open(ctx, Object(Dictionary{{"title", Object("Hello")}, {"badge", Object(true)}}));
    ASSERT_NE(first.view, nullptr) << first.error;
    EXPECT_EQ(TextOf(first.view, "Title"), "Hello");
    EXPECT_TRUE(ActiveOf(first.view, "Badge"));
    EXPECT_FALSE(ActiveOf(first.view, "Off"));
    EXPECT_FALSE(ActiveOf(first.view, "Spinner"));
    EXPECT_EQ(ctx->CurrentPrefab(), first.view);
    EXPECT_EQ(first.view->GetZurContext(), ctx->ZurContext());

    Opened second = Open(ctx, Object(Dictionary{{"title", Object("Second")}}));
    ASSERT_NE(second.view, nullptr) << second.error;
    EXPECT_EQ(ctx->CurrentPrefab(), second.view);
    // The context's tree has the current view's tree as its parent, so reads on the context now go
    // to second. Closing second moves the parent back to first, as checked further down.
    EXPECT_EQ(ctx->Data()->Parent(), second.view->Data());
    EXPECT_EQ(ctx->GetPrefabs(), (std::vector<IArtPrefab*>{first.view, second.view}));

    // The flow waits on the close button of whichever view is current.
    auto observer = ctx->On({&TestPopupPrefab::actionOnCloseBtnClick});
    const IArtKey<>* woke = nullptr;
    bool waking = false;
    // A separate flag is needed because woke starts as nullptr, which is also the end marker; the
    // key alone could not tell "not called yet" from "called at the end".
    boot->Post(observer->Next([&](const IArtKey<>* key) {
        woke = key;
        waking = true;
    }));
    // The view's own handler runs inside OnAction, so closeClicks is 1 at once. The observer is
    // woken later, which is why waking is checked both before and after the Frame.
    second.view->OnAction("actionOnCloseBtnClick");
    EXPECT_EQ(second.view->closeClicks, 1);
    EXPECT_FALSE(waking) << "handed out at the end of the frame";
    Frame();
    ASSERT_TRUE(waking);
    EXPECT_EQ(woke, &TestPopupPrefab::actionOnCloseBtnClick);
    EXPECT_EQ(observer->Prefab(), second.view);

    // The Ref turns false once its object is destroyed, so the test can see that the view is gone
    // without touching the raw pointer.
    engine::Ref<TestPopupPrefab> secondRef(second.view);
    second.view->OnClose();
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ctx->CurrentPrefab(), first.view);
    EXPECT_EQ(ctx->Data()->Parent(), first.view->Data());

    bool ended = false;
    // The lambda captures nothing on purpose. The closure is a temporary that dies at the end of
    // this statement, while the coroutine goes on over later frames, so what it needs is passed as
    // parameters, which live in the coroutine frame. The flag is passed by reference and has to
    // outlive the routine.
    boot->Post([](std::shared_ptr<ArtCore::IArtPrefabObserver> o, bool& done) -> engine::Routine {
        auto waiting = o->Wait([](const IArtKey<>*) {});
        co_yield std::move(waiting);
        done = true;
    }(observer, ended));
    first.view->OnClose();
    Frame();
    Frame();
    EXPECT_TRUE(ended) << "the context ends with its last view";
    EXPECT_EQ(ctx->CurrentPrefab(), nullptr);
    // With both views closed the asset count must be back at its baseline, and no reference may be
    // left over.
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), loadedBefore);
    EXPECT_EQ(ArtCore::ArtReference::Count(), 0u);
}

TEST_F(ArtPrefabTest, OpeningFailsThroughTheCallbackOnly) {
    auto ctx = NewOpenContext();
    // Plain.view is an object without a view component, so it exists in the catalog but cannot be
    // opened as a view. The failure comes as the callback's error, and the reference count of zero
    // shows that the failed opening holds nothing.
    Opened plain = Open(ctx, {}, viewstest::kPlain);
    EXPECT_EQ(plain.view, nullptr);
    EXPECT_EQ(plain.error, std::string("prefab not implement IArtPrefab: ") + viewstest::kPlain);
    EXPECT_EQ(ArtCore::ArtReference::Count(), 0u);

    // With the service removed, the opening still answers through the callback and does not throw
    // at the caller. SetUp installs a new service for the next test.
    ArtCore::IArtAssetsService::Instance(nullptr);
    Opened none = Open(ctx, {});
    EXPECT_EQ(none.error, "not found IArtAssetsService.Instance");
}

TEST_F(ArtPrefabTest, AWillHookThatRefusesKeepsTheTargetsButTheDidHookSeesEveryValue) {
    auto ctx = NewOpenContext();
    Opened opened = Open(ctx, Object(Dictionary{{"title", Object("One")}}));
    ASSERT_NE(opened.view, nullptr) << opened.error;
    TestPopupPrefab* view = opened.view;
    // From here on the will-hook answers false, which stops the write to the label but not the
    // did-hook.
    view->takeTitle = false;
    view->Data()->SetAndChange(ctx, {"data", "title"}, Object("Two"));
    EXPECT_EQ(TextOf(view, "Title"), "One");
    ASSERT_FALSE(view->didTitles.empty());
    // The list begins with "One" from the opening and ends with "Two", which the label never
    // showed. Only the two ends are compared, so the test does not fix how often the hook runs in
    // between.
    EXPECT_EQ(view->didTitles.front(), "One");
    EXPECT_EQ(view->didTitles.back(), "Two");
}

using HandViewTest = viewstest::ViewsTest;

TEST_F(HandViewTest, TheAppDataIsReadOnlyAtBindingTimeOfATreeWithoutParent) {
    // This has to be written before Make, because the binding reads the app's data only in the
    // wake step.
    Logic::Ui::App::Data()->Set({"data", "title"}, Object("from the app"));
    TestPopupPrefab* view = Make("Lonely");
    EXPECT_EQ(TextOf(view, "Title"), "from the app");
    ASSERT_EQ(view->Data()->Parent(), nullptr);
    // ChangeKeys announces the key without writing a value. The label is worked out again from the
    // view's own tree, which has no title, and so turns empty.
    view->Data()->ChangeKeys(boot->NewContext("t"), {"data", "title"});
    EXPECT_EQ(TextOf(view, "Title"), "") << "after a change only the view's own tree is read";
}

TEST_F(HandViewTest, ActionsBehindParentStepsGoUpTheOpenersAndNowhereAboveTheTop) {
    TestPopupPrefab* top = Make("Top");
    TestPopupPrefab* middle = Make("Middle");
    TestPopupPrefab* inner = Make("Inner");
    auto ctx = boot->NewContext("t");
    // Each OpenPrefab makes the calling view the parent of the one it opens. The result is a chain
    // from inner to middle to top.
    top->GetComponent<Logic::Ui::UiLogic>()->OpenPrefab(ctx, *middle->GetGameObject(), {});
    middle->GetComponent<Logic::Ui::UiLogic>()->OpenPrefab(ctx, *inner->GetGameObject(), {});
    ASSERT_EQ(inner->PrefabParent(), middle);
    ASSERT_EQ(middle->PrefabParent(), top);
    inner->Data()->Set({"pin"}, Object(7));

    // Each "../" climbs one opener, so two steps from inner reach top. The {pin} is filled in from
    // inner's data, so top receives 7 as the id under the action key.
    inner->OnAction("../../actionOnPull?id={pin}");
    EXPECT_EQ(Logic::Value::IntValue(top->Data()->Get({"actionOnPull", "id"})), 7);
    EXPECT_TRUE(middle->Data()->Get({"actionOnPull"}).IsNull() ||
                Logic::Value::IntValue(middle->Data()->Get({"actionOnPull", "id"})) == 7)
        << "the middle view reads through to its opener";

    // From middle the first step reaches top and the second leaves the chain, so the action is
    // dropped and neither tree gets the key.
    middle->OnAction("../../actionOnLost");
    EXPECT_TRUE(top->Data()->Get({"actionOnLost"}).IsNull());
    EXPECT_TRUE(middle->Data()->Get({"actionOnLost"}).IsNull());
}

TEST_F(HandViewTest, ObserversGetTheEndMarkerWhenTheViewGoes) {
    TestPopupPrefab* view = Make("Gone");
    ArtCore::ArtKey<std::int32_t> score("score");
    // Both observers exist before the change, so each one queues score for itself. One is drained
    // by Wait while the view lives, the other by Next after the view has gone.
    auto waitObserver = view->On({&score});
    auto nextObserver = view->On({&score});
    view->Data()->SetAndChange(boot->NewContext("t"), {"score"}, Object(3));
    std::vector<const IArtKey<>*> waited;
    bool waitEnded = false;
    boot->Post([](std::shared_ptr<ArtCore::IArtPrefabObserver> o, std::vector<const IArtKey<>*>& seen,
                  bool& done) -> engine::Routine {
        auto waiting = o->Wait([&seen](const IArtKey<>* key) { seen.push_back(key); });
        co_yield std::move(waiting);
        done = true;
    }(waitObserver, waited, waitEnded));
    // No Frame is needed here: the change was already queued, so the routine hands it out within
    // Post and then stays waiting.
    EXPECT_EQ(waited, std::vector<const IArtKey<>*>{&score});
    EXPECT_EQ(waitObserver->As<std::int32_t>(), 3);

    engine::Object::Destroy(view->GetGameObject());
    Frame();
    Frame();
    EXPECT_TRUE(waitEnded);
    EXPECT_EQ(waited.size(), 1u) << "no call for the end marker";

    // Next takes the queued change first, then the marker.
    std::vector<const IArtKey<>*> next;
    // Each Next takes one entry, so two are needed to see both the key and the nullptr. The
    // observer still answers after its view is destroyed, since the test holds it by shared
    // pointer.
    boot->Post(nextObserver->Next([&](const IArtKey<>* key) { next.push_back(key); }));
    boot->Post(nextObserver->Next([&](const IArtKey<>* key) { next.push_back(key); }));
    EXPECT_EQ(next, (std::vector<const IArtKey<>*>{&score, nullptr}));
}

// Plays each animation for a number of frames and records when each starts and ends.
class TestAnimator : public engine::Component, public ArtCore::IArtAnimator {
public:
    std::vector<std::string> log;
    engine::Routine PlayAnimation(std::shared_ptr<ArtCore::IArtAnimatorContext> context,
                                  std::vector<std::string> names) override {
        return Play(this, std::move(context), std::move(names));
    }

private:
    // Being static, the coroutine gets the component as a plain pointer parameter, so the
    // component has to outlive the animation.
    static engine::Routine Play(TestAnimator* self, std::shared_ptr<ArtCore::IArtAnimatorContext> context,
                                std::vector<std::string> names) {
        // The name and the query come separately: "show?n=1" arrives as the name "show" with n
        // readable from the context, and is logged as "show1". The list must hold at least one
        // name.
        const std::string name = names.front() + context->Get<std::string>("n");
        self->log.push_back("start " + name);
        // The pause between start and end makes overlapping visible, because a second animation
        // can log its start in between.
        for (int i = 0; i < 2; ++i) co_yield engine::NextFrame;
        self->log.push_back("end " + name);
    }
};

TEST_F(HandViewTest, EnqueuedAnimationsPlayOneAfterTheOtherAndPostedOnesOverlap) {
    TestPopupPrefab* view = Make("Animated");
    auto* animator = view->GetGameObject()->AddComponent<TestAnimator>();
    view->EnqueuePlayAnimation("show?n=1");
    view->EnqueuePlayAnimation("show?n=2");
    // Ten frames leave room for two animations of two frames each, played in turn.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(animator->log,
              (std::vector<std::string>{"start show1", "end show1", "start show2", "end show2"}));

    animator->log.clear();
    view->OnPlayAnimation("pulse?n=1");
    view->OnPlayAnimation("pulse?n=2");
    // Five frames are enough because both run side by side; played in turn, the first would log
    // its end before the second logs its start.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(animator->log,
              (std::vector<std::string>{"start pulse1", "start pulse2", "end pulse1", "end pulse2"}));
}

}  // namespace

namespace {

TEST_F(HandViewTest, APipeCopiesIntoAnotherTreeAndEnabledFlagsFollowTheirFormat) {
    TestPopupPrefab* view = Make("Piped");
    auto ctx = boot->NewContext("t");
    auto target = std::make_shared<Logic::Data::DataObserver>();
    int told = 0;
    Logic::Data::OnDataObserver count([&](const Logic::Data::ContextPtr&, Logic::Data::IDataObserver&,
                                          const Logic::Data::KeyPath&) { ++told; });
    // The counter listens on the target tree, so it shows that the pipe announces the change there
    // as well as writing the value.
    target->On({"copy"}, count);
    ArtCore::ArtKey<std::int32_t> from("coins");
    ArtCore::ArtKey<std::int32_t> into("copy");
    view->UsePipe(from, target, into);
    view->Data()->SetAndChange(ctx, {"coins"}, Object(12));
    EXPECT_EQ(into.As(*target), 12);
    EXPECT_EQ(told, 1);

    auto* label = view->titleSetText.front().Get();
    // The format negates the value: locked = true gives false and disables the label. The first
    // function is asked before the change and accepts it; the empty one leaves nothing to run
    // afterwards.
    ArtCore::UnbindAction unbind =
        view->UseStateSetEnabled("{locked:not}", {engine::Ref<engine::Behaviour>(label)},
                                 [](const ArtCore::ContextPtr&, const bool&) { return true; }, {});
    view->Data()->SetAndChange(ctx, {"locked"}, Object(true));
    EXPECT_FALSE(label->Enabled());
    unbind();
    // A live binding would turn false into true here and enable the label again, so a label that
    // stays disabled shows that the binding is gone.
    view->Data()->SetAndChange(ctx, {"locked"}, Object(false));
    EXPECT_FALSE(label->Enabled()) << "unbound";
}

}  // namespace
