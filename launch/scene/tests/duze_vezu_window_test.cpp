// The season pass's screens in a real window under a virtual display: the main screen with its
// rows, the purchase screen over it, the finish screen, the popup-manager pass popup with its
// track and its purchase popup, and the purchase feedback's pages, their parts probed by colour.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "activities/core/activity_manager.h"
#include "activities/streaks/duze_vezu/duze_vezu_activity.h"
#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_buy_popup.h"
#include "activities/streaks/duze_vezu/duze_vezu_feedback_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_icon_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_main_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup.h"
#include "activities/streaks/duze_vezu/duze_vezu_scroll_list.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_finish_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_purchase_uiprefab_prefab.h"
#include "core/logic/boot.h"
#include "core/platform/coroutine_util.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/platform/store.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/duze_vezu_icon_support.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/rules_activities.h"
#include "state/store/durnel.h"
#include "testing/temp_dir.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/widgets/object_template.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using ArtActivityDuzeVezu::Art::ArtDuzeVezuUIPrefab;
using Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper;
using Corvane::Home::Popup::PopupManager;

// Drives the season pass's screens by simulated presses and judges them by single pixels of a
// screenshot plus the texts and flags of the live objects. SetUp builds a home scene on the
// window's engine with a player, the shipped catalog, the activity systems and a sandbox store,
// and TearDown takes these down before the window goes. A test opens a screen, lets time pass with
// RunFor, finds the screen with Showing or by the pointer Push gave, takes a Shot, and passes it
// to InsideCorner and a colour predicate. A Shot is a still picture, so it has to be taken again
// after each change.
class DuzeVezuWindowTest : public engine::testing::WindowFixture {
protected:
    // The sizes are set ahead of the base SetUp so that they are in place when the window is made.
    // The virtual screen of 800 by 1400 is larger than the window of 720 by 1280, so the whole
    // window fits on it.
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that call alone. Without this
        // check the code below would go on to use an engine that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UsePlayer(20);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
        // An ASSERT inside a helper leaves just the helper, so the wrapper is what stops SetUp
        // when the catalog can't be loaded.
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        // The order matters: the manager is installed first, the pass is registered next, and the
        // activity systems are launched last, when the pass is already among them.
        Rules::Data::ActivityManager::Install();
        Rules::Systems::DuzeVezu::RegisterDuzeVezuActivity();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        // The store service is in place before InitIAP runs below. Its script is "success", and
        // its files go into this fixture's own directory, apart from any real store data.
        engine::Store::SetService(std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse("success")));
        Corvane::Shop::Popups::RegisterIAPPopupComponents();
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
    }
    // gtest calls TearDown after a skipped or failed SetUp too, so home_ may be empty here;
    // reset() on an empty pointer does nothing. Popups go first, while the home they lie over
    // still exists, then the process-wide instances are cleared so the next test doesn't meet
    // them. The harness holds a reference to the engine, so it has to go before the base TearDown.
    void TearDown() override {
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Rules::IActivityUpdates::SetInstance(nullptr);
        Rules::IActivityQueries::SetInstance(nullptr);
        home_.reset();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }
    template <class T>
    T* Showing() {
        // A view may sit in the persistent scene or in one of the loaded ones, so both kinds are
        // searched, the persistent scene first. The first match wins. Objects waiting to be
        // destroyed are passed over, which lets a test expect null right after a screen closes,
        // and a null scene is skipped by the loop condition.
        auto& scenes = engine_->Scenes();
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) all.push_back(scenes.GetSceneAt(i));
        for (auto* scene : all)
            for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
                for (auto* view : scene->Root(r)->GetComponentsInChildren<T>())
                    if (!view->GetGameObject()->DestroyPending()) return view;
        return nullptr;
    }
    static engine::GameObject* Named(engine::Component* view, const std::string& name) {
        // Accepts a null view and gives null back, unlike the overload below, which dereferences
        // its root.
        return view ? Named(view->GetGameObject(), name) : nullptr;
    }
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        // Takes the first object of that name in the order the engine lists them. Where a name
        // occurs several times, as with the parts of a row, the search has to start from the row
        // itself. The root counts as well: the town icon test finds its badge by the badge's own
        // name.
        for (auto* t : root->GetComponentsInChildren<engine::Transform>())
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // The colour a little inside the bottom-left corner of the view's named part.
    static std::uint32_t InsideCorner(const Shot& shot, engine::Component* view, const std::string& name) {
        return view ? InsideCorner(shot, view->GetGameObject(), name) : 0;
    }
    static std::uint32_t InsideCorner(const Shot& shot, engine::GameObject* root, const std::string& name) {
        // A missing root or part gives 0, which is black. The predicates below reject it, except
        // Dark, which accepts black.
        engine::GameObject* part = root ? Named(root, name) : nullptr;
        if (!part) return 0;
        const auto rect = part->GetComponent<engine::ui::RectTransform>()->WorldRect();
        // Six pixels in from the corner stays clear of the edge. The coordinates are cut to whole
        // numbers before the step: a part at x 100.7 is probed at 106. This treats world units as
        // pixels of the shot.
        return shot.At(static_cast<int>(rect.x) + 6, static_cast<int>(rect.y) + 6);
    }
    // Shift 16 gives red, 8 green and 0 blue. For 0xFFD54A they are 255, 213 and 74, which Yellow
    // accepts.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Purple(std::uint32_t rgb) {
        // Both blue and red have to stand out from green. 0x8A3FC8 (138, 63, 200) passes, since
        // 200 > 123 and 138 > 103; 0x2060E0 (32, 96, 224) has too little red and counts as Blue
        // instead.
        return Channel(rgb, 0) > Channel(rgb, 8) + 60 && Channel(rgb, 16) > Channel(rgb, 8) + 40;
    }
    // Compares blue with red alone, so a purple with weak red, such as 0x6020F0, passes both here
    // and in Purple.
    static bool Blue(std::uint32_t rgb) { return Channel(rgb, 0) > Channel(rgb, 16) + 80; }
    static bool Green(std::uint32_t rgb) {
        // Green has to lead both other channels by more than 60: 0x4CB050 (76, 176, 80) passes
        // with 176 over 136 and 140.
        return Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60;
    }
    static bool Yellow(std::uint32_t rgb) {
        // Uses fixed limits rather than differences, since red and green are both high in yellow.
        // The limit on blue keeps white out.
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 170 && Channel(rgb, 0) < 160;
    }
    static bool Red(std::uint32_t rgb) { return Channel(rgb, 16) > Channel(rgb, 8) + 80; }
    static bool Dark(std::uint32_t rgb) {
        // All three channels have to be low, so this measures brightness and not hue.
        return Channel(rgb, 0) < 140 && Channel(rgb, 8) < 140 && Channel(rgb, 16) < 140;
    }
    // The cream of the pass's popups' panels.
    static bool Cream(std::uint32_t rgb) {
        // The band for blue, 171 to 224, does the sorting: Yellow needs blue below 160 and white
        // has 255, so neither passes. 0xFFF1CC (255, 241, 204) does.
        return Channel(rgb, 16) > 220 && Channel(rgb, 8) > 200 && Channel(rgb, 0) > 170 &&
               Channel(rgb, 0) < 225;
    }
    // Wins one level, which brings three keys and completes the pass's first task: the town icon
    // test adds one more key and counts four. The assertion ends this helper alone, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void Win() {
        Rules::LevelPassUpdateModel model;
        model.LevelType = 2;
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "level_pass_with_coin", {Logic::Object::Make<decltype(model)>(model)}));
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    // Declared in the fixture, so the directory outlives the store service, which TearDown drops
    // before the members are destroyed.
    corvane::testing::TempDir storeDir_{"duze-vezu-window-store"};
};

