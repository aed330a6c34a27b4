// The guides' popups on their packaged view assets: the booster button lifted above the strong
// guide and a tap on it closing the guide, the story guide's shade and target, the highlighting
// undone exactly, and the collected-item flight without its anchor.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/pattern/type_name.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "play/guides/beginner_guide_helper.h"
#include "play/guides/collect_by_guide_popup.h"
#include "play/guides/guide_components.h"
#include "play/guides/prop_use_guide.h"
#include "play/guides/prop_use_guide_popup.h"
#include "play/guides/strong_guide_popup_main_story.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/widgets/world_space.h"

namespace guidespopuptest {
namespace {

using Corvane::GamePlayer::Guide::BeginnerGuideHelper;
using Corvane::GamePlayer::Guide::CollectByGuidePopup;
using Corvane::GamePlayer::Guide::PropUseGuideControl;
using Corvane::GamePlayer::Guide::PropUseGuidePopup;
using Corvane::GamePlayer::Guide::PropUseGuideUiInput;
using Corvane::Home::Popup::PopupManager;
using Corvane::MainStory::StoryBeginnerGuideUiInput;
using Corvane::MainStory::StrongGuidePopupMainStory;

// The trailing slash matters, as the provider appends the rest of the path directly. The result is
// relative to the Catalog folder, which the template loader puts in front.
constexpr const char* kPrefabRoot = "Packages/art.addressable.image/Assets/Prefab/";

// The game's addresses of the two guide popups.
class GuideProvider final : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        // The match is on the short type name, without namespaces, so renaming a popup class
        // breaks the lookup; a type not named here gets no path.
        const std::string name = core::ShortTypeName(type);
        if (name == "PropUseGuidePopup")
            return std::string(kPrefabRoot) + "CorvanePlayer/Guide/PropUseStrongGuidePopup.view";
        if (name == "StrongGuidePopupMainStory")
            return std::string(kPrefabRoot) + "SmallTownHome/SmallTownGuide/TownStrongGuidePopup.view";
        return std::nullopt;
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

class GuidePopupTest : public ::testing::Test {
protected:
    GuidePopupTest() {
        // The reset comes before the first Instance() call below, so the popup manager set up here
        // carries nothing over from an earlier test.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // The backend is replaced before DeleteAll, so that the deletion empties this one and not
        // whichever was set before.
        QxFramework::QxPreferences::SetPlatformApiForTests(
            std::make_unique<QxFramework::QxEditorPreferences>());
        QxFramework::QxPreferences::DeleteAll();
        // Both registrations come before any view asset is instantiated, since the packaged views
        // carry these component types.
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        Corvane::GamePlayer::Guide::RegisterGuideComponents();
        engine::ui::Screen::SetSize(800, 1200);
        PopupManager::Instance().Init({std::make_shared<GuideProvider>()});
        // The loader reads the packaged view at each push and puts the new instance under the
        // parent the manager hands in; the bool is not used.
        PopupManager::Instance().SetTemplateLoader(
            [](const std::string& path, bool, engine::GameObject* parent) {
                return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
                    ->Instantiate(parent);
            });
        auto* canvasRect = engine::ui::RectTransform::Create("Canvas");
        canvas = canvasRect->GetGameObject();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* buttonRect = engine::ui::RectTransform::Create("PropView", canvas);
        buttonRect->SetAnchorMin({0.5f, 0.5f});
        buttonRect->SetAnchorMax({0.5f, 0.5f});
        // From the centre of an 800 x 1200 screen this offset puts the button near (200, 200), in
        // the lower left, which leaves room for taps well away from it that are still on the
        // screen.
        buttonRect->SetAnchoredPosition({-200, -400});
        buttonRect->SetSizeDelta({120, 120});
        // The image gives the raycaster something to hit; the button alone has no graphic.
        buttonRect->GetGameObject()->AddComponent<engine::ui::Image>();
        button = buttonRect->GetGameObject()->AddComponent<engine::ui::Button>();
        button->onClick.Add([this] { ++pressed; });
        // The new objects get two frames to start and lay out before a test measures or taps them.
        engine.RunFrames(2);
    }
    ~GuidePopupTest() override {
        // Open popups are closed and given two frames while the manager, the tweens and the
        // preferences are still there. The statics are reset after that, and the singletons go
        // last.
        PopupManager::Instance().PopAll();
        engine.RunFrames(2);
        BeginnerGuideHelper::ResetForTests();
        Corvane::GamePlayer::Guide::PropUseGuideHelper::ResetForTests();
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        engine::view::ComponentRegistry::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // A world position is used directly as a screen point, which lets the tests feed it to Tap.
    engine::ui::Vector2 ScreenOf(engine::Transform* t) const {
        const auto at = ArtCore::WorldSpace::Position(t);
        return {at.x, at.y};
    }
    void Tap(engine::ui::Vector2 at) {
        // Press and release go into separate ticks, so the event system handles them in two
        // frames, as with a real tap.
        events->InjectPointerDown(at);
        engine.Tick(1 / 60.0);
        events->InjectPointerUp(at);
        engine.Tick(1 / 60.0);
    }
    // The tests count on a popup having finished opening or closing, with its callbacks run,
    // within these 40 frames.
    void Settle() { engine.RunFrames(40); }

    // As a member, the engine exists before the constructor's body creates objects and outlives
    // the destructor's body, which still runs frames.
    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    engine::ui::EventSystem* events = nullptr;
    engine::ui::Button* button = nullptr;
    int pressed = 0;
};

TEST_F(GuidePopupTest, TheLiftedBoosterButtonClosesTheStrongGuideAndStillTakesTheTap) {
    auto* target = button->GetTransform();
    // Taken before the push, because the lift moves the button to another parent. The same point
    // later serves to compare positions and to tap.
    const auto before = ScreenOf(target);
    int closed = 0;
    // The popup is pushed directly here and not through the guide control's hook, so the flag is
    // set by hand; closing the popup has to clear it.
    PropUseGuideControl::SetGuiding(true);
    auto* popup = PopupManager::Instance().Push<PropUseGuidePopup>(
        PropUseGuideUiInput{{target, {}, {}}, Corvane::ServerData::Actions::AssetEnum::magneto},
        [&closed] { ++closed; });
    ASSERT_TRUE(popup);
    Settle();
    EXPECT_EQ(target->GetGameObject()->Parent(), popup->GetGameObject()) << "lifted above the shade";
    auto* lift = target->GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(lift);
    EXPECT_EQ(lift->SortingLayerName(), "Ui");
    EXPECT_EQ(lift->SortingOrder(), 10000);
    // The comparison is on the screen position: under the new parent the local values may differ,
    // but the button must not appear to move.
    EXPECT_NEAR(ScreenOf(target).x, before.x, 0.01);
    EXPECT_NEAR(ScreenOf(target).y, before.y, 0.01);

    // This point lies 200 right of and 600 above the button, on the shade. Neither the guide nor
    // the button may react to it.
    Tap({before.x + 200, before.y + 600});
    Settle();
    EXPECT_EQ(closed, 0) << "a tap beside the button does nothing";
    EXPECT_EQ(pressed, 0);

    // One tap has to do two things: run the button's own click handler and close the guide.
    Tap(before);
    Settle();
    EXPECT_EQ(pressed, 1) << "the booster is used";
    EXPECT_EQ(closed, 1) << "the guide's close action goes on with the start flow";
    EXPECT_FALSE(PropUseGuideControl::IsGuiding());
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    EXPECT_EQ(target->GetGameObject()->Parent(), canvas) << "back where it was";
    EXPECT_FALSE(target->GetComponent<engine::ui::Canvas>()) << "the added sorting group is gone";
    EXPECT_FALSE(target->GetComponent<Corvane::GamePlayer::Guide::GuideClickTrigger>());
    // With the click trigger gone the button works alone: the presses go to 2 while the close
    // count stays at 1.
    Tap(before);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuidePopupTest, ALiftOfAnObjectWithItsOwnGroupIsUndoneToItsFirstLook) {
    auto* target = button->GetTransform();
    auto* own = target->GetGameObject()->AddComponent<engine::ui::Canvas>();
    own->SetSortingOrder(7);
    BeginnerGuideHelper::SetSortLayer(false, target);
    EXPECT_EQ(own->SortingLayerName(), "Particle");
    EXPECT_EQ(own->SortingOrder(), 7) << "a weak lift keeps the order";
    // The second lift comes without a reset in between, so the state to go back to is the one
    // before the first lift, Default with order 7, and not the Particle layer the weak lift left.
    BeginnerGuideHelper::SetSortLayer(true, target);
    BeginnerGuideHelper::ResetSortLayer(target);
    // A frame passes before the check, so that a group wrongly queued for removal would really be
    // gone by then.
    engine.RunFrames(1);
    EXPECT_EQ(target->GetComponent<engine::ui::Canvas>(), own) << "its own group stays";
    EXPECT_EQ(own->SortingLayerName(), "Default");
    EXPECT_EQ(own->SortingOrder(), 7);
    EXPECT_FALSE(own->OverrideSorting());
    // A null target has to be accepted by both calls; getting through them is the whole check.
    BeginnerGuideHelper::SetSortLayer(true, nullptr);
    BeginnerGuideHelper::ResetSortLayer(nullptr);
}

TEST_F(GuidePopupTest, TheStoryGuideEndsForGoodOnlyThroughItsTarget) {
    auto* target = button->GetTransform();
    const auto at = ScreenOf(target);
    int finished = 0, aborted = 0;
    StoryBeginnerGuideUiInput input;
    input.Target = target;
    input.AbortHomeFlow = [&aborted] { ++aborted; };
    // With this set, a tap on the shade closes the popup. The close action runs, but the guide is
    // not marked as finished.
    input.IsShadowCanClick = true;
    StrongGuidePopupMainStory::Push(input, [&finished] { ++finished; });
    Settle();
    ASSERT_EQ(PopupManager::Instance().PopupCount(), 1);
    Tap({at.x + 300, at.y + 700});
    Settle();
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0) << "the shade closes it";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(StrongGuidePopupMainStory::IsGuideFinished()) << "and it shows again at the next chance";
    EXPECT_EQ(target->GetGameObject()->Parent(), canvas);

