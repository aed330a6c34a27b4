/*
 * Checks which view an open context treats as current, how emitted keys reach its observers, and
 * when a wait on the context ends. Several tests build their views with Make and attach them with
 * OpenContext(ctx), after which reads on the context go through to the current view's data.
 * Routines are started with boot->Post, and Frame or Pump runs the frames in which views are
 * destroyed, waits end and pages load.
 */
#include "ui_binding/views/art_open_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using ArtCore::IArtKey;
using ArtCore::IArtPrefab;
using Logic::Object;
using viewstest::TestPopupPrefab;

class ArtOpenContextTest : public viewstest::ViewsTest {
protected:
    // Runs Wait on the observer and tells when it has ended.
    static engine::Routine Waiting(std::shared_ptr<ArtCore::IArtPrefabObserver> observer,
                                   std::shared_ptr<std::vector<const IArtKey<>*>> seen,
                                   std::shared_ptr<bool> ended) {
        // A named routine: gcc 12 destroys temporaries of a co_yield expression twice.
        engine::Routine waiting = observer->Wait([seen](const IArtKey<>* key) { seen->push_back(key); });
        // The shared pointers are taken by value, so the coroutine frame keeps them alive while it
        // is suspended. The flag is set only after the yielded wait has run to its end.
        co_yield std::move(waiting);
        *ended = true;
    }
};

TEST_F(ArtOpenContextTest, ClosingAViewThatIsNotCurrentOnlyDropsIt) {
    auto ctx = NewOpenContext();
    TestPopupPrefab* first = Make("First");
    TestPopupPrefab* second = Make("Second");
    first->OpenContext(ctx);
    second->OpenContext(ctx);
    ASSERT_EQ(ctx->CurrentPrefab(), second);
    // Passing nullptr detaches the view. Since first is not the current one, second has to stay
    // current while the list shrinks from two views to one.
    first->OpenContext(nullptr);
    EXPECT_EQ(ctx->CurrentPrefab(), second);
    EXPECT_EQ(ctx->GetPrefabs(), std::vector<IArtPrefab*>{second});
    EXPECT_EQ(first->OpenContext(), nullptr);

    // A destroyed view never comes back from GetPrefabs, nor becomes current again.
    first->OpenContext(ctx);
    // Attaching second last makes it current again, so the view destroyed next is once more the
    // one behind it.
    second->OpenContext(ctx);
    engine::Object::Destroy(first->GetGameObject());
    Frame();
    EXPECT_EQ(ctx->GetPrefabs(), std::vector<IArtPrefab*>{second});
}

TEST_F(ArtOpenContextTest, EmittedValuesAreReadAtOnceAndHandedOutAtTheNextCheck) {
    auto ctx = NewOpenContext();
    TestPopupPrefab* view = Make("View");
    view->OpenContext(ctx);
    ArtCore::ArtKey<std::int32_t> reward("reward");
    ArtCore::ArtKey<> ping("ping");
    view->Data()->Set({"reward"}, Object(1));
    // The 1 was written to the view's tree only; the context finds it through its parent, which is
    // the current view's data.
    EXPECT_EQ(ctx->Get<std::int32_t>(reward), 1) << "the context's data reads through to the view's";

    auto observer = ctx->On({&reward});
    bool heard = false;
    int handler = 0;
    Logic::Data::OnDataObserver count([&](const Logic::Data::ContextPtr&, Logic::Data::IDataObserver&,
                                          const Logic::Data::KeyPath&) { ++handler; });
    ctx->Data()->On({"reward"}, count);
    ctx->Emit(reward, Object(9));
    EXPECT_EQ(ctx->Get<std::int32_t>(reward), 9);
    EXPECT_EQ(handler, 0) << "an emit tells no handler of the tree";
    // The emit came before this Next, so the key is already queued and the routine finishes inside
    // Post, without a Frame. Keys are compared by address, so On, Emit and the check must all use
    // the same reward object.
    boot->Post(observer->Next([&](const IArtKey<>* key) { heard = key == &reward; }));
    EXPECT_TRUE(heard);
    EXPECT_EQ(observer->As<std::int32_t>(), 9);
    EXPECT_EQ(observer->Prefab(), view);

    ctx->Emit(ping);
    EXPECT_TRUE(ctx->Get(ping).IsNull()) << "a bare emit changes no data";
    const IArtKey<>* next = nullptr;
    // The observer was made for reward alone, yet it is handed ping as well: an emitted key
    // reaches it even when it is not in the list given to On.
    boot->Post(observer->Next([&](const IArtKey<>* key) { next = key; }));
    EXPECT_EQ(next, &ping);
}