// The three screens are opened over one another, and the main one stays open throughout, so its
// pointer remains usable until the last press. The level is won before the opening so that the
// first row has a free reward ready to claim.
TEST_F(DuzeVezuWindowTest, TheMainPurchaseAndFinishScreensShowTheirParts) {
    if (IsSkipped() || HasFatalFailure()) return;
    Rules::LevelPassUpdateModel model;
    model.LevelType = 2;
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
        "level_pass_with_coin", {Logic::Object::Make<decltype(model)>(model)}));
    bool closed = false;
    DuzeVezuArtHelper::OpenDuzeVezuMainPopup([&closed] { closed = true; }, "activity_refresh", true);
    // Nothing moves between the calls of a test: opening, animation and drawing advance while
    // RunFor runs.
    home_->RunFor(3);
    auto* main = Showing<ArtDuzeVezuUIPrefab>();
    ASSERT_TRUE(main);
    // The probes read pixels, so the rows have to be scrolled into place and drawn once more
    // before the shot is taken.
    main->ScrollToIndex(1);
    home_->RunFor(0.1);
    Shot shot = Screenshot("duze_vezu_main.png");
    // The panel, a claimable free reward, a locked premium one, the activate and close buttons.
    EXPECT_TRUE(Yellow(InsideCorner(shot, main, "Panel"))) << std::hex << InsideCorner(shot, main, "Panel");
    // The rows share the names of their parts, so the search for Free and Premium starts from this
    // row and not from the whole screen.
    auto* row = Named(main, "Row0");
    ASSERT_TRUE(row);
    EXPECT_TRUE(Green(InsideCorner(shot, row, "Free"))) << std::hex << InsideCorner(shot, row, "Free");
    // States just that the premium reward isn't drawn as claimable; the exact look of a locked one
    // is left open.
    EXPECT_FALSE(Green(InsideCorner(shot, row, "Premium"))) << std::hex << InsideCorner(shot, row, "Premium");
    EXPECT_TRUE(Purple(InsideCorner(shot, main, "ActivateButton")))
        << std::hex << InsideCorner(shot, main, "ActivateButton");
    EXPECT_TRUE(Red(InsideCorner(shot, main, "CloseButton")))
        << std::hex << InsideCorner(shot, main, "CloseButton");

    // The press goes to the place where the button stands, so it also shows that nothing lies over
    // the button to catch it.
    const auto activate = ArtCore::WorldSpace::Position(Named(main, "ActivateButton")->GetTransform());
    home_->press({activate.x, activate.y});
    home_->RunFor(1);
    auto* purchase = Showing<ArtActivityDuzeVezu::Gen::DuzeVezuPurchaseUIPrefab>();
    ASSERT_TRUE(purchase);
    shot = Screenshot("duze_vezu_purchase.png");
    EXPECT_TRUE(Blue(InsideCorner(shot, purchase, "PurchaseButton")))
        << std::hex << InsideCorner(shot, purchase, "PurchaseButton");
    auto* price = Named(purchase, "PurchaseButton");
    ASSERT_TRUE(price);
    // front() needs at least one Text under the button. The amount is the pass's price as the
    // sandbox store's catalogue carries it.
    EXPECT_EQ(price->GetComponentsInChildren<engine::ui::Text>().front()->GetText(), "$ 4.99");
    const auto close = ArtCore::WorldSpace::Position(Named(purchase, "CloseButton")->GetTransform());
    home_->press({close.x, close.y});
    home_->RunFor(0.5);
    EXPECT_FALSE(Showing<ArtActivityDuzeVezu::Gen::DuzeVezuPurchaseUIPrefab>());

    bool finished = false;
    // OpenFinish hands back a coroutine that has to be started, whereas the main popup's opening
    // above is a plain call. The captured flags are locals, so both callbacks have to be done
    // before the test ends.
    RuvelCoroutine::StartCoroutine(DuzeVezuArtHelper::OpenFinish([&finished] { finished = true; }));
    home_->RunFor(1);
    auto* finish = Showing<ArtActivityDuzeVezu::Gen::DuzeVezuFinishUIPrefab>();
    ASSERT_TRUE(finish);
    shot = Screenshot("duze_vezu_finish.png");
    EXPECT_TRUE(Green(InsideCorner(shot, finish, "ContinueButton")))
        << std::hex << InsideCorner(shot, finish, "ContinueButton");
    const auto go = ArtCore::WorldSpace::Position(Named(finish, "ContinueButton")->GetTransform());
    home_->press({go.x, go.y});
    home_->RunFor(0.5);
    EXPECT_TRUE(finished);
    // Finishing reports to its own callback. The main screen's callback stays silent until its
    // close button is pressed below.
    EXPECT_FALSE(closed);
    const auto x = ArtCore::WorldSpace::Position(Named(main, "CloseButton")->GetTransform());
    home_->press({x.x, x.y});
    home_->RunFor(0.5);
    EXPECT_TRUE(closed);
}

