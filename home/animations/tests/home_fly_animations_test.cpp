// The home icon and field animations under the manual clock.
#include "home/animations/home_fly_animations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/animations/home_animation_components.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/widgets/art_widget_components.h"

namespace {

using namespace Corvane::Home::Animations;

class HomeIconAnimationsTest : public ::testing::Test {
protected:
    // Runs before `engine` is destroyed, so routines and singletons are reset while the engine is
    // still there.
    ~HomeIconAnimationsTest() override {
        RuvelCoroutine::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // None is the default state, so an icon rests there until something plays another state. No
    // state has a clip, so each lasts one second.
    static std::shared_ptr<const engine::anim::AnimatorController> PopController() {
        return engine::anim::AnimatorController::Parse(
            R"({"name": "pop", "layers": [{"name": "Base Layer", "defaultState": "None",
                "states": [{"name": "None"}, {"name": "collectAni"}, {"name": "Collect"}]}]})",
            "pop.controller", ".");
    }
    // Animator and text share the icon's own object. The parent is set before the components are
    // added, so they are created in their final place.
    ArtHomeActivityIconCollectionView* Icon(engine::GameObject* parent) {
        auto* go = engine::GameObject::Create("Icon");
        go->SetParent(parent);
        auto* icon = go->AddComponent<ArtHomeActivityIconCollectionView>();
        icon->playAnimator = go->AddComponent<engine::anim::Animator>();
        icon->playAnimator->SetController(PopController());
        icon->numberText = go->AddComponent<engine::ui::Text>();
        return icon;
    }

    engine::Engine engine;
};

TEST_F(HomeIconAnimationsTest, ShowCollectAniFalseStillPopsOneOnEveryIconAndEndsInNone) {
    auto* root = engine::GameObject::Create("List");
    auto* list = root->AddComponent<ArtHomeActivityIconList>();
    auto* fly = root->AddComponent<ArtHomeFlyPrefab>();
    // Two icons, so that a pop reaching just the first of the list would fail the loops below.
    list->viewList = {Icon(root), Icon(root)};
    fly->iconLists = {list};
    engine.RunFrames(1, 0.0);
    fly->SetShowCollectAni(false);
    // At 0.15 s the one-second pop is still playing.
    engine.RunFrames(3, 0.05);
    for (const auto& icon : list->viewList) {
        EXPECT_EQ(icon->numberText->GetText(), "+1");
        EXPECT_TRUE(icon->playAnimator->GetCurrentAnimatorStateInfo(0).IsName("collectAni"));
    }
    // Brings the time to 1.4 s, past the end of the pop, so the animators must be back in their
    // default state.
    engine.RunFrames(25, 0.05);
    for (const auto& icon : list->viewList)
        EXPECT_TRUE(icon->playAnimator->GetCurrentAnimatorStateInfo(0).IsName("None"));
}

// The packaged countdown view: its key starts the countdown, and its end writes the action key.
TEST_F(HomeIconAnimationsTest, AnEndOfZeroShowsTheFinishedCountdownAtOnce) {
    // The three registrations come before the load, because the view asset's components are
    // created through the registry.
    Logic::Ui::RegisterUiLogicComponents();
    ArtCore::RegisterArtWidgetComponents();
    RegisterHomeAnimationComponents();
    auto asset =
        engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                      "Packages/art.home.ani/Assets/Art/ArtPlayIconDoublePrefab.view");
    auto* view = asset->Instantiate(nullptr)->GetComponent<ArtPlayIconDoublePrefab>();
    ASSERT_TRUE(view && view->countDownView);
    engine.RunFrames(1, 0.0);
    auto& data = *view->Data();
    // The countdown is set through the scheme's key rather than on the view, so the binding
    // between the two is tested as well.
    view->Scheme().endTimeStamp.Set(nullptr, data, Logic::Object(0));
    EXPECT_TRUE(view->countDownView->IsFinished());

    int finished = 0;
    // Added after the zero end was handled, so the count covers just the finish forced below.
    view->OnCountDownFinish().Add([&finished](const auto&, const Logic::Object&) { ++finished; });
    // An end of 100 reads as 100 s left, one minute and forty seconds, because the test's clock
    // stands at 0.
    view->Scheme().endTimeStamp.Set(nullptr, data, Logic::Object(100));
    EXPECT_FALSE(view->countDownView->IsFinished());
    EXPECT_EQ(view->countDownView->timerText->GetText(), "00:01:40");
    // Ends the countdown by hand instead of running 100 s of frames.
    view->countDownView->Finish();
    EXPECT_EQ(finished, 1);
    // The fixture's destructor does not touch the component registry, so the test that filled it
    // empties it.
    engine::view::ComponentRegistry::ResetForTests();
}

TEST_F(HomeIconAnimationsTest, EachTriggerPlaysItsOwnParticleAndDisablingRemovesThemAll) {
    auto* root = engine::GameObject::Create("Field");
    auto* field = root->AddComponent<ArtHomeCollectionFieldAnim>();
    field->fieldAnimator = root->AddComponent<engine::anim::Animator>();
    field->fieldAnimator->SetController(PopController());
    // The burst does not loop and lasts 0.5 s, so a copy can end by itself within the 0.6 s run
    // below.
    field->collectParticle = ArtCore::ObjectTemplate([](engine::GameObject* parent, bool) {
        auto* go = engine::GameObject::Create("Burst");
        go->SetParent(parent);
        auto* particle = go->AddComponent<engine::fx::ParticleSystem>();
        particle->Main().duration = 0.5f;
        particle->Main().loop = false;
        return go;
    });
    int collected = 0;
    field->onCollect = [&collected] { ++collected; };
    engine.RunFrames(1, 0.0);

    field->TriggerEnter();
    engine.RunFrames(12, 0.05);  // 0.6 s: the first copy has gone
    EXPECT_EQ(field->LiveParticleCount(), 0u);
    // Two triggers with no frame between them: the second must add a copy beside the first, not
    // replace it.
    field->TriggerEnter();
    field->TriggerEnter();
    EXPECT_EQ(collected, 3);
    EXPECT_EQ(field->LiveParticleCount(), 2u);
    // The live count must fall to zero at once, before another frame runs.
    root->SetActive(false);
    EXPECT_EQ(field->LiveParticleCount(), 0u);
    // Destroyed copies leave the hierarchy with the next frame, so the children are counted after
    // one.
    engine.RunFrames(1, 0.0);
    EXPECT_EQ(root->ChildCount(), 0u);
}

}  // namespace