TEST_F(ArtOpenContextTest, ALoadingPageKeepsTheContextOpenUntilItHasOpened) {
    auto ctx = NewOpenContext();
    TestPopupPrefab* view = Make("View");
    view->OpenContext(ctx);
    auto observer = ctx->On({&TestPopupPrefab::actionOnCloseBtnClick});
    auto seen = std::make_shared<std::vector<const IArtKey<>*>>();
    auto ended = std::make_shared<bool>(false);
    boot->Post(Waiting(observer, seen, ended));

    // From here until PageDidOpen a page counts as loading. The only view leaves in between, so
    // the context has no view and must still not end its waits.
    ctx->PageWillOpen(nullptr);
    view->OpenContext(nullptr);
    Frame();
    EXPECT_FALSE(*ended) << "a page is still loading";
    ctx->PageDidOpen(nullptr);
    Frame();
    EXPECT_TRUE(*ended) << "the page brought no view";
    // The close key was never raised, and the end of the context is not reported to the Wait
    // callback as a key.
    EXPECT_TRUE(seen->empty());
}

TEST_F(ArtOpenContextTest, ANestedOpenContextHangsItsModuleContextUnderTheOuterOne) {
    auto outer = NewOpenContext();
    // The inner context reports the outer one's name and trace, but it has a module context of its
    // own, linked to the outer one as its parent.
    auto inner = ArtCore::ArtOpenContext::Make(outer);
    EXPECT_EQ(inner->Name(), outer->Name());
    EXPECT_EQ(inner->Trace(), outer->Trace());
    ASSERT_NE(inner->ZurContext(), nullptr);
    EXPECT_EQ(inner->ZurContext()->Parent(), outer->ZurContext());
    EXPECT_EQ(outer->ZurContext()->Parent(), nullptr);
}

}  // namespace

namespace {

// Counts how often it is shown and hidden.
class CountingMask : public engine::Component, public ArtCore::IArtScreenClickMask {
public:
    int shown = 0;
    int hidden = 0;
    double seconds = 0;
    std::function<void()> ShowAutoHideMask(double limit) override {
        ++shown;
        seconds = limit;
        // The returned function hides the mask again. It captures this, so the component has to
        // outlive the opening that calls it.
        return [this] { ++hidden; };
    }
};

TEST_F(ArtOpenContextTest, AnOpeningShowsTheClickMaskUnderTheBootWhileItLoads) {
    auto* holder = engine::GameObject::Create("mask", boot->HostObject());
    auto* mask = holder->AddComponent<CountingMask>();
    auto ctx = NewOpenContext();
    Opened opened = Open(ctx, {});
    ASSERT_NE(opened.view, nullptr) << opened.error;
    // Open returns only after the callback has answered and two more frames have run, so the mask
    // must have been shown once and hidden once by now.
    EXPECT_EQ(mask->shown, 1);
    EXPECT_EQ(mask->hidden, 1);
    EXPECT_EQ(mask->seconds, 3.0);
}

TEST_F(ArtOpenContextTest, APageOpenedFromAViewHandsTheContextToItsRootView) {
    Engine().Scenes().Register("PopupPage", [](engine::Scene&) {
        auto* root = engine::GameObject::Create("PageRoot");
        // The root stays inactive until both components are on it, so the view wakes with its
        // logic already beside it.
        root->SetActive(false);
        root->AddComponent<Logic::Ui::UiLogic>();
        root->AddComponent<TestPopupPrefab>();
        root->SetActive(true);
    });
    auto ctx = NewOpenContext();
    TestPopupPrefab* opener = Make("Opener");
    opener->OpenContext(ctx);
    opener->OnOpen("PopupPage?from=opener");
    // The second entry in the list is the page's root view, so this pumps frames until the scene
    // has loaded and its view has joined the context.
    ASSERT_TRUE(Pump([&] { return ctx->GetPrefabs().size() == 2; }));
    IArtPrefab* root = ctx->CurrentPrefab();
    ASSERT_NE(root, opener);
    EXPECT_EQ(root->ViewObject()->Name(), "PageRoot");
    EXPECT_EQ(root->OpenContext(), ctx);
    Frame();
    // The query of the page address arrives under "data" in the root view, so from=opener is read
    // as data.from.
    EXPECT_EQ(Logic::Value::StringValue(root->Data()->Get({"data", "from"})).value_or(""), "opener");
}

}  // namespace