    // The second round uses the same input and target again, which works only because closing put
    // the button back on its canvas.
    input.IsShadowCanClick = false;
    StrongGuidePopupMainStory::Push(input, [&finished] { ++finished; });
    Settle();
    Tap({at.x + 300, at.y + 700});
    Settle();
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 1) << "this shade holds";
    Tap(at);
    Settle();
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    // The count runs over both rounds, so the home flow is aborted once in all, although the popup
    // closed twice.
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(StrongGuidePopupMainStory::IsGuideFinished());

    // No frame runs between this push and the checks: for a finished guide the action is called
    // inside Push and no popup is opened.
    StrongGuidePopupMainStory::Push(input, [&finished] { ++finished; });
    EXPECT_EQ(finished, 3) << "a finished guide goes straight on";
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

TEST_F(GuidePopupTest, AFlightWithoutItsAnchorStillEndsItsPopup) {
    auto asset = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / kPrefabRoot /
                                               "CorvanePlayer/Guide/CollectByGuide.view");
    // The view is placed on the canvas directly, without the popup manager, and this fixture sets
    // up no anchor for the flight to aim at.
    auto* go = asset->Instantiate(canvas);
    auto* flight = go->GetComponent<CollectByGuidePopup>();
    ASSERT_TRUE(flight);
    int ended = 0;
    flight->PlayEndCollectAni(ArtConst::ArtAnchorType::GameBottomPropBroom, [&ended] { ++ended; });
    // The end action must have run inside the call itself; the view's removal is checked only
    // after a frame has passed.
    EXPECT_EQ(ended, 1);
    engine.RunFrames(1);
    EXPECT_EQ(canvas->ChildCount(), 1u) << "the flight view is gone, the button stays";
}

}  // namespace
}  // namespace guidespopuptest