// The pass's icon on the home screen: its ring, and after a won level's keys flew in, the count of
// the rewards to claim on its badge.
TEST_F(DuzeVezuWindowTest, TheHomeIconShowsItsRingAndBadge) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* entrance = home_->Find("ActivityEntrance");
    ASSERT_TRUE(entrance);
    auto* standard = homescene::PlaceStandardDuzeVezuIcon(
        home_->Find("DuzeVezuIcon"),
        entrance->GetComponent<Corvane::Activity::Entrance::Ui::ActivityEntranceView>());
    // Placing may fail and give null, and the next lines dereference the icon.
    ASSERT_TRUE(standard);
    home_->RunFor(0.5);
    auto* icon = standard->GetGameObject();
    ASSERT_TRUE(icon->ActiveInHierarchy());
    // The level is won after the icon is on the page, so the page's show flow below has new keys
    // to bring to it.
    Rules::LevelPassUpdateModel model;
    model.LevelType = 2;
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
        "level_pass_with_coin", {Logic::Object::Make<decltype(model)>(model)}));
    home_->view->DoPageShowFlow();
    home_->RunFor(2);
    // The show flow may have opened popups over the page. They are removed, and given time to go,
    // so that the probes meet the icon itself.
    PopupManager::Instance().PopAll();
    home_->RunFor(0.5);
    Shot shot = Screenshot("duze_vezu_icon.png");
    EXPECT_TRUE(Yellow(InsideCorner(shot, icon, "Ring"))) << std::hex << InsideCorner(shot, icon, "Ring");
    auto* number = Named(icon, "NumberRight");
    // A badge that is switched off can still be found by name, so its being active is checked as
    // well.
    ASSERT_TRUE(number && number->ActiveInHierarchy());
    EXPECT_TRUE(Red(InsideCorner(shot, icon, "NumberRight")))
        << std::hex << InsideCorner(shot, icon, "NumberRight");
    EXPECT_EQ(number->GetComponentsInChildren<engine::ui::Text>().front()->GetText(), "1");
}

