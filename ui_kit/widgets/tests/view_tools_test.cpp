// Drawing-order and particle tools, the sprite group's alpha, animator groups and the delayed
// show.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/widgets/tools/particle_tools.h"
#include "ui_kit/widgets/tools/small_view_tools.h"
#include "ui_kit/widgets/tools/sort_layer_order.h"
#include "ui_kit/widgets/tools/sprite_group.h"

namespace Infrastructure::Component {
namespace {

using engine::ui::Canvas;
using engine::ui::RectTransform;

class ViewToolsTest : public ::testing::Test {
protected:
    ViewToolsTest() {
        // The root is made in the constructor's body, when the engine member already exists. The
        // layer names are set here so that the tests can put canvases on "Top".
        root = RectTransform::Create("root")->GetGameObject();
        root->AddComponent<Canvas>();
        Canvas::SetSortingLayers({"Default", "Top"});
    }
    ~ViewToolsTest() override {
        // Tweens, coroutines and singletons are reached through static calls and would outlast the
        // fixture. They are reset here, before the engine member is destroyed, so that no test
        // hands them on to the next.
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // A renderer of kind R on its own sorting canvas.
    template <class R>
    Canvas* Renderer(const std::string& name, int order, engine::GameObject* parent) {
        // The order and the layer belong to the canvas and not to the renderer, so the canvas is
        // what the tests get back to read.
        auto* go = RectTransform::Create(name, parent)->GetGameObject();
        go->AddComponent<R>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
        return canvas;
    }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
};

struct SortCase {
    const char* name;
    bool controlParticleSystem;
    std::vector<int> spriteOrders;  // after the reset, for orders 5, 5, 9, 20 and a label at 9
    int particleOrder;
    std::string particleLayer;
    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter comes through WithParamInterface because the fixture already has its test base
// from ViewToolsTest.
class SortOrderTest : public ViewToolsTest, public ::testing::WithParamInterface<SortCase> {};

// The sorter ranks the different orders it finds and adds the rank to the base, so equal orders
// stay equal and gaps disappear.
TEST_P(SortOrderTest, OrdersCloseUpFromTheBaseKeepingHowTheyStack) {
    const SortCase& c = GetParam();
    auto* view = RectTransform::Create("view", root)->GetGameObject();
    std::vector<Canvas*> sprites{Renderer<engine::ui::Image>("a", 5, view),
                                 Renderer<engine::ui::Image>("b", 5, view),
                                 Renderer<engine::ui::Image>("c", 9, view)};
    auto* inactive = RectTransform::Create("hidden", view)->GetGameObject();
    sprites.push_back(Renderer<engine::ui::Image>("d", 20, inactive));
    // The renderer "d" sits below an inactive object and still has to be numbered with the others.
    inactive->SetActive(false);
    Canvas* label = Renderer<engine::ui::Text>("label", 9, view);
    Canvas* particles = Renderer<engine::fx::ParticleSystemRenderer>("fx", 7, view);
    auto* sorter = view->AddComponent<SortLayerOrderHelper>();
    sorter->controlParticleSystem = c.controlParticleSystem;
    sorter->sortLayerId = "Top";
    // The layer and the particle switch are set first, because this one call applies both the
    // orders and the layer.
    sorter->SetSortingOrder(100);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->SortingOrder(), c.spriteOrders[i]) << i;
        EXPECT_EQ(sprites[i]->SortingLayerName(), "Top");
    }
    EXPECT_EQ(label->SortingOrder(), c.spriteOrders[2]) << "shares the order it shared";
    EXPECT_EQ(particles->SortingOrder(), c.particleOrder);
    EXPECT_EQ(particles->SortingLayerName(), c.particleLayer);
}

// With particles the different orders are 5, 7, 9 and 20, which become 100, 101, 102 and 103.
// Without them 7 drops out, so 9 becomes 101 and 20 becomes 102, while the particles keep their
// order 7 and their layer.
INSTANTIATE_TEST_SUITE_P(
    Sorting, SortOrderTest,
    ::testing::Values(SortCase{"WithParticles", true, {100, 100, 102, 103}, 101, "Top"},
                      SortCase{"WithoutParticles", false, {100, 100, 101, 102}, 7, "Default"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewToolsTest, TheParticleShortCutNumbersItsRenderersInOrderFound) {
    auto* fx = RectTransform::Create("fx", root)->GetGameObject();
    // All four start at the same order and still get different numbers: the shortcut counts
    // renderers, whereas the sorter above keeps equal orders together.
    Canvas* one = Renderer<engine::fx::ParticleSystemRenderer>("one", 0, fx);
    Canvas* two = Renderer<engine::fx::ParticleSystemRenderer>("two", 0, fx);
    Canvas* three = Renderer<engine::fx::ParticleSystemRenderer>("three", 0, two->GetGameObject());
    Canvas* four = Renderer<engine::fx::ParticleSystemRenderer>("four", 0, fx);
    auto* shortcut = fx->AddComponent<ParticleSystemShortCut>();
    shortcut->SetSortingOrder(10);
    shortcut->SetSortingLayer("Top");
    EXPECT_EQ(one->SortingOrder(), 10);
    EXPECT_EQ(two->SortingOrder(), 11);
    EXPECT_EQ(three->SortingOrder(), 12) << "depth first: two's child before the next sibling";
    EXPECT_EQ(four->SortingOrder(), 13);
    EXPECT_EQ(three->SortingLayerName(), "Top");
}

class ParticleGeneratorTest : public ViewToolsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ParticleGeneratorTest, TheEffectIsKeptOrMadeAnewAcrossDisableAndEnable) {
    const bool disableStop = GetParam();
    auto* go = RectTransform::Create("holder", root)->GetGameObject();
    // The holder is inactive until the prefab and the switches are set, since activating it makes
    // the effect.
    go->SetActive(false);
    auto* generator = go->AddComponent<ParticleSystemGenerator>();
    generator->disableStopParticle = disableStop;
    generator->Loop = true;
    int made = 0;
    // The template counts the copies it makes. A copy comes out inactive and does not play on
    // awake, so a playing effect shows that the generator both showed and started it.
    generator->_particleSystemPrefab = ArtCore::ObjectTemplate([&](engine::GameObject* parent, bool) {
        ++made;
        auto* copy = RectTransform::Create("effect", parent)->GetGameObject();
        copy->SetActive(false);
        copy->AddComponent<engine::fx::ParticleSystem>()->Main().playOnAwake = false;
        return copy;
    });
    go->SetActive(true);
    ASSERT_NE(generator->Instance(), nullptr);
    EXPECT_TRUE(generator->Instance()->IsPlaying()) << "played, as it does not play by itself";
    EXPECT_TRUE(generator->Instance()->Main().loop);
    // The Ref follows the object's life and turns false once it is destroyed, which a plain
    // pointer could not tell.
    engine::Ref<engine::fx::ParticleSystem> first(generator->Instance());
    go->SetActive(false);
    engine.RunFrames(1);
    go->SetActive(true);
    engine.RunFrames(1);
    // With disableStopParticle the first effect is gone after disabling and enabling makes a
    // second one; without it the same effect stays and the template is not called again.
    EXPECT_EQ(made, disableStop ? 2 : 1);
    EXPECT_EQ(static_cast<bool>(first), !disableStop);
    // There is one child in both cases, so a replaced effect leaves no old copy behind.
    EXPECT_EQ(go->ChildCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Disable, ParticleGeneratorTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DisableStops" : "Kept"; });

class SpriteGroupTest : public ViewToolsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SpriteGroupTest, AlphaReachesTheCollectedRenderersKeepingTheirColours) {
    const bool refresh = GetParam();
    auto* go = RectTransform::Create("group", root)->GetGameObject();
    // The group is activated only after its children are in place, so they are there to be
    // collected when it starts.
    go->SetActive(false);
    go->AddComponent<engine::ui::Image>();
    auto* child = RectTransform::Create("child", go)->GetGameObject()->AddComponent<engine::ui::Image>();
    child->SetColor({1, 0, 0, 1});
    auto* label = RectTransform::Create("label", go)->GetGameObject()->AddComponent<engine::ui::Text>();
    auto* group = go->AddComponent<SpriteGroup>();
    group->isRefreshRender = refresh;
    go->SetActive(true);

    group->SetAlpha(0.5f);
    // Only the alpha may change; the red set above has to remain.
    EXPECT_EQ(child->GetColor(), (engine::ui::Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(label->GetColor().a, 0.5f);
    // This image joins after the collection. With isRefreshRender, SetAlpha collects again and
    // reaches it; without, it keeps its alpha of 1.
    auto* late = RectTransform::Create("late", go)->GetGameObject()->AddComponent<engine::ui::Image>();
    group->SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(late->GetColor().a, refresh ? 0.3f : 1.0f);

    group->m_alpha = 0.2f;  // as an animation writes it
    // Writing the field calls nothing, so the new alpha reaches the renderers only through the
    // check the group makes in a frame.
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(child->GetColor().a, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Refresh, SpriteGroupTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Refreshing" : "CollectedOnce"; });

TEST_F(ViewToolsTest, ATweenedAlphaKeepsTheFrameCheckAside) {
    auto* go = RectTransform::Create("group", root)->GetGameObject();
    auto* child = RectTransform::Create("child", go)->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* group = go->AddComponent<SpriteGroup>();
    auto tween = DOTweenToolExtends::DOAlpha(group, 0, 0.5f);
    // Ten frames are about 0.17 of the tween's 0.5 seconds, so it is still running when the flag
    // is read.
    engine.RunFrames(10);
    EXPECT_TRUE(group->isInDoTween);
    group->m_alpha = 1;  // an animation writing meanwhile is not applied
    const float during = child->GetColor().a;
    engine.RunFrames(1);
    // The alpha may only go on falling. Had the written 1 been applied, it would have jumped up;
    // the small margin is for rounding.
    EXPECT_LT(child->GetColor().a, during + 1e-6f);
    // With these the tween has had 51 frames, about 0.85 seconds, so it has ended and must have
    // cleared its flag.
    engine.RunFrames(40);
    EXPECT_FALSE(group->isInDoTween);
    EXPECT_FLOAT_EQ(child->GetColor().a, 0);
}

TEST_F(ViewToolsTest, GroupPlayersAreFoundByExactNameAndStartTheirAnimators) {
    auto* go = RectTransform::Create("icon", root)->GetGameObject();
    auto* inner = RectTransform::Create("inner", go)->GetGameObject();
    auto* animator = inner->AddComponent<engine::anim::Animator>();
    // The animator is switched off and its speed set to 0 so that the checks after Play show that
    // the player restores both.
    animator->SetEnabled(false);
    animator->SetSpeed(0);
    auto* player = inner->AddComponent<AnimatorGroupPlayer>();
    player->groupName = "Pop";
    player->AnimatorDatas.push_back({animator, "Show"});
    // The player sits on the inner object. The plain search looks only at the object it is given,
    // the other one goes into the children, and both match the name by case.
    EXPECT_EQ(AnimatorGroupPlayer::FindGroupPlayer(go, "Pop"), nullptr) << "not on the object itself";
    EXPECT_EQ(AnimatorGroupPlayer::FindGroupPlayerInChildren(go, "pop"), nullptr);
    ASSERT_EQ(AnimatorGroupPlayer::FindGroupPlayerInChildren(go, "Pop"), player);
    player->Play();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FLOAT_EQ(animator->Speed(), 1);
}

TEST_F(ViewToolsTest, ADelayedObjectShowsAfterItsDelayEachTimeItIsShownAgain) {
    auto* go = RectTransform::Create("late", root)->GetGameObject();
    // The object is inactive while the component is added, so the delay is set before the first
    // time it is shown.
    go->SetActive(false);
    go->AddComponent<Delay>()->delayTime = 0.5f;
    go->SetActive(true);
    EXPECT_FALSE(go->ActiveSelf()) << "hidden at once";
    // The wait has to go on although the object it belongs to is inactive.
    engine.RunUntil([&] { return go->ActiveSelf(); });
    const double shown = engine::Time::GameTime();
    // When the delay shows the object, that is an activation as well; were it delayed again, the
    // object would be hidden once more and appear only after about a second.
    EXPECT_NEAR(shown, 0.5, 2.0 / 60) << "one delay, not two";
    engine.RunFrames(5);
    EXPECT_TRUE(go->ActiveSelf());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(go->ActiveSelf());
    engine.RunUntil([&] { return go->ActiveSelf(); });
    // The time is counted from the first showing, so the five frames run in between come on top of
    // the second delay.
    EXPECT_NEAR(engine::Time::GameTime() - shown, 0.5 + 5.0 / 60, 2.0 / 60);
}

TEST_F(ViewToolsTest, TheAnimatorPlaysTheSkeletalAnimationsNameOncePerChange) {
    auto* go = RectTransform::Create("lead", root)->GetGameObject();
    auto* skeleton = go->AddComponent<engine::fx::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::fx::SkeletonData::Parse(
        R"({"animations": [{"name": "idle", "duration": 1}, {"name": "jump", "duration": 1}]})",
        "lead.json"));
    skeleton->SetLoop(true);
    skeleton->SetAnimationName("idle");
    auto* follower = go->AddComponent<SpineAnimationFollower>();
    follower->SetSkeletonAnimation(skeleton);
    // Handing over the skeleton is enough to get an animator and to take over the current
    // animation's name, before any frame has run.
    ASSERT_NE(follower->SpineMatchAnimator.Get(), nullptr) << "an animator of its own object";
    EXPECT_EQ(follower->AnimationName, "idle");
    auto* animator = follower->SpineMatchAnimator.Get();
    // The states carry the names of the animations, and the default is a third one, "rest", so
    // that reaching "idle" can only come from the follower.
    animator->SetController(engine::anim::AnimatorController::Parse(
        R"({"name": "lead", "layers": [{"name": "Base Layer", "defaultState": "rest",
            "states": [{"name": "rest"}, {"name": "idle"}, {"name": "jump"}]}]})",
        "lead.controller", "."));
    follower->FollowSpineAnim = true;
    engine.RunFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    skeleton->SetAnimationName("jump");
    engine.RunFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("jump"));
    // The skeleton still says "jump" while the animator is sent elsewhere by hand. The follower
    // acts on a change of name and not on a difference between the two, so "rest" stays.
    animator->Play("rest");
    engine.RunFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("rest"))
        << "the same name is not played again";
}

}  // namespace
}  // namespace Infrastructure::Component