// The pass popup opened by its type: its panel and buttons, and its track: the first task's row
// reached (its free reward's claim button, the premium reward under its lock, the start row's
// star) and the current row after it with its golden line and the unreached marker. Its purchase popup over
// it.
TEST_F(DuzeVezuWindowTest, ThePassPopupShowsItsTrackAndItsPurchasePopup) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Win());
    using Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopup;
    // Pushed directly through the manager, so this covers the popup by itself, apart from the
    // route a player takes to it.
    auto* popup = PopupManager::Instance().Push<DuzeVezuPopup>(
        std::make_shared<Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopupParam>());
    home_->RunFor(1.5);
    ASSERT_TRUE(popup && popup->listView);
    auto* list = popup->listView.Get();
    ASSERT_TRUE(list->RowOf(0) && list->RowOf(1));
    // The offset is the row's local y with its sign turned: a row at y -300 gives an offset of
    // 300, which moves the content up until that row is where the content began. Without this the
    // two rows probed below could lie outside the visible part.
    list->scrollView->SetContentOffset(
        {0, -ArtCore::ArtViewExtend::LocalPosition(list->RowOf(1)->GetTransform()).y}, false, 0);
    home_->RunFor(0.1);
    Shot shot = Screenshot("duze_vezu_popup.png");
    EXPECT_TRUE(Cream(InsideCorner(shot, popup, "Panel"))) << std::hex << InsideCorner(shot, popup, "Panel");
    EXPECT_TRUE(Green(InsideCorner(shot, popup, "PayButton")))
        << std::hex << InsideCorner(shot, popup, "PayButton");
    EXPECT_TRUE(Red(InsideCorner(shot, popup, "CloseButton")))
        << std::hex << InsideCorner(shot, popup, "CloseButton");
    // One win completes the first task, so row 0 is the reached one and row 1 the current one.
    auto* reached = list->RowOf(0)->GetGameObject();
    auto* current = list->RowOf(1)->GetGameObject();
    // The reward is looked up first and its button inside it, since the free and the paid side of
    // a row may use the same part names.
    EXPECT_TRUE(Green(InsideCorner(shot, Named(reached, "freeReward"), "ClaimButton")))
        << std::hex << InsideCorner(shot, Named(reached, "freeReward"), "ClaimButton");
    EXPECT_TRUE(Dark(InsideCorner(shot, Named(reached, "iapReward"), "Lock")))
        << std::hex << InsideCorner(shot, Named(reached, "iapReward"), "Lock");
    EXPECT_TRUE(Green(InsideCorner(shot, reached, "Green")))
        << std::hex << InsideCorner(shot, reached, "Green");
    // The marker of a row not yet reached is a different part from the reached row's, so finding
    // its colour here also shows that the row took the right state.
    EXPECT_TRUE(Blue(InsideCorner(shot, current, "Blue"))) << std::hex << InsideCorner(shot, current, "Blue");
    EXPECT_TRUE(Yellow(InsideCorner(shot, current, "GoldenLine")))
        << std::hex << InsideCorner(shot, current, "GoldenLine");

    using Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuBuyPopup;
    // Pushed without closing the pass popup, so it has to be drawn over it for the colours below
    // to be its own. TearDown pops both.
    auto* buy = PopupManager::Instance().Push<DuzeVezuBuyPopup>(
        std::make_shared<Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuBuyPopupParam>());
    home_->RunFor(1);
    ASSERT_TRUE(buy);
    shot = Screenshot("duze_vezu_buy_popup.png");
    EXPECT_TRUE(Cream(InsideCorner(shot, buy, "Panel"))) << std::hex << InsideCorner(shot, buy, "Panel");
    EXPECT_TRUE(Green(InsideCorner(shot, buy, "BuyButton")))
        << std::hex << InsideCorner(shot, buy, "BuyButton");
    EXPECT_EQ(buy->price->GetText(), "$ 4.99");
}

// The purchase feedback's pages: each tap shows the next benefit's text over the three icons;
// after the third the icons fly off and the view closes.
TEST_F(DuzeVezuWindowTest, TheFeedbackPagesShowTheirBenefits) {
    if (IsSkipped() || HasFatalFailure()) return;
    using FeedbackView = ArtActivityDuzeVezu::Art::ArtDuzeVezuFeedbackPrefab;
    // The coroutine writes to this local when the view closes, so the test has to run on until
    // then.
    bool closed = false;
    RuvelCoroutine::StartCoroutine(
        DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(true, [&closed] { closed = true; }));
    home_->RunFor(1);
    auto* view = Showing<FeedbackView>();
    ASSERT_TRUE(view);
    std::vector<std::string> texts;
    // Each round probes the page that is up, keeps its text and then taps, so the third tap is the
    // one that starts the closing. The text is copied as a string because later pages may write to
    // the same object.
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        Shot shot = Screenshot("duze_vezu_feedback_" + std::to_string(page) + ".png");
        // The shade darkens the home screen; the title is drawn over it.
        EXPECT_TRUE(Dark(InsideCorner(shot, view, "Shade"))) << std::hex << InsideCorner(shot, view, "Shade");
        auto* text = Named(view, "RewardText")->GetComponent<engine::ui::Text>();
        texts.push_back(text->GetText());
        const auto at = ArtCore::WorldSpace::Position(Named(view, "TapButton")->GetTransform());
        home_->press({at.x, at.y});
        // Gives the next page time to come up before the following round reads it.
        home_->RunFor(0.6);
    }
    // Neighbouring pages have to differ; the wording itself isn't fixed here, so texts may be
    // changed freely.
    EXPECT_NE(texts[0], texts[1]);
    EXPECT_NE(texts[1], texts[2]);
    // The flight of the icons and the closing come after the third tap and need more time than a
    // change of page.
    home_->RunFor(2);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Showing<FeedbackView>());
}

// The town home's icon the home scene holds: the won keys fly in one by one, then the bar shows the
// completed task full with the open text, and the badge the reward to claim.
TEST_F(DuzeVezuWindowTest, TheTownIconShowsItsBarAndBadge) {
    if (IsSkipped() || HasFatalFailure()) return;
    // This icon is part of the home scene, so unlike the standard one it is found and not placed.
    auto* town = home_->Find("DuzeVezuIcon");
    ASSERT_TRUE(town && town->ActiveInHierarchy());
    using Town = Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconView_SmallTown;
    auto* icon = town->GetComponent<Town>();
    ASSERT_TRUE(icon);
    // A won level's keys and one more: the first task done, one key of three toward the next.
    ASSERT_NO_FATAL_FAILURE(Win());
    Rules::Data::ActivityManager::Instance().AddItemNumber(Rules::ActivityType::DuzeVezu, 1);
    // Three keys from the win and one added by hand. They count as collected but not yet shown
    // until the animation below has played.
    ASSERT_EQ(icon->GetCollectNum(), 4);
    // They fly in one by one through the asset's key copies, then the bar moves.
    auto* keys = icon->GetPlayAsg(icon->GetCollectNum());
    ASSERT_TRUE(keys);
    QxFramework::CoroutineUtil::StartCoroutine(keys->Play());
    home_->RunFor(3);
    // Playing the keys uses up the count, so the same four wouldn't fly in a second time.
    EXPECT_EQ(icon->GetCollectNum(), 0);
    Shot shot = Screenshot("duze_vezu_town_icon.png");
    // The win completed the first task: the bar is drawn full once, with the open text.
    auto* fill = Named(town, "Fill")->GetComponent<engine::ui::RectTransform>();
    // Fill and bar are measured in the same world units, so their ratio doesn't depend on the
    // icon's scale. A fill of 196 in a bar of 200 gives 0.98 and lies within the allowed 0.05; the
    // single key toward the next task would leave it far shorter.
    auto* bar = Named(town, "Bar")->GetComponent<engine::ui::RectTransform>();
    const auto drawn = fill->WorldRect();
    EXPECT_TRUE(Yellow(
        shot.At(static_cast<int>(drawn.x + drawn.width / 2), static_cast<int>(drawn.y + drawn.height / 2))));
    EXPECT_NEAR(drawn.width / bar->WorldRect().width, 1, 0.05);
    EXPECT_TRUE(Named(town, "Open")->ActiveInHierarchy());
    // The badge may sit on either side, and both objects can exist at once, so the active one is
    // taken. If both were active, the right one would win.
    engine::GameObject* number = nullptr;
    for (const char* side : {"NumberLeft", "NumberRight"})
        if (auto* found = Named(town, side); found && found->ActiveInHierarchy()) number = found;
    ASSERT_TRUE(number);
    EXPECT_TRUE(
        Red(InsideCorner(shot, number, number->Name() == "NumberLeft" ? "NumberLeft" : "NumberRight")));
    // Counts rewards and not keys: one task is complete, and the fourth key adds nothing to it.
    EXPECT_EQ(number->GetComponentsInChildren<engine::ui::Text>().front()->GetText(), "1");
}

}  // namespace
